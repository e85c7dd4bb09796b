# Builds the engine with counters in a folder of its own, and runs the training programs with it,
# unless the counts are newer than both. Run as a script: cmake -DSOURCE=... -DBUILD=... -DCOUNTS=...
# -DCOMPILERS=... -P Train.cmake
if(NOT EXISTS ${BUILD}/build.ninja)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja -DCMAKE_BUILD_TYPE=Release
            -DBUILD_TESTING=OFF -DVYLISP_PROFILE_GENERATE=${COUNTS} ${COMPILERS}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target vylisp-console
                COMMAND_ERROR_IS_FATAL ANY)

set(stamp ${COUNTS}/trained)
file(GLOB programs ${SOURCE}/bench/training/*.lsp)
set(current TRUE)
foreach(input IN LISTS programs ITEMS ${BUILD}/libvylisp.so)
  if(NOT EXISTS ${stamp} OR ${input} IS_NEWER_THAN ${stamp})
    set(current FALSE)
  endif()
endforeach()
if(current)
  return()
endif()

# Counts of an earlier build would no longer match its code.
file(REMOVE_RECURSE ${COUNTS})
foreach(program IN LISTS programs)
  execute_process(COMMAND ${BUILD}/vylisp ${program} OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The training program ${program} failed")
  endif()
endforeach()
file(TOUCH ${stamp})
