# Installation: the three programs and their manual pages, and liblunisol
# with its public header, a CMake package and a pkg-config file, so that
# another project can write find_package(lunisol) and link lunisol::lunisol,
# or ask `pkg-config --cflags --libs lunisol`.
#
# In three components, one for each Debian package (cmake/package.cmake):
#   programs     lunisol, lunigrid, lunical and their pages
#   runtime      liblunisol.so.0 and its real file
#   development  the headers, liblunisol.a, the liblunisol.so link, the
#                CMake and pkg-config packages
# (The Python module is the component python, python/CMakeLists.txt.)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

if(LUNISOL_PROGRAMS)
  install(TARGETS lunisol lunisol_lunigrid lunisol_lunical RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  install(FILES man/lunisol.1 man/lunigrid.1 man/lunical.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT programs)
endif()

# The library and the public headers with their version header, which need
# nothing but the standard library. The calendar's internal headers stay in
# the tree. A shared library is not executable (Debian's policy).
install(TARGETS lunisol_shared lunisol_static EXPORT lunisolTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
list(TRANSFORM LUNISOL_PUBLIC_HEADERS PREPEND include/lunisol/ OUTPUT_VARIABLE public_headers)
install(FILES ${public_headers} ${PROJECT_BINARY_DIR}/include/lunisol/version.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lunisol COMPONENT development)

set(LUNISOL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/lunisol)
install(EXPORT lunisolTargets NAMESPACE lunisol:: DESTINATION ${LUNISOL_PACKAGE_DIR} COMPONENT development)
configure_package_config_file(cmake/lunisolConfig.cmake.in
  ${PROJECT_BINARY_DIR}/lunisolConfig.cmake
  INSTALL_DESTINATION ${LUNISOL_PACKAGE_DIR})
# While the version is 0.x a minor release may change the API: a project
# that asks for 0.1 takes any 0.1.x and no other (docs/abi.md).
write_basic_package_version_file(${PROJECT_BINARY_DIR}/lunisolConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/lunisolConfig.cmake ${PROJECT_BINARY_DIR}/lunisolConfigVersion.cmake
  DESTINATION ${LUNISOL_PACKAGE_DIR} COMPONENT development)

# The pkg-config file names the prefix it is installed under, written when
# it is installed (cmake --install --prefix, /usr in the Debian packages):
# pkg-config then recognises /usr/include and /usr/lib/<triplet> as the
# system's and hands on no -I or -L for them (an -I/usr/include would
# break the C++ library's #include_next), where a prefix found from the
# file's own place (${pcfiledir}/../../..) is a path it cannot recognise.
set(LUNISOL_PC_LINK_FLAGS "")
if(LUNISOL_SANITIZE)
  set(LUNISOL_PC_LINK_FLAGS " -fsanitize=address,undefined")
endif()
install(CODE "
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(CMAKE_INSTALL_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(CMAKE_INSTALL_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
  set(LUNISOL_PC_LINK_FLAGS \"${LUNISOL_PC_LINK_FLAGS}\")
  set(LUNISOL_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/cmake/lunisol.pc.in\" \"${PROJECT_BINARY_DIR}/pkgconfig/lunisol.pc\" @ONLY)
" COMPONENT development)
install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/lunisol.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

if(LUNISOL_TESTS)
  # GNU nm whichever compiler built the library: llvm-nm 14 does not
  # demangle a name with a symbol version.
  find_program(LUNISOL_GNU_NM NAMES nm x86_64-linux-gnu-nm REQUIRED)
  # Install this build tree into a scratch prefix, check what it holds, and
  # build and run the example in examples/ against it through find_package
  # and through pkg-config, shared and static, and the README's sample.
  add_test(NAME install_and_consume
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${PROJECT_BINARY_DIR}
      -DEXAMPLE_DIR=${PROJECT_SOURCE_DIR}/examples
      -DREADME=${PROJECT_SOURCE_DIR}/README.md
      -DWORK_DIR=${PROJECT_BINARY_DIR}/tests/install_and_consume
      -DGENERATOR=${CMAKE_GENERATOR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DNM=${LUNISOL_GNU_NM}
      -DREADELF=${CMAKE_READELF}
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DVERSION=${PROJECT_VERSION}
      -DABI_VERSION=${LUNISOL_ABI_VERSION}
      -DSANITIZE=${LUNISOL_SANITIZE}
      -DCONFIG=$<CONFIG>
      -P ${PROJECT_SOURCE_DIR}/tests/install/install_and_consume.cmake)

  # The manual pages must format without a single warning.
  find_program(GROFF groff)
  if(GROFF)
    foreach(page lunisol lunigrid lunical)
      add_test(NAME man_page_${page} COMMAND ${GROFF} -ww -man -z ${PROJECT_SOURCE_DIR}/man/${page}.1)
      set_tests_properties(man_page_${page} PROPERTIES FAIL_REGULAR_EXPRESSION ".")
    endforeach()
  else()
    message(WARNING "groff not found: the manual pages are not checked")
  endif()
endif()

# The Debian packages, kept apart from the install rules; never for a parent
# project, whose own CPack settings they would replace.
if(PROJECT_IS_TOP_LEVEL AND LUNISOL_PROGRAMS)
  include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
endif()
