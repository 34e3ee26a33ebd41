# spritegen's readers of the sprite sources and the build's own agree: the
# set listings (`spritegen sets`, tools/spritegen/set_listing.cmake) and the
# programs a manifest has lines of their own for (`spritegen programs`,
# tools/spritegen/sprite_manifest.cmake), on every listing in
# assets/programs and manifest in assets/sprites, on awkward ones (tabs, CR
# LF line ends, comments, indented lines, '#' inside a word), and on
# listings that both refuse with the same message.
#   cmake -DSPRITEGEN=<spritegen> -DPROGRAMS=<assets/programs>
#         -DSPRITES=<assets/sprites> -DWORK=<directory> -P source_readers_test.cmake
# The files go to WORK.<random>, removed when the test passes. Run with
# -DREAD=<listing> instead, it prints what the build's listing reader reads.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../tools/spritegen/set_listing.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../tools/spritegen/sprite_manifest.cmake)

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

# Both listing readers on `listing`: their names, one a line, or their
# messages. The build's runs in a CMake of its own, which a refusal stops.
function(read_both listing)
  execute_process(COMMAND ${SPRITEGEN} sets ${listing}
                  RESULT_VARIABLE tool_status OUTPUT_VARIABLE tool_names ERROR_VARIABLE tool_error)
  execute_process(COMMAND ${CMAKE_COMMAND} -DREAD=${listing} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
                  RESULT_VARIABLE build_status ERROR_VARIABLE build_output)
  foreach(part tool_status tool_names tool_error build_status build_output)
    set(${part} "${${part}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Fails unless spritegen's reading of `what` (`tool`) is the build's
# (`build`) and, where `expected` is not "", `expected`.
function(expect_agreement what tool build expected)
  if(NOT tool STREQUAL build)
    message(FATAL_ERROR "${what}: spritegen reads\n${tool}the build reads\n${build}")
  endif()
  if(NOT expected STREQUAL "" AND NOT tool STREQUAL expected)
    message(FATAL_ERROR "${what}: read as\n${tool}not as\n${expected}")
  endif()
endfunction()

# Both read `listing` as the names `expected` ("" to take spritegen's word).
function(expect_names listing expected)
  read_both(${listing})
  if(NOT tool_status EQUAL 0 OR NOT build_status EQUAL 0)
    message(FATAL_ERROR "${listing} was refused:\n${tool_error}${build_output}")
  endif()
  expect_agreement(${listing} "${tool_names}" "${build_output}" "${expected}")
endfunction()

# Both find in each of `manifests` the programs of `expected` (a line per
# manifest: its path, a colon and its programs; "" to take spritegen's word).
# The build's reader, which refuses nothing, runs here.
function(expect_programs manifests expected)
  execute_process(COMMAND ${SPRITEGEN} programs ${manifests}
                  RESULT_VARIABLE status OUTPUT_VARIABLE tool ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "spritegen refused a manifest:\n${error}")
  endif()
  set(build "")
  foreach(manifest IN LISTS manifests)
    qbt_manifest_programs(${manifest} programs)
    string(APPEND build "${manifest}:")
    foreach(program IN LISTS programs)
      string(APPEND build " ${program}")
    endforeach()
    string(APPEND build "\n")
  endforeach()
  expect_agreement("the manifests' programs" "${tool}" "${build}" "${expected}")
endfunction()

# Both refuse the listing `text` with the message `expected` (the file's
# name in front).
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

# ---- Set listings.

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
# A '#' inside a word or a quoted string opens no comment.
expect_refused(sharp_in_a_word "FirstSprites\n\tSecond#Sprites\r\n"
               "2: 'Second#Sprites' is not one set name")
expect_refused(sharp_in_quotes "FirstSprites\n\"Second #Sprites\" # quoted\n"
               "2: '\"Second #Sprites\"' is not one set name")

# ---- The programs a manifest has lines for.

file(GLOB manifests ${SPRITES}/*.txt)
list(LENGTH manifests count)
if(count LESS 90)
  message(FATAL_ERROR "${SPRITES}: ${count} manifests, not every set's")
endif()
expect_programs("${manifests}" "")

# name; manifest text; the programs both must find.
string(ASCII 12 form_feed)
set(cases
    "tab_before_for" "name A\n\tfor level1 hotspot 3 10\n" " level1"
    "crlf" "name A\r\nfor level8 box all 0 0 14 11\r\nframes 1\r\n" " level8"
    "blanks_between_words" "  for \t level6\tbox all 0 0 1 1\n" " level6"
    "form_feed_before_for" "${form_feed}for level2 frames 2\n" " level2"
    "comment_after" "for level2 hotspot 1 1 # for level8\n" " level2"
    "commented_out" "# for level1 hotspot 3 10\n \t#for level2 frames 1\n" ""
    "for_with_nothing_after" "for\nfor # level1\n" ""
    "for_inside_a_word" "format level1\nforlevel2 frames 1\nname for level6\n" ""
    "sharp_inside_a_word" "for level1#b frames 1\nname#x\n" " level1#b"
    "two_programs" "for level8 frames 1\n  for level1 frames 2\nfor level8 frames 3\n"
    " level1 level8")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
set(awkward)
set(expected "")
foreach(i RANGE 0 ${last} 3)
  math(EXPR t "${i} + 1")
  math(EXPR e "${i} + 2")
  list(GET cases ${i} name)
  list(GET cases ${t} text)
  list(GET cases ${e} programs)
  file(WRITE ${WORK}/${name}.txt "${text}")
  list(APPEND awkward ${WORK}/${name}.txt)
  string(APPEND expected "${WORK}/${name}.txt:${programs}\n")
endforeach()
expect_programs("${awkward}" "${expected}")
file(REMOVE_RECURSE ${WORK})
