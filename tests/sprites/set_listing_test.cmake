# The two readers of a program's sprite-set listing agree: spritegen's
# (`spritegen sets`) and the build's own (tools/spritegen/set_listing.cmake),
# on every listing in assets/programs, on a listing that takes every liberty
# the format allows, and on listings that both refuse with the same message.
#   cmake -DSPRITEGEN=<spritegen> -DPROGRAMS=<assets/programs> -DWORK=<directory>
#         -P set_listing_test.cmake
# The files go to WORK.<random>, removed when the test passes. Run with
# -DREAD=<listing> instead, it prints what the build's reader reads.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../tools/spritegen/set_listing.cmake)

if(READ)
  qbt_read_set_listing(${READ} names)
  foreach(name IN LISTS names)
    message(NOTICE "${name}")
  endforeach()
  return()
endif()

string(RANDOM LENGTH 8 run)
set(WORK ${WORK}.${run})  # a run of its own
file(MAKE_DIRECTORY ${WORK})

# Both readers on `listing`: their names, one a line, or their messages.
function(read_both listing)
  execute_process(COMMAND ${SPRITEGEN} sets ${listing}
                  RESULT_VARIABLE tool_status OUTPUT_VARIABLE tool_names ERROR_VARIABLE tool_error)
  execute_process(COMMAND ${CMAKE_COMMAND} -DREAD=${listing} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                  RESULT_VARIABLE build_status ERROR_VARIABLE build_output)
  foreach(part tool_status tool_names tool_error build_status build_output)
    set(${part} "${${part}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Both read `listing` as the names `expected` ("" to take spritegen's word).
function(expect_names listing expected)
  read_both(${listing})
  if(NOT tool_status EQUAL 0 OR NOT build_status EQUAL 0)
    message(FATAL_ERROR "${listing} was refused:\n${tool_error}${build_output}")
  endif()
  if(NOT tool_names STREQUAL build_output)
    message(FATAL_ERROR "${listing}: spritegen reads\n${tool_names}the build reads\n${build_output}")
  endif()
  if(NOT expected STREQUAL "" AND NOT tool_names STREQUAL expected)
    message(FATAL_ERROR "${listing}: read as\n${tool_names}not as\n${expected}")
  endif()
endfunction()

# Both refuse `text` with the message `expected` (the file's name in front).
function(expect_refused name text expected)
  set(listing ${WORK}/${name}.sets)
  file(WRITE ${listing} "${text}")
  read_both(${listing})
  if(tool_status EQUAL 0 OR build_status EQUAL 0)
    message(FATAL_ERROR "${name}: not refused by both:\n${tool_names}\n${build_output}")
  endif()
  # CMake wraps a long message over lines: compare the words.
  string(REGEX REPLACE "[ \t\r\n]+" " " tool_error "${tool_error}")
  string(REGEX REPLACE "[ \t\r\n]+" " " build_output "${build_output}")
  string(REGEX REPLACE "[ \t\r\n]+" " " expected "${listing}:${expected}")
  string(FIND "${tool_error}" "${expected}" in_tool)
  string(FIND "${build_output}" "${expected}" in_build)
  if(in_tool LESS 0 OR in_build LESS 0)
    message(FATAL_ERROR "${name}: expected '${expected}' from both:\n${tool_error}\n${build_output}")
  endif()
endfunction()

file(GLOB listings ${PROGRAMS}/*.sets)
list(LENGTH listings count)
if(count LESS 4)
  message(FATAL_ERROR "${PROGRAMS}: ${count} listings, not the four programs'")
endif()
foreach(listing ${listings})
  expect_names(${listing} "")
endforeach()

# A comment after a name and inside an indented line, indentation by blanks
# and tabs, blank lines, DOS line ends, and no line end at the close.
file(WRITE ${WORK}/liberties.sets
     "# the sets ; [in order]\n\n  FirstSprites   # id 1\n\tSecond_Sprites\r\n   # none\n\n"
     "Third3Sprites")
expect_names(${WORK}/liberties.sets "FirstSprites\nSecond_Sprites\nThird3Sprites\n")

expect_refused(two_names "FirstSprites\n\n  FirstSprites SecondSprites # two\n"
               "3: 'FirstSprites SecondSprites' is not one set name")
expect_refused(separator "FirstSprites;SecondSprites\n"
               "1: 'FirstSprites;SecondSprites' is not one set name")
expect_refused(digit_first "# LEVEL2\n2Sprites\n" "2: '2Sprites' is not one set name")
file(REMOVE_RECURSE ${WORK})
