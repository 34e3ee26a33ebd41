# The engine's layer check on a small tree of its own: a header reached
# through a dependency's dependency is fine, one of a library above is named,
# and so is the virtual PC's in a library that does not depend on it.
#   cmake -DCHECK=<engine/check_layers.cmake> -DWORK=<directory> -P layers_test.cmake
# The files go to WORK.<random>, removed when the test passes.
cmake_minimum_required(VERSION 3.20)
string(RANDOM LENGTH 8 run)
set(WORK ${WORK}.${run})  # a run of its own
file(WRITE ${WORK}/engine/core/base.h "#pragma once\n")
file(WRITE ${WORK}/engine/map/map.h "#pragma once\n#include \"engine/core/base.h\"\n")
file(WRITE ${WORK}/engine/actors/actor.h "#pragma once\n")
file(WRITE ${WORK}/table.cmake "
list(APPEND LAYERS core map placement sprites actors)
set(core_FILES engine/core/base.h)
set(core_DEPENDS vpc)
set(map_DEPENDS core)
set(map_FILES engine/map/map.h engine/map/map.cpp)
set(placement_FILES engine/sprites/placement.cpp)
set(sprites_DEPENDS map)
set(sprites_FILES engine/sprites/sprites.cpp)
set(actors_DEPENDS sprites)
set(actors_FILES engine/actors/actor.h)
")

function(run_check expect_ok expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK} -DTABLE=${WORK}/table.cmake
                          -P ${CHECK}
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(expect_ok AND NOT status EQUAL 0)
    message(FATAL_ERROR "a sound tree was refused:\n${err}")
  endif()
  if(NOT expect_ok AND status EQUAL 0)
    message(FATAL_ERROR "a header of a higher layer went through")
  endif()
  if(NOT err MATCHES "${expected}")
    message(FATAL_ERROR "expected '${expected}' in:\n${err}")
  endif()
endfunction()

# sprites reaches core through map, and the virtual PC through core.
file(WRITE ${WORK}/engine/sprites/sprites.cpp
     "#include \"engine/core/base.h\"\n#include \"platform/pc.h\"\n")
file(WRITE ${WORK}/engine/map/map.cpp "#include \"engine/map/map.h\"\n")
run_check(TRUE "")

# map may not use actors, and a second fault is named too.
file(WRITE ${WORK}/engine/map/map.cpp
     "#include \"engine/map/map.h\"\n  #  include \"engine/actors/actor.h\"  // spawns\n")
file(APPEND ${WORK}/engine/sprites/sprites.cpp "#include \"engine/actors/actor.h\"\n")
run_check(FALSE "engine/map/map.cpp includes engine/actors/actor.h of actors, which map does not depend on.*engine/sprites/sprites.cpp includes engine/actors/actor.h of actors, which sprites")

# placement depends on nothing, not even the virtual PC.
file(WRITE ${WORK}/engine/map/map.cpp "#include \"engine/map/map.h\"\n")
file(WRITE ${WORK}/engine/sprites/sprites.cpp "#include \"engine/core/base.h\"\n")
file(WRITE ${WORK}/engine/sprites/placement.cpp "#include <vector>\n#include \"platform/pc.h\"\n")
run_check(FALSE "engine/sprites/placement.cpp includes platform/pc.h of vpc, which placement does not depend on")
file(REMOVE_RECURSE ${WORK})
