# The public header (and the rooms it includes) is the only door to the calendar: no source of the
# programs, the page, the Python module or the examples includes one of the
# calendar's own headers, and one that tried would not compile with what
# the calendar's target hands its users.
#
#   cmake -DSOURCE_DIR=... -DCXX=... -DINCLUDES="dir;dir" -DWORK_DIR=... -P one_door.cmake

file(GLOB_RECURSE consumers
  ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp
  ${SOURCE_DIR}/web/*.cpp ${SOURCE_DIR}/web/*.hpp
  ${SOURCE_DIR}/python/*.cpp ${SOURCE_DIR}/python/*.hpp
  ${SOURCE_DIR}/examples/*.cpp)
foreach(source ${consumers})
  file(STRINGS ${source} includes REGEX "#include \"calendar/")
  if(includes)
    message(FATAL_ERROR "${source} includes a header of the calendar's own: ${includes}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/inside.cpp "#include \"calendar/lunisol.hpp\"\nint main() {}\n")
file(WRITE ${WORK_DIR}/door.cpp "#include \"lunisol/lunisol.hpp\"\nint main() { return lunisol::version().empty(); }\n")
set(flags -std=c++17 -fsyntax-only)
foreach(dir ${INCLUDES})
  list(APPEND flags -I${dir})
endforeach()
execute_process(COMMAND ${CXX} ${flags} ${WORK_DIR}/door.cpp RESULT_VARIABLE door_result ERROR_VARIABLE door_error)
if(NOT door_result EQUAL 0)
  message(FATAL_ERROR "the public header does not compile with the calendar's include directories:\n${door_error}")
endif()
# Each room of the door stands alone: a header under include/lunisol/
# included first and by itself compiles, in C++17 and in C++20.
file(GLOB rooms RELATIVE ${SOURCE_DIR}/include ${SOURCE_DIR}/include/lunisol/*.hpp)
list(LENGTH rooms room_count)
if(room_count LESS 2)
  message(FATAL_ERROR "no rooms under ${SOURCE_DIR}/include/lunisol: ${rooms}")
endif()
foreach(room ${rooms})
  string(MAKE_C_IDENTIFIER ${room} stem)
  file(WRITE ${WORK_DIR}/${stem}.cpp "#include \"${room}\"\nint main() {}\n")
  foreach(standard c++17 c++20)
    string(REPLACE "-std=c++17" "-std=${standard}" room_flags "${flags}")
    execute_process(COMMAND ${CXX} ${room_flags} ${WORK_DIR}/${stem}.cpp RESULT_VARIABLE room_result ERROR_VARIABLE room_error)
    if(NOT room_result EQUAL 0)
      message(FATAL_ERROR "${room} does not compile alone in ${standard}:\n${room_error}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND ${CXX} ${flags} ${WORK_DIR}/inside.cpp RESULT_VARIABLE inside_result OUTPUT_QUIET ERROR_QUIET)
if(inside_result EQUAL 0)
  message(FATAL_ERROR "a calendar header compiles with what the calendar's target hands its users")
endif()
