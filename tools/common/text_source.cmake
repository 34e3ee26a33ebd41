# The comment rule of every text source in assets/, for the build's own
# readers; the tools' readers follow it in C++ (text_source.h, StripComment):
# '#' at the start of a word (at the start of the line or after a blank)
# opens a comment to the end of the line; inside a word or a "quoted string"
# (where \" is a quote) it is a plain character. Blanks are space, tab, CR,
# vertical tab and form feed, so a line may end in CR LF.

string(ASCII 11 12 _qbt_vt_ff)
set(QBT_BLANKS " \t\r${_qbt_vt_ff}")

# qbt_strip_comment(VAR): the line in VAR without its comment.
function(qbt_strip_comment var)
  set(line "${${var}}")
  if(NOT line MATCHES "#")
    return()
  endif()
  if(NOT line MATCHES "\"")
    # The first '#' after a blank, or at the start, ends the line.
    string(REGEX REPLACE "([${QBT_BLANKS}])#.*$" "\\1" line " ${line}")
    string(SUBSTRING "${line}" 1 -1 line)
    set(${var} "${line}" PARENT_SCOPE)
    return()
  endif()
  # Quoted strings: character by character, as the tools read it.
  string(LENGTH "${line}" length)
  set(quoted FALSE)
  set(before "")
  set(i 0)
  while(i LESS length)
    string(SUBSTRING "${line}" ${i} 1 c)
    if(c STREQUAL "\"" AND NOT before STREQUAL "\\")
      if(quoted)
        set(quoted FALSE)
      else()
        set(quoted TRUE)
      endif()
    endif()
    if(c STREQUAL "#" AND NOT quoted AND (i EQUAL 0 OR before MATCHES "^[${QBT_BLANKS}]$"))
      string(SUBSTRING "${line}" 0 ${i} line)
      break()
    endif()
    set(before "${c}")
    math(EXPR i "${i} + 1")
  endwhile()
  set(${var} "${line}" PARENT_SCOPE)
endfunction()

# qbt_source_lines(TEXT OUT_VAR): the lines of TEXT, each without its
# comment, as a list. CMake's list separators in them stand escaped (';' as
# <semicolon>, '[' as <open>, ']' as <close>); qbt_source_unescape puts them
# back.
function(qbt_source_lines text out_var)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # Joined by hand: list(APPEND) would drop an empty first line.
  set(out "")
  foreach(line IN LISTS lines)
    qbt_strip_comment(line)
    string(APPEND out ";${line}")
  endforeach()
  string(SUBSTRING "${out}" 1 -1 out)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# qbt_source_unescape(VAR): the separators qbt_source_lines escaped, back.
function(qbt_source_unescape var)
  set(text "${${var}}")
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
