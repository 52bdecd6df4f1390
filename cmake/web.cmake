# The web page: the calendar built to WebAssembly with Emscripten in a build
# folder of its own (web/ under this build), its tests against this native
# build, and its installation under share/lunisol/web/.
#
# Needs emcmake and node (scripts/prerequisites --web installs them); the
# browser tests also need Chromium and the npm package playwright-core.
find_program(LUNISOL_EMCMAKE emcmake)
find_program(LUNISOL_NODE node)
find_program(LUNISOL_NPM npm)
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
    -S <SOURCE_DIR> -B <BINARY_DIR> -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release -DLUNISOL_WERROR=${LUNISOL_WERROR}
    -DLUNISOL_NODE=${LUNISOL_NODE} -DLUNISOL_NPM=${LUNISOL_NPM} -DLUNISOL_FMT_INCLUDE_DIR=${LUNISOL_FMT_INCLUDE_DIR}
  BUILD_COMMAND ${LUNISOL_EMSCRIPTEN_ENV} ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# The native half of the differential run, over the same documents as the
# page's module (web/CMakeLists.txt).
if(TARGET lunisol_reference)
  add_executable(lunisol_web_differential ${PROJECT_SOURCE_DIR}/tests/web/differential.cpp)
  target_link_libraries(lunisol_web_differential PRIVATE lunisol_documents lunisol_reference lunisol_host_call)
endif()

# The native half of the document's speed against WebAssembly
# (bench/web_document_speed.sh).
add_executable(lunisol_document_speed ${PROJECT_SOURCE_DIR}/bench/document_speed_main.cpp)
target_link_libraries(lunisol_document_speed PRIVATE lunisol_documents lunisol_host_call)

if(TARGET lunisol_web_differential)
  add_test(NAME web_differential
    COMMAND ${PROJECT_SOURCE_DIR}/tests/tools/web_differential.sh ${PROJECT_BINARY_DIR} 4000 7 4)
  set_tests_properties(web_differential PROPERTIES LABELS web TIMEOUT 300)
endif()

# The page's places against the programs': the same place at the same
# coordinates for every name of the zone tables.
add_test(NAME web_places
  COMMAND ${CMAKE_COMMAND} -E env LUNISOL_PLACES_JS=${LUNISOL_WEB_BUILD_DIR}/places.js
    LUNISOL_PLACE_SEARCH=${PROJECT_SOURCE_DIR}/web/place_search.js LUNISOL_PLACES_MJS=${PROJECT_SOURCE_DIR}/web/places.mjs
    LUNISOL_BIN=$<TARGET_FILE_DIR:lunisol_lunigrid> ZONE_DIR=/usr/share/zoneinfo
    ${LUNISOL_NODE} --test ${PROJECT_SOURCE_DIR}/tests/web/places.test.mjs)
set_tests_properties(web_places PROPERTIES LABELS web TIMEOUT 300)

# The page, as laid out by the web build, under share/lunisol/web/.
install(DIRECTORY ${LUNISOL_WEB_BUILD_DIR}/page/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lunisol/web)

# The browser tests: Playwright's library from npm (the version in
# tests/web/package-lock.json) driving the system's Chromium headless.
find_program(LUNISOL_CHROMIUM chromium)
find_program(LUNISOL_NPM npm)
if(LUNISOL_TESTS AND LUNISOL_CHROMIUM AND LUNISOL_NPM)
  set(web_tests ${PROJECT_BINARY_DIR}/tests/web)
  add_custom_command(OUTPUT ${web_tests}/node_modules/playwright-core/package.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_tests}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tests/web/package.json
      ${PROJECT_SOURCE_DIR}/tests/web/package-lock.json ${web_tests}
    COMMAND ${LUNISOL_NPM} ci --no-audit --no-fund --prefix ${web_tests}
    COMMAND ${CMAKE_COMMAND} -E touch ${web_tests}/node_modules/playwright-core/package.json
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/web/package.json ${PROJECT_SOURCE_DIR}/tests/web/package-lock.json
    COMMENT "Installing playwright-core from npm")
  add_custom_target(lunisol_web_test_modules ALL DEPENDS ${web_tests}/node_modules/playwright-core/package.json)

  add_test(NAME web_page
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DWORK_DIR=${web_tests}
      -DBIN_DIR=$<TARGET_FILE_DIR:lunisol_lunigrid>
      -DNODE=${LUNISOL_NODE}
      -P ${PROJECT_SOURCE_DIR}/tests/web/page_tests.cmake)
  # Alone, so that the load times it measures are the page's, not those of
  # the tests beside it.
  set_tests_properties(web_page PROPERTIES LABELS web TIMEOUT 300 RUN_SERIAL ON)

  # The npm package that the web build packed, installed from its tarball
  # into a project of its own and run under node and in Chromium.
  add_test(NAME web_package
    COMMAND ${CMAKE_COMMAND}
      -DTARBALL=${LUNISOL_WEB_BUILD_DIR}/lunisol-${PROJECT_VERSION}.tgz
      -DWORK_DIR=${web_tests}
      -DMODULES=${web_tests}/node_modules
      -DBIN_DIR=$<TARGET_FILE_DIR:lunisol_lunigrid>
      -DNODE=${LUNISOL_NODE}
      -DNPM=${LUNISOL_NPM}
      -P ${PROJECT_SOURCE_DIR}/tests/web/package_tests.cmake)
  set_tests_properties(web_package PROPERTIES LABELS web TIMEOUT 300)
elseif(LUNISOL_TESTS)
  message(WARNING "LUNISOL_WEB: chromium or npm not found, the browser tests are left out (scripts/prerequisites --web)")
endif()
