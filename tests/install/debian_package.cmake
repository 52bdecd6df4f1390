# Builds the Debian packages of the build tree BUILD_DIR with CPACK, lists
# and extracts them into a scratch directory under WORK_DIR, runs the
# programs from there, builds the example EXAMPLE against the library from
# there through its pkg-config file, and checks each package with lintian:
# no error, every file where it belongs, and the control fields and files a
# library's packages carry.
set(root ${WORK_DIR}/root)
set(debian_version ${VERSION}-1)
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run(${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake)
find_program(DPKG_DEB dpkg-deb REQUIRED)
set(lib usr/${LIBDIR})

# Each package: its files, owned by root, and its control fields.
set(lunisol_files usr/bin/lunisol usr/bin/lunigrid usr/bin/lunical usr/share/man/man1/lunisol.1.gz
  usr/share/man/man1/lunigrid.1.gz usr/share/man/man1/lunical.1.gz usr/share/lintian/overrides/lunisol)
# Linked statically, the programs depend on no package.
set(lunisol_fields "Section: utils\n")
set(liblunisol0_files ${lib}/liblunisol.so.${VERSION} ${lib}/liblunisol.so.0)
set(liblunisol0_fields "Depends: libc6 [^\n]*libstdc\\+\\+6[^\n]*\nSection: libs\n")
set(liblunisol-dev_files usr/include/lunisol/lunisol.hpp usr/include/lunisol/version.hpp ${lib}/liblunisol.a
  ${lib}/liblunisol.so ${lib}/pkgconfig/lunisol.pc ${lib}/cmake/lunisol/lunisolConfig.cmake
  ${lib}/cmake/lunisol/lunisolConfigVersion.cmake ${lib}/cmake/lunisol/lunisolTargets.cmake)
set(liblunisol-dev_fields "Depends: liblunisol0 \\(= ${debian_version}\\)\nSection: libdevel\n")
set(packages lunisol liblunisol0 liblunisol-dev)
foreach(package ${packages})
  set(deb ${WORK_DIR}/${package}_${debian_version}_amd64.deb)
  if(NOT EXISTS ${deb})
    message(FATAL_ERROR "cpack made no ${deb}")
  endif()
  list(APPEND debs ${deb})
  run(${DPKG_DEB} --contents ${deb})
  set(listing "${out}")
  foreach(file ${${package}_files} usr/share/doc/${package}/copyright usr/share/doc/${package}/changelog.Debian.gz)
    if(NOT listing MATCHES " root/root +[0-9]+ [0-9-]+ [0-9:]+ \\./${file}( -> [^\n]+)?\n")
      message(FATAL_ERROR "${package} lacks ${file}, owned by root:\n${listing}")
    endif()
  endforeach()
  # The description names the three programs.
  run(${DPKG_DEB} --field ${deb} Package Version Architecture Maintainer Description)
  if(NOT out MATCHES "^Package: ${package}\nVersion: ${debian_version}\nArchitecture: amd64\nMaintainer: [^\n]+ <[^\n]+@[^\n]+>\n"
     OR NOT out MATCHES "lunisol,[ \n]+lunigrid[ \n]+and[ \n]+lunical")
    message(FATAL_ERROR "control fields of ${package}:\n${out}")
  endif()
  run(${DPKG_DEB} --field ${deb} Depends Section)
  if(NOT out MATCHES "^${${package}_fields}$")
    message(FATAL_ERROR "Depends and Section of ${package}:\n${out}")
  endif()
  run(${DPKG_DEB} --extract ${deb} ${root})
endforeach()

# The shared library's package tells which package provides liblunisol.so.0,
# and has the loader's cache brought up to date by trigger.
set(control ${WORK_DIR}/control)
run(${DPKG_DEB} --control ${WORK_DIR}/liblunisol0_${debian_version}_amd64.deb ${control})
file(READ ${control}/shlibs shlibs)
file(READ ${control}/triggers triggers)
if(NOT shlibs STREQUAL "liblunisol 0 liblunisol0 (>= ${VERSION})\n" OR NOT triggers STREQUAL "activate-noawait ldconfig\n"
   OR EXISTS ${control}/postinst OR EXISTS ${control}/postrm)
  file(GLOB control_files ${control}/*)
  message(FATAL_ERROR "liblunisol0's control files: ${control_files}\nshlibs: ${shlibs}\ntriggers: ${triggers}")
endif()

# The copyright file follows the licence.
file(READ ${root}/usr/share/doc/lunisol/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nLicense: Expat\n" OR NOT copyright MATCHES "lunisol,\n? ?lunigrid and lunical")
  message(FATAL_ERROR "the copyright file:\n${copyright}")
endif()

run(${root}/usr/bin/lunisol 13.4 1700000000)
if(NOT out STREQUAL "0123-11-01 97:39\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "lunisol from the package printed:\n${out}${err}")
endif()
run(${root}/usr/bin/lunigrid --color=never 52.5 13.4 1700000000)
if(NOT out MATCHES "\\| Date         0123-11-01 \\|" OR NOT out MATCHES "\\| Time              97:39 \\|")
  message(FATAL_ERROR "lunigrid from the package printed:\n${out}${err}")
endif()
run(${root}/usr/bin/lunical 13.4 1700000000 1703000000)
if(NOT out MATCHES "^BEGIN:VCALENDAR\r?\n.*BEGIN:VEVENT.*END:VCALENDAR\r?\n$" OR NOT err STREQUAL "")
  message(FATAL_ERROR "lunical from the package printed:\n${out}${err}")
endif()

# A program built against the packages' library, found through the
# pkg-config file where the packages were extracted.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${root}/${lib}/pkgconfig)
run(${PKG_CONFIG} --cflags --libs lunisol)
separate_arguments(flags UNIX_COMMAND "${out}")
run(${CXX_COMPILER} -std=c++17 ${EXAMPLE} ${flags} -o ${WORK_DIR}/lunisol_date)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${root}/${lib} ${WORK_DIR}/lunisol_date)
if(NOT out MATCHES "^0123-11-01 97:39\n")
  message(FATAL_ERROR "lunisol_date built against the packages printed:\n${out}${err}")
endif()

# Errors fail the test; warnings are shown.
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --fail-on error ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian (${status}):\n${out}${err}")
endif()
message(STATUS "lintian:\n${out}")
