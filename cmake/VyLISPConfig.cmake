# The package: VyLISP::vylisp, the engine; VyLISP::vyhost, what it shares with its host;
# VyLISP::vyconsole, the console host; VyLISP::gxa, the header of the add-on interface.
#
# An add-on module is C and needs nothing else, so a project of C alone gets VyLISP::gxa only.
include("${CMAKE_CURRENT_LIST_DIR}/VyLISPAddOnTargets.cmake")
get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
if(NOT CXX IN_LIST languages)
  return()
endif()

# Qt tells of each optional library of the system that it does not find, which would only alarm a
# user of this package. A Qt that is missing itself still ends the search, with its reason.
find_package(Qt6 QUIET COMPONENTS Core)
if(NOT Qt6_FOUND)
  set(VyLISP_FOUND FALSE)
  set(VyLISP_NOT_FOUND_MESSAGE "VyLISP needs Qt 6 with Core. ${Qt6_NOT_FOUND_MESSAGE}")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/VyLISPTargets.cmake")
