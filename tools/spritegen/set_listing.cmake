# qbt_read_set_listing(LISTING OUT_VAR): the set names of a program's
# sprite-set listing, in order, by the rule of spritegen's reader
# (set_listing.h): '#' starts a comment anywhere on a line, white space
# around a name is trimmed, blank lines are skipped, one set name per line.
# A line with anything else stops configure with one line naming the file
# and the line.
function(qbt_read_set_listing listing out_var)
  # A set added to the listing changes what configure sets up.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listing})
  file(READ ${listing} text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  # List separators of CMake's own are kept out of the split and put back
  # for the message.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(names)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" name)
    if(name STREQUAL "")
      continue()
    endif()
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      string(REPLACE "<semicolon>" ";" name "${name}")
      string(REPLACE "<open>" "[" name "${name}")
      string(REPLACE "<close>" "]" name "${name}")
      message(FATAL_ERROR "${listing}:${number}: '${name}' is not one set name")
    endif()
    list(APPEND names ${name})
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()
