# The engine's layer check, run by the build:
#   cmake -DSOURCE_DIR=<repository> -DTABLE=<engine_layers.cmake> -P check_layers.cmake
# TABLE lists the engine's libraries (LAYERS) and, for each, its files
# (<name>_FILES, relative to SOURCE_DIR) and the libraries it links
# (<name>_DEPENDS). A file may include the headers of its own library and of
# every library it reaches through its dependencies; any other engine header
# is a fault, and so is a header of the virtual PC (platform/, the library
# vpc) in a library that does not reach vpc. The check fails naming each one.
cmake_minimum_required(VERSION 3.20)
include(${TABLE})

foreach(layer ${LAYERS})
  foreach(file ${${layer}_FILES})
    set(owner_${file} ${layer})
  endforeach()
endforeach()

# What each library reaches: its dependencies and theirs.
foreach(layer ${LAYERS})
  set(reach ${${layer}_DEPENDS})
  set(i 0)
  list(LENGTH reach n)
  while(i LESS n)
    list(GET reach ${i} below)
    foreach(next ${${below}_DEPENDS})
      if(NOT next IN_LIST reach)
        list(APPEND reach ${next})
      endif()
    endforeach()
    math(EXPR i "${i} + 1")
    list(LENGTH reach n)
  endwhile()
  set(reach_${layer} ${reach})
endforeach()

set(faults "")
foreach(layer ${LAYERS})
  foreach(file ${${layer}_FILES})
    if(NOT EXISTS ${SOURCE_DIR}/${file})
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${file} includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|platform)/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      if(header MATCHES "^platform/")
        set(owner vpc)
      else()
        set(owner "${owner_${header}}")
      endif()
      if(owner STREQUAL "" OR owner STREQUAL layer OR owner IN_LIST reach_${layer})
        continue()
      endif()
      string(APPEND faults "  ${file} includes ${header} of ${owner}, "
                           "which ${layer} does not depend on\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "An engine library uses a layer it does not depend on "
                      "(engine/CMakeLists.txt lists what each may use):\n${faults}")
endif()
