// Text from outside (a setting's value, a file name, a script line) as an
// error message may show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// Past this many bytes a text is cut: a long file name still shows whole.
inline constexpr size_t kShownBytes = 256;
// A setting's value in the line that refuses it.
inline constexpr size_t kShownSettingBytes = 60;

// `text` with every byte that is not printable ASCII, and the quote and the
// backslash, written as \xNN: a stray control byte never reaches the
// terminal, and quoted text stays unambiguous. A text longer than `limit`
// bytes shows its first `limit` bytes and then "...".
std::string Shown(std::string_view text, size_t limit = kShownBytes);

}  // namespace pc
