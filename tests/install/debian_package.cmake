# Builds the Debian packages of the build tree BUILD_DIR with CPACK, lists
# and extracts them into a scratch directory under WORK_DIR, runs the
# programs from there, builds the example EXAMPLE against the library from
# there through its pkg-config file, and checks each package with lintian:
# no error and no warning but those listed below, every file where it
# belongs, and the control fields and files a library's packages carry.
# Built again in another build tree (GENERATOR, CXX_COMPILER) and packaged
# a second later, the packages are the same bytes. The
# programs are hardened static PIEs (READELF), the library's code has the
# stack protector (NM over the archives ARCHIVES) and the shared library
# passes HARDENING_CHECK.
set(root ${WORK_DIR}/root)
set(debian_version ${VERSION}-1)
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run(${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake)
find_program(DPKG_DEB dpkg-deb REQUIRED)
set(lib usr/${LIBDIR})

# Each package: its files, owned by root, and its control fields.
set(lunisol_files usr/bin/lunisol usr/bin/lunigrid usr/bin/lunical usr/share/man/man1/lunisol.1.gz
  usr/share/man/man1/lunigrid.1.gz usr/share/man/man1/lunical.1.gz)
# Linked statically, the programs depend on no package.
set(lunisol_fields "Section: utils\nMulti-Arch: foreign\n")
set(liblunisol0_files ${lib}/liblunisol.so.${VERSION} ${lib}/liblunisol.so.0)
set(liblunisol0_fields "Depends: libc6 [^\n]*libstdc\\+\\+6[^\n]*\nSection: libs\nMulti-Arch: same\n")
set(liblunisol-dev_files usr/include/lunisol/base.hpp usr/include/lunisol/chrono.hpp usr/include/lunisol/dates.hpp
  usr/include/lunisol/grid.hpp usr/include/lunisol/lunisol.hpp usr/include/lunisol/result.hpp usr/include/lunisol/sky.hpp
  usr/include/lunisol/version.hpp ${lib}/liblunisol.a
  ${lib}/liblunisol.so ${lib}/pkgconfig/lunisol.pc ${lib}/cmake/lunisol/lunisolConfig.cmake
  ${lib}/cmake/lunisol/lunisolConfigVersion.cmake ${lib}/cmake/lunisol/lunisolTargets.cmake)
set(liblunisol-dev_fields "Depends: liblunisol0 \\(= ${debian_version}\\)\nSection: libdevel\nMulti-Arch: same\n")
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
  # Every file stamped with the changelog's date (SOURCE_DATE_EPOCH), not
  # with the time it was built.
  string(REGEX REPLACE " 2026-12-22 12:00 \\./" "" stamped "${listing}")
  if(stamped MATCHES " [0-9-]+ [0-9:]+ \\./")
    message(FATAL_ERROR "${package} holds files not stamped 2026-12-22 12:00:\n${listing}")
  endif()
  file(SHA256 ${deb} ${package}_digest)
  # The description names the three programs.
  run(${DPKG_DEB} --field ${deb} Package Version Architecture Maintainer Description)
  if(NOT out MATCHES "^Package: ${package}\nVersion: ${debian_version}\nArchitecture: amd64\nMaintainer: [^\n]+ <[^\n]+@[^\n]+>\n"
     OR NOT out MATCHES "lunisol,[ \n]+lunigrid[ \n]+and[ \n]+lunical")
    message(FATAL_ERROR "control fields of ${package}:\n${out}")
  endif()
  run(${DPKG_DEB} --field ${deb} Depends Section Multi-Arch)
  if(NOT out MATCHES "^${${package}_fields}$")
    message(FATAL_ERROR "Depends, Section and Multi-Arch of ${package}:\n${out}")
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

# The pkg-config file names /usr, so that pkg-config hands on no flag for the
# system's own directories; with its prefix moved to where the packages were
# extracted, it builds a program against the packages' library.
file(READ ${root}/${lib}/pkgconfig/lunisol.pc pc)
if(NOT pc MATCHES "^prefix=/usr\nlibdir=\\\${prefix}/${LIBDIR}\nincludedir=\\\${prefix}/include\n")
  message(FATAL_ERROR "the packages' lunisol.pc:\n${pc}")
endif()
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${root}/${lib}/pkgconfig)
run(${PKG_CONFIG} --cflags --libs lunisol)
if(NOT out STREQUAL "-llunisol \n" AND NOT out STREQUAL "-llunisol\n")
  message(FATAL_ERROR "pkg-config --cflags --libs lunisol, installed under /usr, would give: ${out}")
