# The Debian package, built by CPack from the install rules:
#
#   cmake --build build && (cd build && cpack -G DEB)
#
# gives build/lunisol_<version>-1_amd64.deb with the programs, their manual
# pages, the library, its header, and the CMake and pkg-config packages,
# all under /usr. The programs go in stripped, the manual pages and the
# changelog compressed, and the copyright file beside it, as Debian's policy
# asks (see debian/prepare_package.cmake.in).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lunisol)
set(CPACK_PACKAGE_VENDOR "the lunisol developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "astronomical lunisolar calendar, its programs and library")
set(CPACK_PACKAGE_DESCRIPTION "\
The lunisol calendar counts days from one local solar midnight to the next,
months from new moon to new moon (or from one equinox or solstice to the
next), and years from the December solstice, all computed from Meeus'
closed-form series for one longitude on Earth.
.
lunisol prints the date and time of day of an instant; lunigrid draws its
month as a box of text, with the day's sunrise, sunset, moonrise, moonset,
phases, equinoxes and solstices. The static library and its header give
other programs the same calendar through checked calls, with CMake and
pkg-config packages.")
set(CPACK_PACKAGE_CONTACT "lunisol developers <lunisol@example.org>"
  CACHE STRING "The maintainer named in the Debian package")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Every install rule but the Python module's (component python), which would
# need a package of its own, tied to one Python version.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The programs are linked statically: they depend on no other package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

find_program(LUNISOL_GZIP gzip)
# GNU strip for the programs, whichever compiler built them: llvm-strip 14
# cannot strip a statically linked program.
find_program(LUNISOL_STRIP NAMES strip x86_64-linux-gnu-strip)
set(LUNISOL_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
configure_file(${LUNISOL_DEBIAN_DIR}/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
configure_file(${LUNISOL_DEBIAN_DIR}/prepare_package.cmake.in ${PROJECT_BINARY_DIR}/prepare_package.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/prepare_package.cmake)
include(CPack)

if(LUNISOL_TESTS AND NOT LUNISOL_SANITIZE)
  # Build the package, list and extract it, run the programs from it and
  # check it with lintian. Sanitizer builds are not packaged: their programs
  # need the sanitizers' run-time libraries.
  add_test(NAME debian_package
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DWORK_DIR=${PROJECT_BINARY_DIR}/tests/debian_package
      -DCPACK=${CMAKE_CPACK_COMMAND}
      -DVERSION=${PROJECT_VERSION}
      -P ${PROJECT_SOURCE_DIR}/tests/install/debian_package.cmake)
endif()
