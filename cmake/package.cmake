# The Debian packages, built by CPack from the install rules' components:
#
#   cmake --build build && (cd build && cpack -G DEB)
#
# gives three packages in build/, all under /usr, as Debian lays out a
# library beside its programs:
#   lunisol_<version>-1_amd64.deb         the programs and their manual pages
#   liblunisol0_<version>-1_amd64.deb     the shared library liblunisol.so.0
#   liblunisol-dev_<version>-1_amd64.deb  the headers, the static archive, the
#                                         liblunisol.so link, the CMake and
#                                         pkg-config packages
# The programs and the shared library go in stripped, the manual pages and
# the changelogs compressed, and each package has the copyright file, as
# Debian's policy asks (see debian/prepare_package.cmake.in). The Python
# module (component python) is left out: it would need a package of its own,
# tied to one Python version.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lunisol)
set(CPACK_PACKAGE_VENDOR "the lunisol developers")
set(CPACK_PACKAGE_CONTACT "lunisol developers <lunisol@example.org>"
  CACHE STRING "The maintainer named in the Debian packages")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Multi-Arch fields (below) came to CPack in CMake 3.31; before it, each
# rides on the Source field, which CPack writes as given.
function(lunisol_debian_multiarch component value)
  set(CPACK_DEBIAN_${component}_PACKAGE_MULTIARCH ${value} PARENT_SCOPE)
  if(CMAKE_VERSION VERSION_LESS 3.31)
    set(CPACK_DEBIAN_${component}_PACKAGE_SOURCE "lunisol\nMulti-Arch: ${value}" PARENT_SCOPE)
  endif()
endfunction()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE lunisol)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(LUNISOL_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})

# Reproducible: the same sources make the same packages, byte for byte. CPack
# stamps every file, directory and archive member with SOURCE_DATE_EPOCH when
# it is set; by default it is the date of the packaging's changelog entry, as
# dpkg-buildpackage sets it from debian/changelog, and SOURCE_DATE_EPOCH in
# cpack's environment chooses another. The entry's date is written from the
# same number (debian/changelog.in).
set(LUNISOL_DEBIAN_DATE_EPOCH 1797940800)  # 2026-12-22T12:00:00Z
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${LUNISOL_DEBIAN_DATE_EPOCH})
string(TIMESTAMP LUNISOL_DEBIAN_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

# What the calendar is, for each package's description.
set(LUNISOL_DEBIAN_ABOUT "\
The lunisol calendar counts days from one local solar midnight to the next,
months from new moon to new moon (or from one equinox or solstice to the
next), and years from the December solstice, all computed from Meeus'
closed-form series for one longitude on Earth.")

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME lunisol)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "astronomical lunisolar calendar: lunisol, lunigrid and lunical
${LUNISOL_DEBIAN_ABOUT}
.
lunisol prints the date and time of day of an instant, or the instant of a
date; lunigrid draws its month or year as a box of text, with the day's
sunrise, sunset, moonrise, moonset, phases, equinoxes and solstices, or
writes them as JSON; lunical exports month starts, phases and seasons as an
iCalendar file for calendar applications.")
# Linked statically, the programs depend on no other package; linked with
# liblunisol.so (LUNISOL_STATIC=OFF), on the library's package and what it
# needs. They serve a system of any architecture that can run them.
if(LUNISOL_STATIC)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "")
else()
  # (with the C and C++ run-time libraries' packages, debian/package_config.cmake.in)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "liblunisol${LUNISOL_ABI_VERSION} (= ${LUNISOL_DEBIAN_VERSION})")
endif()
lunisol_debian_multiarch(PROGRAMS foreign)

set(LUNISOL_DEBIAN_RUNTIME_PACKAGE liblunisol${LUNISOL_ABI_VERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${LUNISOL_DEBIAN_RUNTIME_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# Every file under /usr/lib/<triplet>: the libraries of several
# architectures install side by side.
lunisol_debian_multiarch(RUNTIME same)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "astronomical lunisolar calendar library
${LUNISOL_DEBIAN_ABOUT}
.
liblunisol answers with the calendar's dates, months, years and the day's
sky through checked C++ calls; it is the library of the programs lunisol,
lunigrid and lunical. This package holds the shared library.")
# Its shlibs file, for the packages of programs linked with it, and the
# ldconfig trigger; its dependencies from debian/package_config.cmake.in.
set(LUNISOL_SHARED_LIBRARY_FILE ${PROJECT_BINARY_DIR}/lib/liblunisol.so.${PROJECT_VERSION})
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/shlibs.in ${PROJECT_BINARY_DIR}/debian/shlibs @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/triggers ${PROJECT_BINARY_DIR}/debian/triggers COPYONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/shlibs ${PROJECT_BINARY_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/package_config.cmake.in ${PROJECT_BINARY_DIR}/debian/package_config.cmake
  @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/debian/package_config.cmake)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME liblunisol-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers are the same on every architecture, the rest lies under
# /usr/lib/<triplet>.
lunisol_debian_multiarch(DEVELOPMENT same)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "astronomical lunisolar calendar library (development files)
${LUNISOL_DEBIAN_ABOUT}
.
liblunisol answers with the calendar's dates, months, years and the day's
sky through checked C++ calls; it is the library of the programs lunisol,
lunigrid and lunical. This package holds the header lunisol/lunisol.hpp,
the static archive, and the CMake package (find_package(lunisol), target
lunisol::lunisol) and the pkg-config file (lunisol) to build against it.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${LUNISOL_DEBIAN_RUNTIME_PACKAGE} (= ${LUNISOL_DEBIAN_VERSION})")

find_program(LUNISOL_GZIP gzip)
# GNU strip whichever compiler built the files: llvm-strip 14 cannot strip a
# statically linked program.
find_program(LUNISOL_STRIP NAMES strip x86_64-linux-gnu-strip)
set(LUNISOL_DEBIAN_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
configure_file(${LUNISOL_DEBIAN_DIR}/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
configure_file(${LUNISOL_DEBIAN_DIR}/prepare_package.cmake.in ${PROJECT_BINARY_DIR}/prepare_package.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/prepare_package.cmake)
include(CPack)

if(LUNISOL_TESTS AND NOT LUNISOL_SANITIZE AND LUNISOL_STATIC AND LUNISOL_HARDEN)
  # Build the packages, list and extract them, run the programs and a
  # program built against the library from them, and check each with
  # lintian. Sanitizer builds are not packaged: what they built needs the
  # sanitizers' run-time libraries.
  add_test(NAME debian_package
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DWORK_DIR=${PROJECT_BINARY_DIR}/tests/debian_package
      -DCPACK=${CMAKE_CPACK_COMMAND}
      -DVERSION=${PROJECT_VERSION}
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DEXAMPLE=${PROJECT_SOURCE_DIR}/examples/lunisol_date.cpp
      -DREADELF=${CMAKE_READELF}
      -DNM=${CMAKE_NM}
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DGENERATOR=${CMAKE_GENERATOR}
      "-DARCHIVES=$<TARGET_FILE:lunisol_calendar>\;$<TARGET_FILE:lunisol_api>\;$<TARGET_FILE:lunisol_cli>\;$<TARGET_FILE:lunisol_documents>"
      -P ${PROJECT_SOURCE_DIR}/tests/install/debian_package.cmake)
endif()
