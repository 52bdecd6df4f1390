# Installs the build tree BUILD_DIR into a scratch prefix under WORK_DIR, then
# configures, builds and runs the example project EXAMPLE_DIR against the
# installed package, with the same generator and compiler.
#
# The example prints the lunisol date of 1700000000 at 13.4 degrees east; a
# further line, if any, is that date parsed back and formatted again, and must
# read the same.
set(prefix ${WORK_DIR}/prefix)
set(example_build ${WORK_DIR}/example)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGV}\n${out}")
  endif()
endfunction()

set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args})

foreach(file bin/lunisol bin/lunigrid bin/lunical share/man/man1/lunisol.1 share/man/man1/lunigrid.1
             share/man/man1/lunical.1
             include/calendar/lunisol.hpp include/api/memory.hpp include/api/fs/file.hpp)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${example_build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=${CONFIG})
run(${CMAKE_COMMAND} --build ${example_build} ${config_args})

find_program(example lunisol_date PATHS ${example_build} ${example_build}/${CONFIG} NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${example} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "example failed (${status}):\n${out}${err}")
endif()
if(NOT out MATCHES "^0123-11-01 97:39\n0123-11-01 97:39\n$")
  message(FATAL_ERROR "example printed:\n${out}\nexpected 0123-11-01 97:39")
endif()
message(STATUS "example printed:\n${out}")
