# Installation: the two programs and their manual pages, and the calendar
# library with its public header, a CMake package and a pkg-config file, so
# that another project can write find_package(lunisol) and link
# lunisol::calendar, or ask `pkg-config --cflags --libs lunisol`.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The stand-in host as one static library, for programs outside this tree
# that link the calendar. The programs and tests here keep their own pieces
# (lunisol_host_call, lunisol_posix_host), so that a test host can stand in.
add_library(lunisol_host STATIC src/host/host_call.cpp src/host/posix_host.cpp)
target_link_libraries(lunisol_host PRIVATE lunisol_api)

# Installed, the calendar pulls in the host interface and the stand-in host,
# in that order for the static link: calendar, then api, then host, which
# defines the api::host_call that api calls. In this tree each program or
# test picks its host itself, so the host link is for the installed package
# only.
set_target_properties(calendar PROPERTIES EXPORT_NAME calendar OUTPUT_NAME lunisol_calendar)
set_target_properties(lunisol_api PROPERTIES EXPORT_NAME api)
set_target_properties(lunisol_host PROPERTIES EXPORT_NAME host)
target_link_libraries(lunisol_api INTERFACE $<INSTALL_INTERFACE:lunisol::host>)
# Headers use the same rounding as the library: no fused multiply-adds. The
# public header needs C++17.
target_compile_options(calendar INTERFACE $<INSTALL_INTERFACE:-ffp-contract=off>)
target_compile_features(calendar INTERFACE cxx_std_17)
set(LUNISOL_PC_LINK_FLAGS "")
if(LUNISOL_SANITIZE)
  # The installed archives were built with the sanitizers, so whatever links
  # them needs their run-time libraries.
  target_link_options(calendar INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
  set(LUNISOL_PC_LINK_FLAGS " -fsanitize=address,undefined")
endif()

install(TARGETS lunisol lunigrid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/lunisol.1 man/lunigrid.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The library: its archives and the one public header, which needs nothing
# but the standard library. The internal headers stay in the tree.
install(TARGETS calendar lunisol_api lunisol_host EXPORT lunisolTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES include/lunisol/lunisol.hpp ${PROJECT_BINARY_DIR}/include/lunisol/version.hpp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lunisol)

set(LUNISOL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lunisol)
install(EXPORT lunisolTargets NAMESPACE lunisol:: DESTINATION ${LUNISOL_PACKAGE_DIR})
configure_package_config_file(cmake/lunisolConfig.cmake.in
  ${PROJECT_BINARY_DIR}/lunisolConfig.cmake
  INSTALL_DESTINATION ${LUNISOL_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/lunisolConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/lunisolConfig.cmake ${PROJECT_BINARY_DIR}/lunisolConfigVersion.cmake
  DESTINATION ${LUNISOL_PACKAGE_DIR})

# The pkg-config file finds the prefix from where it lies, so that the
# installed tree works wherever it is put (cmake --install --prefix, /usr in
# the Debian package).
file(RELATIVE_PATH LUNISOL_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" LUNISOL_PC_TO_PREFIX ${LUNISOL_PC_TO_PREFIX})
configure_file(cmake/lunisol.pc.in ${PROJECT_BINARY_DIR}/lunisol.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lunisol.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(LUNISOL_TESTS)
  # Install this build tree into a scratch prefix, then build and run the
  # example in examples/ against it through find_package and through
  # pkg-config, and the README's sample.
  add_test(NAME install_and_consume
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DEXAMPLE_DIR=${PROJECT_SOURCE_DIR}/examples
      -DREADME=${PROJECT_SOURCE_DIR}/README.md
      -DWORK_DIR=${PROJECT_BINARY_DIR}/tests/install_and_consume
      -DGENERATOR=${CMAKE_GENERATOR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DNM=${CMAKE_NM}
      -DCONFIG=$<CONFIG>
      -P ${PROJECT_SOURCE_DIR}/tests/install/install_and_consume.cmake)

  # The manual pages must format without a single warning.
  find_program(GROFF groff)
  if(GROFF)
    foreach(page lunisol lunigrid)
      add_test(NAME man_page_${page} COMMAND ${GROFF} -ww -man -z ${PROJECT_SOURCE_DIR}/man/${page}.1)
      set_tests_properties(man_page_${page} PROPERTIES FAIL_REGULAR_EXPRESSION ".")
    endforeach()
  else()
    message(WARNING "groff not found: the manual pages are not checked")
  endif()
endif()

# lunical, the iCalendar export: the program, its page, and the check that
# the page formats without a warning.
install(TARGETS lunical RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/lunical.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(LUNISOL_TESTS AND GROFF)
  add_test(NAME man_page_lunical COMMAND ${GROFF} -ww -man -z ${PROJECT_SOURCE_DIR}/man/lunical.1)
  set_tests_properties(man_page_lunical PROPERTIES FAIL_REGULAR_EXPRESSION ".")
endif()

# The Debian package, kept apart from the install rules.
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
