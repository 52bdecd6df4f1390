# Installs the build tree BUILD_DIR into a scratch prefix under WORK_DIR,
# checks what it holds, and builds the example project EXAMPLE_DIR against
# it four ways, with the compiler CXX_COMPILER: through find_package (with
# the generator GENERATOR) and through pkg-config, each against the shared
# and the static library, with -O3 -ffp-contract=fast for two of them and
# -O2 -ffp-contract=off for the other two. Then the README's sample.
#
# Checked of the installed tree: the programs and pages, the two headers and
# nothing else under include/, one library as liblunisol.a and
# liblunisol.so.0 (SONAME, real name and links), whose dynamic symbols (NM)
# are the public header's calls in lunisol::v0 and nothing else, while every
# symbol the archive defines for others to link is in namespace lunisol; and
# no -ffp-contract flag handed to consumers.
#
# Checked of the consumers: lunisol_date prints what it should, and the
# tour of the calls prints the same bytes in all four builds (the header
# holds no floating-point code, so the consumer's flags change nothing), and
# each links the library it asked for (READELF).
cmake_policy(VERSION 3.20)
set(prefix ${WORK_DIR}/prefix)
set(libdir ${prefix}/${LIBDIR})
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args})

foreach(file bin/lunisol bin/lunigrid bin/lunical share/man/man1/lunisol.1 share/man/man1/lunigrid.1
             share/man/man1/lunical.1 ${LIBDIR}/pkgconfig/lunisol.pc ${LIBDIR}/cmake/lunisol/lunisolConfig.cmake)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB_RECURSE headers RELATIVE ${prefix}/include ${prefix}/include/*)
list(SORT headers)
set(expected_headers lunisol/base.hpp lunisol/chrono.hpp lunisol/dates.hpp lunisol/grid.hpp lunisol/lunisol.hpp
  lunisol/result.hpp lunisol/sky.hpp lunisol/version.hpp)
if(NOT headers STREQUAL expected_headers)
  message(FATAL_ERROR "installed headers: ${headers}; expected ${expected_headers}")
endif()

# One library, in two forms, with the links a shared library has.
file(GLOB libraries RELATIVE ${libdir} ${libdir}/*.a ${libdir}/*.so ${libdir}/*.so.*)
list(SORT libraries)
set(expected_libraries liblunisol.a liblunisol.so liblunisol.so.0 liblunisol.so.${VERSION})
if(NOT libraries STREQUAL expected_libraries)
  message(FATAL_ERROR "installed libraries: ${libraries}; expected ${expected_libraries}")
endif()
file(READ_SYMLINK ${libdir}/liblunisol.so development_link)
file(READ_SYMLINK ${libdir}/liblunisol.so.0 soname_link)
if(NOT development_link STREQUAL "liblunisol.so.0" OR NOT soname_link STREQUAL "liblunisol.so.${VERSION}")
  message(FATAL_ERROR "liblunisol.so -> ${development_link}, liblunisol.so.0 -> ${soname_link}")
endif()
set(shared_library ${libdir}/liblunisol.so.${VERSION})
run(${READELF} -d ${shared_library})
if(NOT out MATCHES "\\(SONAME\\) +Library soname: \\[liblunisol\\.so\\.0\\]")
  message(FATAL_ERROR "the SONAME of ${shared_library} is not liblunisol.so.0:\n${out}")
endif()

# Splits the symbols NM prints (with the options given after the two
# patterns) on lines matching LINE, the name in its first group, into those
# whose name matches NAME (`inside`) and the others (`outside`).
function(split_symbols line name)
  run(${NM} ${ARGN})
  string(REPLACE "\n" ";" lines "${out}")
  set(inside)
  set(outside)
  foreach(entry ${lines})
    if(entry MATCHES "${line}")
      set(symbol "${CMAKE_MATCH_1}")
      if(symbol MATCHES "${name}")
        list(APPEND inside "${symbol}")
      else()
        list(APPEND outside "${symbol}")
      endif()
    endif()
  endforeach()
  set(inside "${inside}" PARENT_SCOPE)
  set(outside "${outside}" PARENT_SCOPE)
endfunction()

# The shared library exports the calls of the public header and nothing
# else: every symbol it defines dynamically lies in the interface's inline
# namespace, with the ABI's symbol version (the one absolute symbol, A, is
# that version's name), and every function the header marks LUNISOL_API is
# among them.
run(${NM} -D --defined-only ${shared_library})
string(REGEX MATCHALL "\n[0-9a-f]+ A [^\n]+" versions "\n${out}")
if(NOT versions MATCHES "^\n0+ A LUNISOL_${ABI_VERSION}(@@LUNISOL_${ABI_VERSION})?$")
  message(FATAL_ERROR "liblunisol.so defines the symbol versions ${versions}, not LUNISOL_${ABI_VERSION}")
endif()
split_symbols("^[0-9a-f]+ [B-Zb-z] (.*)$" "^((typeinfo|typeinfo name|vtable) for )?lunisol::v0::.*@@LUNISOL_${ABI_VERSION}$"
              -D --defined-only -C ${shared_library})
set(exported "${inside}")
if(outside)
  string(REPLACE ";" "\n  " outside "${outside}")
  message(FATAL_ERROR "liblunisol.so exports symbols outside lunisol::v0 or without LUNISOL_${ABI_VERSION}:\n  ${outside}")
endif()
file(GLOB installed_headers ${prefix}/include/lunisol/*.hpp)
set(declarations)
foreach(header ${installed_headers})
  file(STRINGS ${header} header_declarations REGEX "LUNISOL_API [^(]*[ :](operator==|[a-z_0-9]+)\\(")
  list(APPEND declarations ${header_declarations})
endforeach()
set(declared 0)
foreach(declaration ${declarations})
  string(REGEX MATCH "LUNISOL_API [^(]*[ :](operator==|[a-z_0-9]+)\\(" match "${declaration}")
  set(name "${CMAKE_MATCH_1}")
  math(EXPR declared "${declared} + 1")
  set(found ${exported})
  list(FILTER found INCLUDE REGEX "^lunisol::v0::${name}(\\[abi:[a-z0-9]+\\])?\\(")
  if(NOT found)
    message(FATAL_ERROR "the public headers declare ${name}, which liblunisol.so does not export")
  endif()
endforeach()
if(declared LESS 20)
  message(FATAL_ERROR "found only ${declared} LUNISOL_API declarations in the public headers")
endif()

# Strong definitions of the archive only: the weak ones are the standard
# library's templates, instantiated in every program that uses them.
# The C functions of third_party/musl_math carry the prefix lunisol_ instead.
split_symbols("^[0-9a-f]+ [TDBRC] (.*)$" "^(lunisol::|lunisol_[a-z0-9_]+$)" -C --defined-only -g ${libdir}/liblunisol.a)
if(outside OR NOT inside)
  message(FATAL_ERROR "liblunisol.a: symbols outside namespace lunisol: ${outside}")
endif()

# The flag the library is compiled with stays with it.
file(GLOB cmake_package ${libdir}/cmake/lunisol/*.cmake)
foreach(file ${libdir}/pkgconfig/lunisol.pc ${cmake_package})
  file(READ ${file} content)
  if(content MATCHES "ffp-contract")
    message(FATAL_ERROR "${file} hands -ffp-contract on to consumers")
  endif()
endforeach()

# The consumers' flags: with FMA instructions available, -ffp-contract=fast
# really fuses multiplies and adds wherever the consumer's code has them.
set(contracting -O3 -ffp-contract=fast)
file(READ /proc/cpuinfo cpuinfo)
if(cpuinfo MATCHES "flags[^\n]* fma( |\n)")
  list(APPEND contracting -mfma)
endif()
set(exact -O2 -ffp-contract=off)

# Through find_package: lunisol::lunisol contracting, lunisol::lunisol_static exact.
set(consumers)
foreach(build shared static)
  set(example_build ${WORK_DIR}/example_${build})
  if(build STREQUAL "shared")
    set(link_static OFF)
    string(REPLACE ";" " " flags "${contracting}")
  else()
    set(link_static ON)
    string(REPLACE ";" " " flags "${exact}")
  endif()
  run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${example_build} -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release
      "-DCMAKE_CXX_FLAGS_RELEASE=${flags}" -DLUNISOL_EXAMPLE_STATIC=${link_static})
  run(${CMAKE_COMMAND} --build ${example_build} --config Release)
  foreach(example lunisol_date lunisol_tour)
    find_program(${example}_cmake_${build} ${example} PATHS ${example_build} ${example_build}/Release
                 NO_DEFAULT_PATH NO_CACHE REQUIRED)
  endforeach()
  list(APPEND consumers "cmake_${build}")
endforeach()

# Through pkg-config, the flags exactly as it gives them: the shared library
# exact, then the static one, with --static, contracting. The sanitizers'
# run-time libraries cannot be linked statically: then only liblunisol is.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
run(${PKG_CONFIG} --cflags --libs lunisol)
string(STRIP "${out}" shared_flags)
if(NOT shared_flags MATCHES "-llunisol")
  message(FATAL_ERROR "pkg-config --cflags --libs lunisol: ${shared_flags}")
endif()
separate_arguments(shared_flags UNIX_COMMAND "${shared_flags}")
run(${PKG_CONFIG} --static --cflags --libs lunisol)
string(STRIP "${out}" static_flags)
separate_arguments(static_flags UNIX_COMMAND "${static_flags}")
if(SANITIZE)
  list(TRANSFORM static_flags REPLACE "^-llunisol$" "-l:liblunisol.a")
else()
  list(PREPEND static_flags -static)
endif()
foreach(build shared static)
  if(build STREQUAL "shared")
    set(flags ${exact} ${shared_flags})
  else()
    set(flags ${contracting} ${static_flags})
  endif()
  foreach(example lunisol_date lunisol_tour)
    set(${example}_pkg_config_${build} ${WORK_DIR}/${example}_pkg_config_${build})
    run(${CXX_COMPILER} -std=c++17 -Wall -Wextra -Werror ${EXAMPLE_DIR}/${example}.cpp ${flags}
        -o ${${example}_pkg_config_${build}})
  endforeach()
  list(APPEND consumers "pkg_config_${build}")
endforeach()

# The README's sample, as a reader would copy it.
file(READ ${README} readme)
string(FIND "${readme}" "\n## C++\n" section)
string(SUBSTRING "${readme}" ${section} -1 readme)
string(FIND "${readme}" "```cpp\n" code_start)
string(SUBSTRING "${readme}" ${code_start} -1 readme)
string(FIND "${readme}" "\n```\n" code_end)
if(section EQUAL -1 OR code_start EQUAL -1 OR code_end EQUAL -1)
  message(FATAL_ERROR "no C++ sample found under the README's \"## C++\"")
endif()
math(EXPR code_length "${code_end} - 6")
string(SUBSTRING "${readme}" 7 ${code_length} sample)
file(WRITE ${WORK_DIR}/readme_sample.cpp "${sample}\n")
set(readme_consumer ${WORK_DIR}/readme_sample)
run(${CXX_COMPILER} -std=c++17 -Wall -Wextra -Werror ${WORK_DIR}/readme_sample.cpp ${shared_flags}
    -o ${readme_consumer})

# Runs a consumer with the installed shared library found by the loader
# (pkg-config sets no run path), and leaves its standard output in `out`.
function(run_consumer program)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${program}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${program} (exit ${status}) printed:\n${output}${errors}")
  endif()
  set(out "${output}" PARENT_SCOPE)
endfunction()

# Each links the form of the library it asked for.
function(expect_linked program build)
  run(${READELF} -d ${program})
  if(build STREQUAL "shared" AND NOT out MATCHES "\\(NEEDED\\) +Shared library: \\[liblunisol\\.so\\.0\\]")
    message(FATAL_ERROR "${program} does not load liblunisol.so.0:\n${out}")
  elseif(build STREQUAL "static" AND out MATCHES "liblunisol")
    message(FATAL_ERROR "${program}, linked with the static library, needs a shared one:\n${out}")
  endif()
endfunction()

set(past_the_end
  "instant 48282134400 lies after the last instant placed (3000-12-31T23:59:59Z)")
set(date_expected
  "0123-11-01 97:39"
  "year 123, month 11, day 1 of 30"
  "1699999992 writes 0123-11-01 97:39"
  "no date: ${past_the_end}")
string(REPLACE ";" "\n" date_expected "${date_expected}\n")
set(tour_expected)
foreach(consumer ${consumers})
  string(REGEX MATCH "[a-z]+$" build "${consumer}")
  foreach(example lunisol_date lunisol_tour)
    expect_linked(${${example}_${consumer}} ${build})
  endforeach()

  run_consumer(${lunisol_date_${consumer}})
  if(NOT out STREQUAL date_expected)
    message(FATAL_ERROR "lunisol_date (${consumer}) printed:\n${out}\nexpected:\n${date_expected}")
  endif()

  run_consumer(${lunisol_tour_${consumer}})
  if(NOT tour_expected)
    # What the first build printed is what the others must print.
    string(REGEX MATCHALL "\n" lines "${out}")
    list(LENGTH lines line_count)
    if(NOT out MATCHES "^lunisol ${VERSION}, header ${VERSION}\n" OR NOT out MATCHES " sunrise\n"
       OR NOT out MATCHES " Full Moon of lunation " OR NOT out MATCHES "June Solstice\n" OR line_count LESS 300)
      message(FATAL_ERROR "lunisol_tour (${consumer}) printed ${line_count} lines:\n${out}")
    endif()
    set(tour_expected "${out}")
    set(tour_first ${consumer})
  elseif(NOT out STREQUAL tour_expected)
    file(WRITE ${WORK_DIR}/tour_${tour_first}.txt "${tour_expected}")
    file(WRITE ${WORK_DIR}/tour_${consumer}.txt "${out}")
    message(FATAL_ERROR "lunisol_tour prints other bytes built by ${consumer} than by ${tour_first}: "
                        "compare ${WORK_DIR}/tour_${tour_first}.txt and ${WORK_DIR}/tour_${consumer}.txt")
  endif()
endforeach()

run_consumer(${readme_consumer})
if(NOT out STREQUAL "0123-11-01 97:39\n${past_the_end}\n")
  message(FATAL_ERROR "the README's sample printed:\n${out}")
endif()
