# Builds the code of a document as it stands. Each fenced block of C, C++ or CMake whose last line of
# text before it ends in a file name between backticks and a colon ("`name`:") becomes that file, in a folder
# of the document's name. The document's CMakeLists.txt, if it has one, builds what it names; any
# other C file becomes an add-on module, and any other C++ file an object library.
function(build_document_code document)
  get_filename_component(name ${document} NAME_WE)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/documents/${name})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${document})
  file(READ ${document} text)
  set(files "")
  while(TRUE)
    string(FIND "${text}" "\n```" fence)
    if(fence EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${fence} before)
    math(EXPR fence "${fence} + 4")
    string(SUBSTRING "${text}" ${fence} -1 text)
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} language)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    string(FIND "${text}" "```" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "${document}: a block of code does not end")
    endif()
    string(SUBSTRING "${text}" 0 ${close} code)
    math(EXPR close "${close} + 3")
    string(SUBSTRING "${text}" ${close} -1 text)

    string(REGEX REPLACE "\n+$" "" before "${before}")
    string(FIND "${before}" "\n" lineStart REVERSE)
    math(EXPR lineStart "${lineStart} + 1")
    string(SUBSTRING "${before}" ${lineStart} -1 line)
    if(language MATCHES "^(c|cpp|cmake)$" AND line MATCHES "`([A-Za-z0-9_.-]+)`:$")
      file(WRITE ${folder}/${CMAKE_MATCH_1} "${code}")
      list(APPEND files ${CMAKE_MATCH_1})
    elseif(language MATCHES "^(c|cpp)$")
      message(FATAL_ERROR "${document}: a block of ${language} has no file name before it")
    endif()
  endwhile()

  set(project "")
  if("CMakeLists.txt" IN_LIST files)
    add_subdirectory(${folder} ${folder}-build)
    file(READ ${folder}/CMakeLists.txt project)
    # Inside this project it has the languages of this one: alone, it has only those that it names.
    add_test(NAME ${name}-project-alone COMMAND ${CMAKE_CTEST_COMMAND}
      --build-and-test ${folder} ${folder}-alone --build-generator ${CMAKE_GENERATOR}
      --build-options --no-warn-unused-cli -DCMAKE_PREFIX_PATH=${CMAKE_PREFIX_PATH}
        -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
        "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS} -Wall -Wextra -Werror -pedantic"
        "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -Wall -Wextra -Werror"
        "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}")
    set_tests_properties(${name}-project-alone PROPERTIES
      FAIL_REGULAR_EXPRESSION "CMake [A-Za-z ]*Warning|Could NOT find")
  endif()
  foreach(file IN LISTS files)
    string(FIND "${project}" "${file}" named)
    if(NOT named EQUAL -1 OR file STREQUAL "CMakeLists.txt")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${name}-${file}" target)
    if(file MATCHES "\\.c$")
      add_library(${target} MODULE ${folder}/${file})
      target_link_libraries(${target} PRIVATE VyLISP::gxa)
    else()
      add_library(${target} OBJECT ${folder}/${file})
      target_link_libraries(${target} PRIVATE VyLISP::vylisp)
    endif()
  endforeach()
endfunction()
