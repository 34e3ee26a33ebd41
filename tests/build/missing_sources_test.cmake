# Configure stops with a line naming the file when a source the build reads
# is missing, and when a set listing has no level program, on a copy of the
# source tree: the whole copy configures first, then each case takes one file
# away (or adds one) and configures again.
#   cmake -DSOURCE=<repository> -DGENERATOR=<generator> -DCC=<C compiler>
#         -DCXX=<C++ compiler> -DWORK=<directory> -P missing_sources_test.cmake
# The copy goes to WORK.<random>, removed when the test passes.
cmake_minimum_required(VERSION 3.20)
string(RANDOM LENGTH 8 run)
set(WORK ${WORK}.${run})  # a run of its own
set(copy ${WORK}/src)

# The tree without git's files and build directories.
file(GLOB entries LIST_DIRECTORIES true ${SOURCE}/*)
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  if(name MATCHES "^\\." OR EXISTS ${entry}/CMakeCache.txt)
    continue()
  endif()
  file(COPY ${entry} DESTINATION ${copy})
endforeach()

# Configures the copy; `status` and `output` go to the caller.
function(configure)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${copy} -B ${WORK}/build -G ${GENERATOR}
                          -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
                          -DQBT_BUILD_TESTS=OFF -DQBT_BUILD_BENCHMARKS=OFF
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

configure()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the whole tree does not configure:\n${output}")
endif()

# Each case: the file taken away (or, with a second file, copied from it)
# and the message that must follow the file's name.
set(cases
    "assets/sound/hupe.txt|: missing source"
    "assets/music/town.score|: missing source"
    "assets/pictures/icons.png|: missing source"
    "assets/font/cp437_8x8.txt|: missing source"
    "assets/programs/level6.sets|: missing source"
    "assets/programs/level3.sets|: no level program of that name|assets/programs/level2.sets")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 expected)
  set(path ${copy}/${file})
  list(LENGTH case parts)
  if(parts GREATER 2)
    list(GET case 2 from)
    configure_file(${copy}/${from} ${path} COPYONLY)
  else()
    file(RENAME ${path} ${path}.away)
  endif()
  configure()
  if(parts GREATER 2)
    file(REMOVE ${path})
  else()
    file(RENAME ${path}.away ${path})
  endif()
  # CMake wraps a long message over lines: compare the words.
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  string(FIND "${output}" "${path}${expected}" at)
  if(status EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "${file}: configure did not stop with '${path}${expected}':\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
