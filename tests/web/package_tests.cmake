# Installs the npm package TARBALL offline into a scratch project under
# WORK_DIR (the test files of tests/web/package beside it) and runs its tests
# there with node's test runner: under node, and in Chromium through
# playwright-core (found with NODE_PATH=MODULES); and checks its types with
# TypeScript's compiler from MODULES. BIN_DIR holds the programs the answers
# are compared with; the samples of the README and docs/javascript.md run
# there too; and that the tarball stays within 100 KB.
# The package is kept within 100 KB as npm packs it (gzipped): a change
# that makes it larger says so here.
file(SIZE ${TARBALL} tarball_size)
if(tarball_size GREATER 100000)
  message(FATAL_ERROR "${TARBALL} is ${tarball_size} bytes, over the 100,000 the package is kept within")
endif()
set(project ${WORK_DIR}/package-project)
file(REMOVE_RECURSE ${project})
file(MAKE_DIRECTORY ${project})
file(GLOB sources ${CMAKE_CURRENT_LIST_DIR}/package/*)
file(COPY ${sources} DESTINATION ${project})
execute_process(COMMAND ${NPM} install --offline --no-audit --no-fund --no-save ${TARBALL}
  WORKING_DIRECTORY ${project} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm install ${TARBALL} failed (${status})")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MODULES} LUNISOL_BIN=${BIN_DIR} LUNISOL_SOURCE=${CMAKE_CURRENT_LIST_DIR}/../..
    ${NODE} --test calls.test.mjs browser.test.mjs docs.test.mjs
  WORKING_DIRECTORY ${project} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the package's tests failed (${status})")
endif()
execute_process(COMMAND ${NODE} ${MODULES}/typescript/bin/tsc -p tsconfig.json
  WORKING_DIRECTORY ${project} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the package's types do not check (${status})")
endif()
