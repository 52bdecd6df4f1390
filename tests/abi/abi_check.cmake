# The ABI of the shared library LIBRARY as abidw (ABIDW) reads it from its
# debugging information, limited to the public headers in HEADER_DIRS (a
# list) and to lunisol's own types (std_types.suppr), compared with the
# baseline BASELINE by abidiff (ABIDIFF), with the paths of the sources
# under SOURCE_DIR written from there, as ./PATH. MODE is "check" (the test
# abi_baseline) or "update" (the target lunisol_abi_baseline, which
# rewrites BASELINE). WORK_DIR holds the current description.
#
# Any difference fails the check, with what to do about it (docs/abi.md):
# calls or types added, nothing else changed, keep the ABI and need only a
# new baseline; anything removed or changed breaks it, and needs the next
# LUNISOL_ABI_VERSION as well.
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../install/run.cmake)

set(header_options)
foreach(dir ${HEADER_DIRS})
  list(APPEND header_options --headers-dir ${dir})
endforeach()
set(current ${WORK_DIR}/liblunisol.abi)
run(${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs --drop-private-types --type-id-style hash
    --suppressions ${CMAKE_CURRENT_LIST_DIR}/std_types.suppr ${header_options} --out-file ${current} ${LIBRARY})
# The same description from every checkout.
file(READ ${current} description)
string(REPLACE "path='${SOURCE_DIR}/" "path='./" description "${description}")
file(WRITE ${current} "${description}")
file(STRINGS ${current} corpus LIMIT_COUNT 1)
if(NOT corpus MATCHES "soname='(liblunisol\\.so\\.[0-9]+)'")
  message(FATAL_ERROR "abidw found no SONAME in ${LIBRARY}: ${corpus}")
endif()
set(soname ${CMAKE_MATCH_1})
file(STRINGS ${current} functions REGEX "<function-decl ")
list(LENGTH functions function_count)
if(function_count LESS 20)
  message(FATAL_ERROR "abidw describes only ${function_count} functions of ${LIBRARY}: built without -g?")
endif()

set(update "cmake --build <build> --target lunisol_abi_baseline, and commit ${BASELINE}")
if(MODE STREQUAL "update")
  file(COPY_FILE ${current} ${BASELINE})
  message(STATUS "${BASELINE}: the ABI of ${soname}, ${function_count} functions")
  return()
endif()

if(NOT EXISTS ${BASELINE})
  message(FATAL_ERROR "no ABI baseline ${BASELINE}: ${update}")
endif()
file(STRINGS ${BASELINE} baseline_corpus LIMIT_COUNT 1)
string(REGEX MATCH "soname='([^']*)'" baseline_soname "${baseline_corpus}")
set(baseline_soname ${CMAKE_MATCH_1})
if(NOT baseline_soname STREQUAL soname)
  message(FATAL_ERROR "the library is ${soname}, the baseline describes ${baseline_soname}: "
                      "a new ABI needs its own baseline: ${update}")
endif()

execute_process(COMMAND ${ABIDIFF} --no-show-locs ${BASELINE} ${current}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(status EQUAL 0)
  return()
endif()
# abidiff's status is a set of bits: 1 an error, 2 a usage error, 4 a
# change, 8 a change that breaks the ABI (a removed symbol).
math(EXPR failed "${status} & 3")
if(NOT failed EQUAL 0)
  message(FATAL_ERROR "abidiff failed (${status}):\n${report}${errors}")
endif()
if(report MATCHES "Functions changes summary: 0 Removed, 0 Changed(, [0-9]+ filtered out)?, [0-9]+ Added"
   AND report MATCHES "Variables changes summary: 0 Removed, 0 Changed(, [0-9]+ filtered out)?, [0-9]+ Added"
   AND NOT report MATCHES "(Removed|Changed|changed|removed)( [a-z]+)* (function|variable|symbol|type)")
  message(FATAL_ERROR "${soname} gains calls that the ABI baseline lacks; the ABI is kept, the baseline "
                      "must follow: ${update}\n${report}")
endif()
message(FATAL_ERROR "${soname} has changed its ABI: its users must be built again, and the library "
                    "needs the next ABI number (LUNISOL_ABI_VERSION in CMakeLists.txt, and the inline "
                    "namespace of lunisol.hpp with it) and a new baseline: ${update}\n${report}")
