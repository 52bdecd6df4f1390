# Installs the build tree BUILD_DIR into a scratch prefix under WORK_DIR and
# builds the example project EXAMPLE_DIR against it twice, with the same
# compiler: through find_package(lunisol) with the generator GENERATOR, and
# through pkg-config as C++17; then the README's sample through pkg-config.
# What each prints is checked line by line.
#
# Checked of the installed tree besides: the public header is the only one
# installed, and every symbol the archives define for others to link is in
# namespace lunisol (NM lists them).
set(prefix ${WORK_DIR}/prefix)
set(example_build ${WORK_DIR}/example)
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args})

foreach(file bin/lunisol bin/lunigrid bin/lunical share/man/man1/lunisol.1 share/man/man1/lunigrid.1
             share/man/man1/lunical.1
             include/lunisol/lunisol.hpp lib/pkgconfig/lunisol.pc lib/cmake/lunisol/lunisolConfig.cmake
             lib/liblunisol_calendar.a lib/liblunisol_api.a lib/liblunisol_host.a)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*)
if(NOT headers STREQUAL "lunisol/lunisol.hpp;lunisol/version.hpp")
  message(FATAL_ERROR "installed headers: ${headers}; expected lunisol/lunisol.hpp and lunisol/version.hpp")
endif()

# Strong definitions only: the weak ones are the standard library's
# templates, instantiated in every program that uses them.
file(GLOB archives ${prefix}/lib/*.a)
execute_process(COMMAND ${NM} -C --defined-only -g ${archives} RESULT_VARIABLE status OUTPUT_VARIABLE symbols)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed (${status}) on ${archives}")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(outside)
set(inside 0)
foreach(line ${symbols})
  if(line MATCHES "^[0-9a-f]+ [TDBRC] (.*)$")
    if(CMAKE_MATCH_1 MATCHES "^lunisol::")
      math(EXPR inside "${inside} + 1")
    else()
      list(APPEND outside "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
if(outside OR inside EQUAL 0)
  message(FATAL_ERROR "symbols outside namespace lunisol: ${outside} (${inside} inside)")
endif()

# Through find_package.
run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${example_build} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=${CONFIG})
run(${CMAKE_COMMAND} --build ${example_build} ${config_args})
find_program(cmake_consumer lunisol_date PATHS ${example_build} ${example_build}/${CONFIG} NO_DEFAULT_PATH REQUIRED)

# Through pkg-config, the flags exactly as it gives them.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs lunisol RESULT_VARIABLE status OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT flags MATCHES "-ffp-contract=off")
  message(FATAL_ERROR "pkg-config --cflags --libs lunisol (${status}): ${flags}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
set(pkg_config_consumer ${WORK_DIR}/lunisol_date_pkg_config)
run(${CXX_COMPILER} -std=c++17 -Wall -Wextra -Werror ${EXAMPLE_DIR}/lunisol_date.cpp ${flags}
    -o ${pkg_config_consumer})

# The README's sample, as a reader would copy it.
file(READ ${README} readme)
string(FIND "${readme}" "## Using the library" section)
string(SUBSTRING "${readme}" ${section} -1 readme)
string(FIND "${readme}" "```cpp\n" code_start)
string(SUBSTRING "${readme}" ${code_start} -1 readme)
string(FIND "${readme}" "\n```\n" code_end)
if(section EQUAL -1 OR code_start EQUAL -1 OR code_end EQUAL -1)
  message(FATAL_ERROR "no C++ sample found under the README's \"## Using the library\"")
endif()
math(EXPR code_length "${code_end} - 6")
string(SUBSTRING "${readme}" 7 ${code_length} sample)
file(WRITE ${WORK_DIR}/readme_sample.cpp "${sample}\n")
set(readme_consumer ${WORK_DIR}/readme_sample)
run(${CXX_COMPILER} -std=c++17 -Wall -Wextra -Werror ${WORK_DIR}/readme_sample.cpp ${flags} -o ${readme_consumer})

set(past_the_end
  "instant 48282134400 lies after the last instant placed (3000-12-31T23:59:59Z)")
set(expected
  "0123-11-01 97:39"
  "year 123, month 11, day 1 of 30"
  "1699999992 writes 0123-11-01 97:39"
  "no date: ${past_the_end}")
string(REPLACE ";" "\n" expected "${expected}\n")
set(readme_expected "0123-11-01 97:39\n${past_the_end}\n")
foreach(consumer ${cmake_consumer} ${pkg_config_consumer} ${readme_consumer})
  execute_process(COMMAND ${consumer} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(consumer STREQUAL readme_consumer)
    set(expected "${readme_expected}")
  endif()
  if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${consumer} (exit ${status}) printed:\n${out}${err}\nexpected:\n${expected}")
  endif()
endforeach()
