#include "platform/host/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/host/keymap.h"
#include "platform/shown_text.h"

namespace pc {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next line of `in` without its line end, at most `limit` bytes; false
// at the end of the input. A line ends at LF, CR LF or a lone CR, so a script
// saved with any of the three reads the same. `consumed` counts the bytes
// read, line ends included.
bool ReadLine(std::istream& in, std::string& text, size_t limit, size_t& consumed, bool& too_long) {
  text.clear();
  too_long = false;
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return false;
  constexpr int kEnd = std::char_traits<char>::eof();
  int c = buffer->sbumpc();
  if (c == kEnd) return false;
  for (; c != kEnd && c != '\n' && c != '\r'; c = buffer->sbumpc()) {
    ++consumed;
    if (text.size() == limit) {
      too_long = true;
      return true;
    }
    text.push_back(static_cast<char>(c));
  }
  if (c != kEnd) ++consumed;
  if (c == '\r' && buffer->sgetc() == '\n') {
    buffer->sbumpc();
    ++consumed;
  }
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits off the next blank-separated word of `rest`.
std::string NextWord(std::string_view& rest) {
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  size_t j = i;
  while (j < rest.size() && !IsBlank(rest[j])) ++j;
  std::string word(rest.substr(i, j - i));
  rest.remove_prefix(j);
  return word;
}

bool ParseCount(const std::string& word, uint64_t& value) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// A stick position: a number in -1..1 or one of the two words for the ends.
bool ParsePosition(const std::string& word, const char* minus, const char* plus, double& value) {
  const std::string w = Lower(word);
  if (w == minus)
    value = -1;
  else if (w == plus)
    value = 1;
  else if (w == "centre" || w == "center")
    value = 0;
  else {
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    if (!(in >> value) || !in.eof() || value < -1 || value > 1) return false;
  }
  return true;
}

}  // namespace

std::vector<ScriptEvent> ParseScript(std::istream& in, const std::string& file_name) {
  std::vector<ScriptEvent> events;
  std::string text;
  int line_number = 0;
  uint64_t previous = 0;
  size_t consumed = 0;
  bool too_long = false;
  while (ReadLine(in, text, kMaxScriptLine, consumed, too_long)) {
    ++line_number;
    auto fail = [&](const std::string& what) {
      throw ScriptError(Shown(file_name) + ":" + std::to_string(line_number) + ": " + what);
    };
    if (too_long) fail("line longer than " + std::to_string(kMaxScriptLine) + " bytes");
    if (consumed > kMaxScriptBytes) {
      throw ScriptError(Shown(file_name) + ": longer than " + std::to_string(kMaxScriptBytes) +
                        " bytes; not an input script");
    }
    std::string_view rest(text);
    const std::string when = NextWord(rest);
    if (when.empty() || when[0] == '#') continue;

    ScriptEvent e;
    e.line = line_number;
    uint64_t n = 0;
    const bool relative = when[0] == '+';
    if (!ParseCount(relative ? when.substr(1) : when, n))
      fail("bad retrace count \"" + Shown(when) + "\"");
    e.retrace = relative ? previous + n : n;
    if (e.retrace < previous)
      fail("retrace count " + Shown(when) + " is before the previous event's");
    previous = e.retrace;

    const std::string command = Lower(NextWord(rest));
    if (command == "type") {
      // The text is the rest of the line after one blank.
      if (!rest.empty() && IsBlank(rest[0])) rest.remove_prefix(1);
      if (rest.empty()) fail("type: no text");
      for (char c : rest) {
        auto bytes = TypeBytes(c);
        if (!bytes) fail("type: no key types \"" + Shown(std::string_view(&c, 1)) + "\"");
        e.bytes.insert(e.bytes.end(), bytes->begin(), bytes->end());
      }
      events.push_back(e);
      continue;
    }

    // Everything else: words up to a comment.
    std::vector<std::string> args;
    for (std::string w = NextWord(rest); !w.empty() && w[0] != '#'; w = NextWord(rest))
      args.push_back(w);
    auto want_args = [&](size_t count) {
      if (args.size() != count) {
        fail(Shown(command) + ": expected " + std::to_string(count) + " argument" +
             (count == 1 ? "" : "s") + ", found " + std::to_string(args.size()));
      }
    };
    auto key = [&](const std::string& name) {
      const Key* k = FindKey(name);
      if (k == nullptr) fail("unknown key \"" + Shown(name) + "\"");
      return k;
    };

    if (command == "down" || command == "up" || command == "press") {
      want_args(1);
      const Key* k = key(args[0]);
      e.kind = ScriptEvent::Kind::kKeys;
      e.bytes = command == "up" ? BreakBytes(*k) : MakeBytes(*k);
      events.push_back(e);
      if (command == "press") {
        ScriptEvent release = e;
        release.retrace = e.retrace + 1;
        release.bytes = BreakBytes(*k);
        events.push_back(release);
      }
    } else if (command == "joy") {
      want_args(2);
      e.kind = ScriptEvent::Kind::kJoy;
      if (!ParsePosition(args[0], "left", "right", e.x))
        fail("joy: bad X position \"" + Shown(args[0]) + "\"");
      if (!ParsePosition(args[1], "up", "down", e.y))
        fail("joy: bad Y position \"" + Shown(args[1]) + "\"");
      events.push_back(e);
    } else if (command == "button") {
      want_args(2);
      e.kind = ScriptEvent::Kind::kButton;
      if (args[0] != "1" && args[0] != "2")
        fail("button: expected 1 or 2, found \"" + Shown(args[0]) + "\"");
      e.button = args[0][0] - '1';
      const std::string state = Lower(args[1]);
      if (state != "down" && state != "up")
        fail("button: expected down or up, found \"" + Shown(args[1]) + "\"");
      e.down = state == "down";
      events.push_back(e);
    } else if (command == "gameport") {
      want_args(1);
      e.kind = ScriptEvent::Kind::kGamePort;
      const std::string mode = Lower(args[0]);
      if (mode == "none")
        e.mode = GamePortMode::kNone;
      else if (mode == "empty")
        e.mode = GamePortMode::kEmpty;
      else if (mode == "stick")
        e.mode = GamePortMode::kStick;
      else
        fail("gameport: expected none, empty or stick, found \"" + Shown(args[0]) + "\"");
      events.push_back(e);
    } else if (command == "capture") {
      want_args(1);
      if (e.retrace == 0) fail("capture: no picture before the first retrace");
      e.kind = ScriptEvent::Kind::kCapture;
      e.file = args[0];
      events.push_back(e);
    } else if (command == "quit") {
      want_args(0);
      e.kind = ScriptEvent::Kind::kQuit;
      events.push_back(e);
    } else if (command.empty()) {
      fail("no command after the retrace count");
    } else {
      fail("unknown command \"" + Shown(command) + "\"");
    }
  }
  // A press's release may land after later lines of the same retrace.
  std::stable_sort(events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
    return a.retrace < b.retrace;
  });
  return events;
}

std::vector<ScriptEvent> LoadScript(const std::string& path) {
  // Only a plain file: a directory would read as an empty script, and a
  // device or pipe may never end.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    throw ScriptError(Shown(path) + ": not a regular file; not an input script");
  std::ifstream in(path);
  if (!in) throw ScriptError(Shown(path) + ": cannot open the input script");
  return ParseScript(in, path);
}

}  // namespace pc
