# liblunisol holds no host: neither form of the library asks the C library
# for an exit, an abort, a file or a write, nor for memory but through
# operator new, and neither holds or needs api::host_call. (std::terminate
# may be named: clang guards the noexcept destructors of the standard
# containers with it, where nothing can throw.)
#
#   cmake -DNM=... -DLIBRARIES="liblunisol.so;liblunisol.a" -P no_host.cmake
cmake_minimum_required(VERSION 3.20)
set(forbidden
  _exit _Exit exit quick_exit abort
  write writev read open openat close isatty getenv clock_gettime
  fwrite fputs fputc puts printf fprintf vfprintf fflush perror stdout stderr
  malloc calloc realloc free aligned_alloc posix_memalign)
foreach(library ${LIBRARIES})
  if(library MATCHES "\\.a$")
    execute_process(COMMAND ${NM} --undefined-only ${library} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
    execute_process(COMMAND ${NM} ${library} OUTPUT_VARIABLE all RESULT_VARIABLE failed_all)
  else()
    execute_process(COMMAND ${NM} -D --undefined-only ${library} OUTPUT_VARIABLE undefined RESULT_VARIABLE failed)
    execute_process(COMMAND ${NM} -D ${library} OUTPUT_VARIABLE all RESULT_VARIABLE failed_all)
  endif()
  if(failed OR failed_all)
    message(FATAL_ERROR "${NM} cannot read ${library}")
  endif()
  string(REPLACE "\n" ";" undefined "${undefined}")
  foreach(line ${undefined})
    # "                 U write@GLIBC_2.2.5" or "                 U write"
    if(line MATCHES " [Uw] ([^ @]+)(@.*)?$")
      set(symbol ${CMAKE_MATCH_1})
      if(symbol IN_LIST forbidden)
        message(FATAL_ERROR "${library} needs ${symbol}: a host in the library")
      endif()
    endif()
  endforeach()
  if(all MATCHES "_ZN7lunisol3api9host_call")
    message(FATAL_ERROR "${library} holds or needs api::host_call")
  endif()
endforeach()
