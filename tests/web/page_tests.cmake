# Installs the build tree BUILD_DIR into a scratch prefix under WORK_DIR and
# runs the browser tests on the installed page, share/lunisol/web/index.html,
# so that they also find what the install leaves out.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed (${status})")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    NODE_PATH=${WORK_DIR}/node_modules
    LUNISOL_PAGE=${prefix}/share/lunisol/web/index.html
    LUNISOL_BIN=${BIN_DIR}
    LUNISOL_ARTIFACTS=${WORK_DIR}/screenshots
    ${NODE} --test ${CMAKE_CURRENT_LIST_DIR}/page.test.js
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the browser tests failed (${status})")
endif()
