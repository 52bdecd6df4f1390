# Builds the parent project PARENT_DIR with lunisol (SOURCE_DIR) inside it,
# by add_subdirectory and by FetchContent, each under WORK_DIR, with the
# compiler CXX_COMPILER and the generator GENERATOR, and checks what the
# parent got:
#
#   - the library alone: every target lunisol defines is a library named
#     lunisol or lunisol_*, beside the parent's own target `calendar`; no
#     program, test, benchmark or Python module;
#   - none of lunisol's tests in the parent's ctest, none of its files in
#     the parent's installation;
#   - nothing in the parent's cache but lunisol's own options and names
#     (no build type set for it, no install directories, no GTest or Google
#     Benchmark looked for), compared with the cache of the parent alone;
#   - the parent's -O3 -ffast-math before lunisol's own flags on each of
#     its compile lines, and none of those flags on the parent's;
#   - the tour of the calls (examples/lunisol_tour.cpp), built in the parent
#     against the shared and the static library, printing what it prints
#     against this build's own archive (BUILD_DIR).
cmake_policy(VERSION 3.21)
set(run_dir ${CMAKE_CURRENT_LIST_DIR}/../install)
include(${run_dir}/run.cmake)

# What the tour prints, linked with this build's archive.
set(reference ${WORK_DIR}/tour_reference)
run(${CXX_COMPILER} -std=c++17 -O2 ${SOURCE_DIR}/examples/lunisol_tour.cpp -I${SOURCE_DIR}/include
    -I${BUILD_DIR}/include ${BUILD_DIR}/lib/liblunisol.a -o ${reference})
run(${reference})
set(tour_expected "${out}")
if(NOT tour_expected MATCHES "^lunisol [0-9.]+, header [0-9.]+\n.* Full Moon of lunation ")
  message(FATAL_ERROR "the reference tour printed:\n${tour_expected}")
endif()

