// Text from outside (a setting's value, a file name, a script line) as an
// error message may show it.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// `text` with every byte that is not printable ASCII, and the quote and the
// backslash, written as \xNN: a stray control byte never reaches the
// terminal, and quoted text stays unambiguous.
std::string Shown(std::string_view text);

}  // namespace pc
