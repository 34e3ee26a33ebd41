# qbt_read_set_listing(LISTING OUT_VAR): the set names of a program's
# sprite-set listing, in order, by the rule of spritegen's reader
# (set_listing.h): comments as in every text source (text_source.cmake),
# white space around a name is trimmed, blank lines are skipped, one set
# name per line. A line with anything else stops configure with one line
# naming the file and the line.
include(${CMAKE_CURRENT_LIST_DIR}/../common/text_source.cmake)

function(qbt_read_set_listing listing out_var)
  # A set added to the listing changes what configure sets up.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${listing})
  file(READ ${listing} text)
  qbt_source_lines("${text}" lines)
  set(names)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(STRIP "${line}" name)
    if(name STREQUAL "")
      continue()
    endif()
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      qbt_source_unescape(name)
      message(FATAL_ERROR "${listing}:${number}: '${name}' is not one set name")
    endif()
    list(APPEND names ${name})
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()
