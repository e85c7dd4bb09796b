# The library with its public headers, and the console host as a start for other hosts.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(headers ${CMAKE_INSTALL_INCLUDEDIR}/vylisp)
set(package ${CMAKE_INSTALL_LIBDIR}/cmake/VyLISP)

target_compile_features(vyhost PUBLIC cxx_std_20)
# One search path for both trees: CMake would pad a path to be replaced with the current folder.
set_target_properties(vylisp vylisp-console vylisp-markup vylisp-debug-server vylisp-widgets PROPERTIES
  BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN;$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS vylisp vyhost vyconsole vylisp-console EXPORT VyLISPTargets INCLUDES DESTINATION ${headers})
target_include_directories(gxa INTERFACE $<INSTALL_INTERFACE:${headers}/host>)
install(TARGETS gxa EXPORT VyLISPAddOnTargets)
# The modules that the engine and the console load on first need, from the libraries' folder.
install(TARGETS vylisp-markup vylisp-debug-server vylisp-widgets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

install(FILES engine/vylisp.h engine/status.h engine/statuses.def DESTINATION ${headers}/engine)
install(DIRECTORY console host platform DESTINATION ${headers} FILES_MATCHING PATTERN *.h PATTERN *.def)

write_basic_package_version_file(VyLISPConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/VyLISPConfig.cmake ${PROJECT_BINARY_DIR}/VyLISPConfigVersion.cmake DESTINATION ${package})
install(EXPORT VyLISPTargets NAMESPACE VyLISP:: DESTINATION ${package})
install(EXPORT VyLISPAddOnTargets NAMESPACE VyLISP:: DESTINATION ${package})
