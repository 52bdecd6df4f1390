# Builds the Debian package of the build tree BUILD_DIR with CPACK, lists
# and extracts it into a scratch directory under WORK_DIR, runs the programs
# from there, and checks the package with lintian: no error, and every file
# where it belongs.
set(deb ${WORK_DIR}/lunisol_${VERSION}-1_amd64.deb)
set(root ${WORK_DIR}/root)
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run(${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack made no ${deb}")
endif()

find_program(DPKG_DEB dpkg-deb REQUIRED)
run(${DPKG_DEB} --contents ${deb})
set(listing "${out}")
foreach(file usr/bin/lunisol usr/bin/lunigrid usr/bin/lunical usr/share/man/man1/lunisol.1.gz
             usr/share/man/man1/lunigrid.1.gz usr/share/man/man1/lunical.1.gz
             usr/include/lunisol/lunisol.hpp usr/lib/liblunisol_calendar.a usr/lib/liblunisol_api.a
             usr/lib/liblunisol_host.a usr/lib/pkgconfig/lunisol.pc usr/lib/cmake/lunisol/lunisolConfig.cmake
             usr/lib/cmake/lunisol/lunisolTargets.cmake usr/share/doc/lunisol/copyright
             usr/share/doc/lunisol/changelog.Debian.gz)
  if(NOT listing MATCHES " root/root +[0-9]+ [0-9-]+ [0-9:]+ \\./${file}\n")
    message(FATAL_ERROR "the package lacks ${file}, owned by root:\n${listing}")
  endif()
endforeach()
run(${DPKG_DEB} --field ${deb} Package Version Architecture Maintainer)
if(NOT out MATCHES "Package: lunisol\nVersion: ${VERSION}-1\nArchitecture: amd64\nMaintainer: [^\n]+ <[^\n]+@[^\n]+>\n")
  message(FATAL_ERROR "control fields:\n${out}")
endif()

run(${DPKG_DEB} --extract ${deb} ${root})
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
file(READ ${root}/usr/lib/pkgconfig/lunisol.pc pc)
if(NOT pc MATCHES "Cflags: [^\n]*-ffp-contract=off")
  message(FATAL_ERROR "the pkg-config file does not pass -ffp-contract=off:\n${pc}")
endif()

# Errors fail the test; warnings are shown.
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --fail-on error ${deb} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian (${status}):\n${out}${err}")
endif()
message(STATUS "lintian:\n${out}")
