# qbt_manifest_programs(MANIFEST OUT_VAR): the programs that a sprite set's
# manifest has lines of their own for ("for P ..."), by the rule of
# spritegen's reader (sprite_manifest.h, `spritegen programs`): comments as
# in every text source (text_source.cmake), words split at blanks, and a line
# whose first word is `for` names the program of its second.
include(${CMAKE_CURRENT_LIST_DIR}/../common/text_source.cmake)

function(qbt_manifest_programs manifest out_var)
  # A line added for a program moves the set's unit for it.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(READ ${manifest} text)
  # Only a line that begins with the word `for` can name a program.
  set(programs)
  if(text MATCHES "(^|\n)[${QBT_BLANKS}]*for[${QBT_BLANKS}]")
    qbt_source_lines("${text}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^[${QBT_BLANKS}]*for[${QBT_BLANKS}]+([^${QBT_BLANKS}]+)")
        set(program "${CMAKE_MATCH_1}")
        qbt_source_unescape(program)
        list(APPEND programs "${program}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES programs)
    list(SORT programs)
  endif()
  set(${out_var} ${programs} PARENT_SCOPE)
endfunction()
