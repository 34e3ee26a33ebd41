/*
 * Makes outside text printable and bounded for error messages: unsafe bytes become escapes, and
 * long text is cut.
 */
#include "platform/shown_text.h"

#include <cstdio>

namespace pc {

std::string Shown(std::string_view text, size_t limit) {
  std::string out;
  for (char c : text.substr(0, limit)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E || c == '"' || c == '\\') {
      char hex[5];
      // Five bytes fit the four characters of \xNN plus the terminator.
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace pc
