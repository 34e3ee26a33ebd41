// The headless host's input script.
//
// A plain text file, one event per line (lines end in LF, CR LF or CR);
// blank lines and lines that start with '#' are skipped, and a '#' after a
// blank starts a comment (except in "type", which takes the rest of the
// line). Each line starts with the retrace count at which it happens:
// absolute, or "+N" after the previous event. Counts never go back. Count 0
// is before the first retrace.
//
//   120 down Left           key made            120 up Left     key broken
//   +5 press Esc            made now, broken at the next retrace
//   +5 type Hello, World!   each character made and broken (Shift for capitals)
//   200 joy left centre     stick position, X then Y (-1..1 or words)
//   200 button 1 down       stick button 1 or 2
//   200 gameport stick      none | empty | stick
//   300 capture shot.png    the picture that ended at this retrace
//   400 quit                switches the machine off
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gameport.h"

namespace pc {

// One event, small: a long script of short lines takes a small multiple of
// its size. What an event carries beyond its kind lies in the script's pools.
struct ScriptEvent {
  enum class Kind : uint8_t { kKeys, kJoy, kButton, kGamePort, kCapture, kQuit };
  uint64_t retrace = 0;
  // kKeys: the first of its bytes in Script::key_bytes; kJoy: its position in
  // Script::positions; kCapture: its file in Script::files; kButton: the
  // button (0 or 1); kGamePort: the GamePortMode.
  uint32_t at = 0;
  uint16_t count = 0;  // kKeys: how many bytes
  Kind kind = Kind::kKeys;
  bool down = false;  // kButton
};
static_assert(sizeof(ScriptEvent) == 16);

struct Script {
  std::vector<ScriptEvent> events;  // in the order they happen (line order within one retrace)
  std::vector<uint8_t> key_bytes;   // kKeys: set-1 bytes, in order, event after event
  std::vector<std::array<double, 2>> positions;  // kJoy: X and Y
  std::vector<std::string> files;                // kCapture

  std::span<const uint8_t> Keys(const ScriptEvent& e) const { return {key_bytes.data() + e.at, e.count}; }
};

// Limits that keep a wrong file (a device, a binary) from filling memory.
inline constexpr size_t kMaxScriptLine = 4096;       // bytes per line
inline constexpr size_t kMaxScriptBytes = 16 << 20;  // bytes per script

// "FILE:LINE: what is wrong"; text quoted from the line shows bytes that are
// not printable ASCII as \xNN.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The events of a script. `file_name` names the script in error messages.
Script ParseScript(std::istream& in, const std::string& file_name);

// Reads and parses the script file at `path`, which must be a regular file.
Script LoadScript(const std::string& path);

}  // namespace pc
