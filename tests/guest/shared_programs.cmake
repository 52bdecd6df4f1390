# Configures and builds this source tree (SOURCE_DIR) under WORK_DIR with
# -DLUNISOL_STATIC=OFF, the programs alone, with the compiler CXX_COMPILER
# and the generator GENERATOR, and checks that each program loads
# liblunisol.so.0 and holds none of the library's calls itself (NM,
# READELF), and that it prints what the static programs of this build
# (BIN_DIR) print, standard output, standard error and exit code.
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../install/run.cmake)

set(build ${WORK_DIR}/build)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DLUNISOL_STATIC=OFF -DLUNISOL_TESTS=OFF -DLUNISOL_BENCH=OFF -DLUNISOL_PYTHON=OFF -DLUNISOL_INSTALL=OFF)
run(${CMAKE_COMMAND} --build ${build} --parallel 4)

foreach(program lunisol lunigrid lunical)
  run(${READELF} -d ${build}/bin/${program})
  if(NOT out MATCHES "\\(NEEDED\\) +Shared library: \\[liblunisol\\.so\\.0\\]")
    message(FATAL_ERROR "${program}, built with LUNISOL_STATIC=OFF, does not load liblunisol.so.0:\n${out}")
  endif()
  run(${NM} -C --defined-only ${build}/bin/${program})
  # (Weak definitions are the header's inline functions, every user's own.)
  string(REGEX MATCHALL "[0-9a-f]+ [Tt] lunisol::v0::[^\n]+" own "${out}")
  if(own)
    message(FATAL_ERROR "${program} links the library's calls in itself as well:\n${own}")
  endif()
endforeach()

# A date, a month with its events, an export, a year as JSON, and failures.
set(cases
  "lunisol|13.4|1700000000"
  "lunisol|--instant|13.4|0127-03-00 50:00"
  "lunisol|13.4|x"
  "lunigrid|--color=never|--ephem|52.5|13.4|1700000000"
  "lunigrid|--json|--year|--ephem|52.5|13.4|1780000000"
  "lunigrid|91|13.4|1700000000"
  "lunical|13.4|1700000000|1703000000")
foreach(case ${cases})
  string(REPLACE "|" ";" arguments "${case}")
  list(POP_FRONT arguments program)
  foreach(form static shared)
    set(dir ${BIN_DIR})
    if(form STREQUAL "shared")
      set(dir ${build}/bin)
    endif()
    execute_process(COMMAND ${dir}/${program} ${arguments} RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_VARIABLE errors)
    set(${form}_result "exit ${status}\n${output}\n${errors}")
  endforeach()
  if(NOT static_result STREQUAL shared_result)
    message(FATAL_ERROR "${program} ${arguments}: linked statically it printed\n${static_result}\n"
                        "linked with liblunisol.so\n${shared_result}")
  endif()
endforeach()
