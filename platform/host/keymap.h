// The keys of the PC keyboard by name, and the set-1 bytes they send.
//
// Shared by the input script (keys named in text) and the window host (keys
// from the host keyboard), so both send the machine the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pc {

struct Key {
  const char* name;
  uint8_t code;  // set-1 make code; the break code adds 80h
  bool grey;     // sent with an E0h prefix (cursor block, right Ctrl/Alt, ...)
};

// The key called `name` (case-insensitive), or null.
const Key* FindKey(std::string_view name);

// The bytes the keyboard sends when the key goes down / comes up.
std::vector<uint8_t> MakeBytes(const Key& key);
std::vector<uint8_t> BreakBytes(const Key& key);

// The bytes that type `c` on a US layout: make and break of its key, inside
// left Shift's make and break for capitals and shifted symbols. Nothing when
// no key types `c`.
std::optional<std::vector<uint8_t>> TypeBytes(char c);

}  // namespace pc