# The names of the entries of the cache in BUILD (`names`) and the value
# of its CMAKE_BUILD_TYPE (`build_type`).
function(read_cache build)
  file(STRINGS ${build}/CMakeCache.txt lines REGEX "^[A-Za-z_][^:]*:[A-Z]+=")
  set(names)
  set(build_type)
  foreach(line ${lines})
    string(REGEX MATCH "^([^:]+):[A-Z]+=(.*)$" entry "${line}")
    list(APPEND names ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_1 STREQUAL "CMAKE_BUILD_TYPE")
      set(build_type "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(names ${names} PARENT_SCOPE)
  set(build_type "${build_type}" PARENT_SCOPE)
endfunction()

# Each way: the arguments of its configure line, and the build type its cache
# must hold afterwards (empty: none given, and none set for the parent).
set(flags -O3 -ffast-math)
string(REPLACE ";" " " flags_text "${flags}")
set(none_arguments "-DCMAKE_CXX_FLAGS=${flags_text}")
set(subdirectory_arguments "-DCMAKE_CXX_FLAGS=${flags_text}" "-DCMAKE_C_FLAGS=${flags_text}")
set(subdirectory_build_type "")
set(fetch_arguments -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=${flags_text} -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELEASE=${flags_text} -DNDEBUG")
set(fetch_build_type Release)

foreach(way none subdirectory fetch)
  set(build ${WORK_DIR}/${way})
  file(WRITE ${build}/.cmake/api/v1/query/codemodel-v2 "")
  run(${CMAKE_COMMAND} -S ${PARENT_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DLUNISOL_WAY=${way} -DLUNISOL_SOURCE_DIR=${SOURCE_DIR} ${${way}_arguments})
  read_cache(${build})
  if(way STREQUAL "none")
    set(parent_names ${names})
    continue()
  endif()

  # The cache: the parent's entries and lunisol's options, nothing else.
  # (CMake itself keeps the first version a project() declares, when the
  # top-level project declares none, as CMAKE_PROJECT_VERSION, and the C
  # compiler it finds for a parent that compiles only C++: the library's
  # trigonometric functions are C.)
  set(added ${names})
  list(REMOVE_ITEM added ${parent_names})
  list(FILTER added EXCLUDE REGEX
    "^(LUNISOL_[A-Z_]+|lunisol_(SOURCE_DIR|BINARY_DIR|IS_TOP_LEVEL)|FETCHCONTENT_.*|CMAKE_PROJECT_VERSION(_[A-Z]+)?|CMAKE_C_(COMPILER(_AR|_RANLIB)?|FLAGS(_[A-Z]+)?)(-ADVANCED)?)$")
  if(added)
    message(FATAL_ERROR "${way}: lunisol put into the parent's cache: ${added}")
  endif()
  if(NOT build_type STREQUAL "${${way}_build_type}")
    message(FATAL_ERROR "${way}: the parent's build type is \"${build_type}\", not \"${${way}_build_type}\"")
  endif()

  # The targets, from CMake's file API: those of lunisol's directories.
  file(GLOB index ${build}/.cmake/api/v1/reply/index-*.json)
  file(READ ${index} index)
  string(JSON codemodel GET "${index}" reply codemodel-v2 jsonFile)
  file(READ ${build}/.cmake/api/v1/reply/${codemodel} codemodel)
  string(JSON target_count LENGTH "${codemodel}" configurations 0 targets)
  math(EXPR last "${target_count} - 1")
  set(ours)
  foreach(i RANGE ${last})
    string(JSON name GET "${codemodel}" configurations 0 targets ${i} name)
    string(JSON directory GET "${codemodel}" configurations 0 targets ${i} directoryIndex)
    string(JSON source GET "${codemodel}" configurations 0 directories ${directory} source)
    if(source STREQUAL ".")
      continue()
    endif()
    string(JSON target_file GET "${codemodel}" configurations 0 targets ${i} jsonFile)
    file(READ ${build}/.cmake/api/v1/reply/${target_file} target)
    string(JSON type GET "${target}" type)
    if(NOT name MATCHES "^lunisol(_.+)?$" OR NOT type MATCHES "^(STATIC|SHARED|OBJECT|INTERFACE)_LIBRARY$")
      message(FATAL_ERROR "${way}: lunisol defines the ${type} target ${name} in ${source}")
    endif()
    list(APPEND ours ${name})
  endforeach()
  foreach(name lunisol_shared lunisol_static lunisol_calendar)
    if(NOT name IN_LIST ours)
      message(FATAL_ERROR "${way}: no target ${name} among lunisol's: ${ours}")
    endif()
  endforeach()

  run(${CMAKE_COMMAND} --build ${build} --parallel 4)

  # The compile lines: the parent's flags first, then lunisol's own,
  # on lunisol's sources only.
  file(READ ${build}/compile_commands.json commands)
  string(JSON command_count LENGTH "${commands}")
  math(EXPR last "${command_count} - 1")
  set(library_sources 0)
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    string(JSON command GET "${commands}" ${i} command)
    separate_arguments(arguments UNIX_COMMAND "${command}")
    list(FIND arguments -ffast-math parent_flag)
    if(parent_flag EQUAL -1)
      message(FATAL_ERROR "${way}: the parent's flags are missing from the compile line of ${file}:\n${command}")
    endif()
    list(FILTER arguments INCLUDE REGEX "^-(O.*|ffp-contract=.*|f(no-)?fast-math|Wconversion)$")
    if(file MATCHES "^${PARENT_DIR}/" OR file MATCHES "^${SOURCE_DIR}/examples/")
      if(arguments MATCHES "ffp-contract|fno-fast-math|Wconversion")
        message(FATAL_ERROR "${way}: lunisol's flags reach the parent's compile of ${file}:\n${command}")
      endif()
    elseif(file MATCHES "^${SOURCE_DIR}/(calendar|src)/")
      # The last word of each kind is the one the compiler follows.
      list(FILTER arguments EXCLUDE REGEX "^-Wconversion$")
      list(REVERSE arguments)
      set(last_level)
      set(last_contract)
      set(last_fast)
      foreach(argument ${arguments})
        if(argument MATCHES "^-O" AND NOT last_level)
          set(last_level ${argument})
        elseif(argument MATCHES "^-ffp-contract" AND NOT last_contract)
          set(last_contract ${argument})
        elseif(argument MATCHES "fast-math$" AND NOT last_fast)
          set(last_fast ${argument})
        endif()
      endforeach()
      if(NOT "${last_level};${last_contract};${last_fast}" STREQUAL "-O2;-ffp-contract=off;-fno-fast-math")
        message(FATAL_ERROR "${way}: ${file} is compiled with ${last_level} ${last_contract} ${last_fast}:\n${command}")
      endif()
      math(EXPR library_sources "${library_sources} + 1")
    endif()
  endforeach()
  if(library_sources LESS 10)
    message(FATAL_ERROR "${way}: only ${library_sources} of lunisol's sources on the compile lines")
  endif()

  # Tests and installation: the parent's own alone.
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} -N)
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${out}")
  if(NOT tests MATCHES "^Test +#1: parent_calendar$")
    message(FATAL_ERROR "${way}: the parent's ctest lists:\n${out}")
  endif()
  run(${CMAKE_COMMAND} --install ${build} --prefix ${build}/prefix)
  file(GLOB_RECURSE installed RELATIVE ${build}/prefix ${build}/prefix/*)
  if(NOT installed STREQUAL "lib/libcalendar.a")
    message(FATAL_ERROR "${way}: the parent's installation holds ${installed}")
  endif()

  foreach(form lunisol lunisol_static)
    run(${build}/tour_${form})
    if(NOT out STREQUAL tour_expected)
      file(WRITE ${WORK_DIR}/tour_${way}_${form}.txt "${out}")
      file(WRITE ${WORK_DIR}/tour_reference.txt "${tour_expected}")
      message(FATAL_ERROR "${way}: the tour against lunisol::${form} prints other bytes: compare "
                          "${WORK_DIR}/tour_${way}_${form}.txt with ${WORK_DIR}/tour_reference.txt")
    endif()
  endforeach()
endforeach()