endif()
run(${PKG_CONFIG} --define-variable=prefix=${root}/usr --cflags --libs lunisol)
separate_arguments(flags UNIX_COMMAND "${out}")
run(${CXX_COMPILER} -std=c++17 ${EXAMPLE} ${flags} -o ${WORK_DIR}/lunisol_date)
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${root}/${lib} ${WORK_DIR}/lunisol_date)
if(NOT out MATCHES "^0123-11-01 97:39\n")
  message(FATAL_ERROR "lunisol_date built against the packages printed:\n${out}${err}")
endif()

# The same bytes from another build tree, packaged a second later.
set(again ${WORK_DIR}/again)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${again} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DLUNISOL_TESTS=OFF -DLUNISOL_BENCH=OFF -DLUNISOL_PYTHON=OFF)
run(${CMAKE_COMMAND} --build ${again} --parallel 4)
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
run(${CPACK} -G DEB -B ${again} --config ${again}/CPackConfig.cmake)
foreach(package ${packages})
  file(SHA256 ${again}/${package}_${debian_version}_amd64.deb digest)
  if(NOT digest STREQUAL ${package}_digest)
    message(FATAL_ERROR "${package}: built twice, two packages (in ${WORK_DIR} and ${again})")
  endif()
endforeach()

# The programs: position-independent, with no interpreter and no shared
# library to load, relocations read-only after start and bound at once.
find_program(READELF NAMES readelf REQUIRED)
foreach(program lunisol lunigrid lunical)
  run(${READELF} -lW -d ${root}/usr/bin/${program})
  if(NOT out MATCHES "Elf file type is DYN" OR out MATCHES "INTERP|\\(NEEDED\\)" OR NOT out MATCHES "\n +GNU_RELRO "
     OR NOT out MATCHES "\\(FLAGS\\) +BIND_NOW" OR NOT out MATCHES "\\(FLAGS_1\\) +Flags: NOW PIE")
    message(FATAL_ERROR "${program} is not a static PIE with RELRO and BIND_NOW:\n${out}")
  endif()
endforeach()
# Their code and the library's: the stack protector in each archive.
find_program(NM NAMES nm REQUIRED)
foreach(archive ${ARCHIVES})
  run(${NM} -u ${archive})
  if(NOT out MATCHES "__stack_chk_fail")
    message(FATAL_ERROR "${archive} was compiled without the stack protector")
  endif()
endforeach()
# The shared library, as Debian's hardening-check reads it (which takes a
# static PIE for a library and looks for the protector in dynamic symbols
# only, so it cannot judge the programs). Not asked for: the control-flow
# landing pads, which Debian 12's dpkg-buildflags does not give (the
# stack-clash probes, also not given, it reports as unknown).
find_program(HARDENING_CHECK hardening-check REQUIRED)
run(${HARDENING_CHECK} --nocfprotection ${root}/${lib}/liblunisol.so.${VERSION})
foreach(line "Stack protected: yes" "Fortify Source functions: yes" "Read-only relocations: yes"
             "Immediate binding: yes")
  string(FIND "${out}" "${line}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "hardening-check on liblunisol.so:\n${out}")
  endif()
endforeach()

# lintian: no error, and no warning but these two, each with its reason:
#   initial-upload-closes-no-bugs      for packages that enter Debian's archive
#   shared-library-lacks-prerequisites on usr/bin/*: lintian takes every PIE
#                                      without a needed library for a shared
#                                      library, a static PIE too
find_program(LINTIAN lintian REQUIRED)
execute_process(COMMAND ${LINTIAN} --fail-on error ${debs} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR out MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian (${status}):\n${out}${err}")
endif()
string(REGEX REPLACE "W: [^:\n]+: initial-upload-closes-no-bugs [^\n]*\n" "" unexpected "${out}")
string(REGEX REPLACE "W: lunisol: shared-library-lacks-prerequisites \\[usr/bin/[a-z]+\\]\n" "" unexpected "${unexpected}")
if(unexpected MATCHES "W: ")
  message(FATAL_ERROR "lintian warns:\n${out}")
endif()
message(STATUS "lintian:\n${out}")
