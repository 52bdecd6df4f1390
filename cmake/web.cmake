# The web page: the calendar built to WebAssembly with Emscripten in a build
# folder of its own (web/ under this build), its tests against this native
# build, and its installation under share/lunisol/web/.
#
# Needs emcmake and node (scripts/prerequisites --web installs them); the
# browser tests also need Chromium and the npm package playwright-core.
find_program(LUNISOL_EMCMAKE emcmake)
find_program(LUNISOL_NODE node)
if(NOT LUNISOL_EMCMAKE OR NOT LUNISOL_NODE)
  message(FATAL_ERROR "LUNISOL_WEB needs emcmake and node: run scripts/prerequisites --web")
endif()

include(ExternalProject)
set(LUNISOL_WEB_BUILD_DIR ${PROJECT_BINARY_DIR}/web)
# Debian's Emscripten runs its JavaScript optimizer with the machine's node,
# which does not look in Debian's module folder by itself.
set(LUNISOL_EMSCRIPTEN_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
ExternalProject_Add(lunisol_web
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${LUNISOL_WEB_BUILD_DIR}
  CONFIGURE_COMMAND ${LUNISOL_EMSCRIPTEN_ENV} ${LUNISOL_EMCMAKE} ${CMAKE_COMMAND}
    -S <SOURCE_DIR> -B <BINARY_DIR> -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${LUNISOL_EMSCRIPTEN_ENV} ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# The native half of the differential run.
add_executable(lunisol_web_differential ${PROJECT_SOURCE_DIR}/tests/web/differential.cpp)
target_link_libraries(lunisol_web_differential PRIVATE calendar lunisol_host_call)

if(LUNISOL_TESTS)
  add_test(NAME web_differential
    COMMAND ${PROJECT_SOURCE_DIR}/bench/web_differential.sh ${PROJECT_BINARY_DIR} 4000 7 4)
  set_tests_properties(web_differential PROPERTIES LABELS web TIMEOUT 300)
endif()
