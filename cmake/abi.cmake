# The shared library's ABI against the baseline tests/abi/liblunisol.abi
# (docs/abi.md): the test abi_baseline fails on any difference; the target
# lunisol_abi_baseline writes the baseline anew from the library as built.
#
# The baseline is GCC's description of the library (clang's debugging
# information names some types otherwise), so both are there in GCC builds
# only, and without the sanitizers, whose builds add nothing to check.
find_program(LUNISOL_ABIDW abidw)
find_program(LUNISOL_ABIDIFF abidiff)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR LUNISOL_SANITIZE OR LUNISOL_SANITIZE_THREAD)
  return()
endif()
if(NOT LUNISOL_ABIDW OR NOT LUNISOL_ABIDIFF)
  message(WARNING "abidw and abidiff not found: the ABI is not checked (Debian: abigail-tools)")
  return()
endif()

set(LUNISOL_ABI_COMMAND ${CMAKE_COMMAND}
  -DABIDW=${LUNISOL_ABIDW}
  -DABIDIFF=${LUNISOL_ABIDIFF}
  -DLIBRARY=$<TARGET_FILE:lunisol_shared>
  "-DHEADER_DIRS=${PROJECT_SOURCE_DIR}/include/lunisol\;${PROJECT_BINARY_DIR}/include/lunisol"
  -DBASELINE=${PROJECT_SOURCE_DIR}/tests/abi/liblunisol.abi
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DWORK_DIR=${PROJECT_BINARY_DIR}/tests/abi)
add_custom_target(lunisol_abi_baseline
  COMMAND ${LUNISOL_ABI_COMMAND} -DMODE=update -P ${PROJECT_SOURCE_DIR}/tests/abi/abi_check.cmake
  DEPENDS lunisol_shared
  COMMENT "Writing the ABI baseline tests/abi/liblunisol.abi"
  VERBATIM)
add_test(NAME abi_baseline COMMAND ${LUNISOL_ABI_COMMAND} -DMODE=check -P ${PROJECT_SOURCE_DIR}/tests/abi/abi_check.cmake)
