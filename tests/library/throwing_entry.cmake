# An exception that leaves a program's main operation (as liblunisol's
# fatal error would, in a program linked with it) ends in the fatal report:
# its fixed line, the exception's text, exit code 130, nothing on standard
# output.
#
#   cmake -DPROGRAM=... -P throwing_entry.cmake
cmake_minimum_required(VERSION 3.20)
unset(ENV{NO_COLOR})
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(ASCII 27 escape)
set(expected "${escape}[91mError:${escape}[m An exception occured\nlunisol: next day not found\n")
if(NOT code STREQUAL "130" OR NOT out STREQUAL "" OR NOT err STREQUAL expected)
  message(FATAL_ERROR "exit code ${code}, standard output \"${out}\", standard error \"${err}\"")
endif()
