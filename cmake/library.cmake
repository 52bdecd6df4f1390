# liblunisol, the library as other projects link it: the calendar and the
# number syntax, from the same position-independent objects the programs'
# archives hold, in two forms:
#
#   lunisol_shared  liblunisol.so.0 (real name liblunisol.so.MAJOR.MINOR.PATCH),
#                   exported as lunisol::lunisol; it exports the calls of the
#                   public header and nothing else, each with the symbol
#                   version LUNISOL_0 (0 being LUNISOL_ABI_VERSION)
#   lunisol_static  liblunisol.a, exported as lunisol::lunisol_static
#
# The programs keep linking the archives of their pieces (calendar,
# lunisol_api, the host pieces), with their own fatal and allocation
# reports, and stay static; the Python extension links lunisol_static.
#
# On a multiarch system (Debian and the systems built on it) libraries live
# in lib/<triplet>, whatever the prefix, and so does liblunisol, with its
# CMake and pkg-config packages: the Debian packages then have the layout
# Debian's own libraries have, and /usr/local/lib/<triplet> is where the
# loader and pkg-config look by default. -DCMAKE_INSTALL_LIBDIR=lib chooses
# otherwise. Without install rules (inside a parent's build, by default)
# the install directories are the parent's business, and stay untouched.
if(LUNISOL_INSTALL)
  if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE AND EXISTS /etc/debian_version)
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (lib)")
  endif()
  include(GNUInstallDirs)
endif()

# No host: nothing in the library writes, reads a file, exits or takes
# memory but through operator new, so a program that links it is never
# ended by it (src/api/thrown/failure.cpp).
set(LUNISOL_LIBRARY_OBJECTS
  $<TARGET_OBJECTS:lunisol_calendar_objects>
  $<TARGET_OBJECTS:lunisol_api_pure_objects>
  $<TARGET_OBJECTS:lunisol_thrown_failure_objects>)
add_library(lunisol_shared SHARED ${LUNISOL_LIBRARY_OBJECTS})
add_library(lunisol_static STATIC ${LUNISOL_LIBRARY_OBJECTS})
add_library(lunisol::lunisol ALIAS lunisol_shared)
add_library(lunisol::lunisol_static ALIAS lunisol_static)

set_target_properties(lunisol_shared PROPERTIES
  EXPORT_NAME lunisol
  VERSION ${PROJECT_VERSION}
  SOVERSION ${LUNISOL_ABI_VERSION})
set_target_properties(lunisol_static PROPERTIES EXPORT_NAME lunisol_static)
foreach(library lunisol_shared lunisol_static)
  set_target_properties(${library} PROPERTIES
    OUTPUT_NAME lunisol
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
    ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
  target_include_directories(${library} INTERFACE
    "$<BUILD_INTERFACE:${LUNISOL_PUBLIC_INCLUDE_DIRS}>"
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  # The public header needs C++17, and no compile flag: it holds no
  # floating-point code, so -ffp-contract=off stays with the library's own
  # objects.
  target_compile_features(${library} INTERFACE cxx_std_17)
  if(LUNISOL_SANITIZE)
    # Built with the sanitizers, the library needs their run-time libraries
    # in whatever links it.
    target_link_options(${library} INTERFACE -fsanitize=address,undefined)
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/liblunisol.map.in ${PROJECT_BINARY_DIR}/liblunisol.map @ONLY)
target_link_options(lunisol_shared PRIVATE -Wl,--version-script=${PROJECT_BINARY_DIR}/liblunisol.map)
set_target_properties(lunisol_shared PROPERTIES LINK_DEPENDS ${PROJECT_BINARY_DIR}/liblunisol.map)
if(NOT LUNISOL_SANITIZE)
  # Every symbol the objects need is inside the library or in the C and C++
  # run-time libraries. (The sanitizers' run-time is the program's to bring.)
  target_link_options(lunisol_shared PRIVATE -Wl,--no-undefined)
endif()
