/*
 * Turns an input script's text into a Script. ReadLine hands ParseScript one bounded line at a
 * time, NextWord splits it into words, and each command fills one ScriptEvent whose payload goes
 * into the pools key_bytes, positions or files. A press queues its release for the next retrace in
 * a side list that add flushes ahead of the first event due at or after it, so events stay in
 * retrace order. Faults on a line throw ScriptError naming the file and line; the size limit and
 * LoadScript's checks name only the file.
 */
#include "platform/host/script.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/keymap.h"
#include "platform/shown_text.h"

namespace pc {

namespace {

// Only space and tab separate words; other whitespace, such as a form feed, stays part of a word.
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
  // End of input on the first byte means no line at all; end of input met after some bytes returns
  // that last line, which has no line end.
  int c = buffer->sbumpc();
  if (c == kEnd) return false;
  for (; c != kEnd && c != '\n' && c != '\r'; c = buffer->sbumpc()) {
    ++consumed;
    // Checked before each push, so a line of exactly `limit` bytes passes and byte limit+1 sets
    // too_long; the rest of that line stays unread, and the caller throws on it.
    if (text.size() == limit) {
      too_long = true;
      return true;
    }
    text.push_back(static_cast<char>(c));
  }
  // The line end counts toward `consumed` too, except at end of input, where there is none.
  if (c != kEnd) ++consumed;
  // sgetc peeks without taking the byte: a CR followed by LF is one line end, so the LF must not
  // read as an empty next line.
  if (c == '\r' && buffer->sgetc() == '\n') {
    buffer->sbumpc();
    ++consumed;
  }
  return true;
}

// The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits off the next blank-separated word of `rest`.
std::string NextWord(std::string_view& rest) {
  // Blanks after the word stay in `rest`, which "type" relies on when it drops one blank. A `rest`
  // of only blanks gives an empty word and leaves `rest` empty.
  size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  size_t j = i;
  while (j < rest.size() && !IsBlank(rest[j])) ++j;
  std::string word(rest.substr(i, j - i));
  rest.remove_prefix(j);
  return word;
}

// from_chars takes no sign for an unsigned type, and a trailing byte or a value past uint64_t
// fails, so "+5" reaches here as "5" while "++5" is refused.
bool ParseCount(const std::string& word, uint64_t& value) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// A stick position: a number in -1..1 or one of the two words for the ends.
bool ParsePosition(const std::string& word, const char* minus, const char* plus, double& value) {
  // The words match in any case. A number is read with the classic locale, so '.' is its decimal
  // point; it must fill the whole word and lie in -1..1, so "0.5" passes and "1.5" or "0.5x" fail.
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

Script ParseScript(std::istream& in, const std::string& file_name) {
  Script script;
  // The releases of presses, due at the retrace after their press: each goes
  // in before the first later line of its retrace or after. Lines come in
  // retrace order, so the releases still waiting all fall due at once.
  std::vector<ScriptEvent> releases;
  // Only front is tested because every waiting release shares one retrace. For "10 press A", "10
  // down B", "11 up C" the events come out make A, make B, break A, break C.
  auto add = [&](const ScriptEvent& e) {
    if (!releases.empty() && releases.front().retrace <= e.retrace) {
      script.events.insert(script.events.end(), releases.begin(), releases.end());
      releases.clear();
    }
    script.events.push_back(e);
  };
  // Events keep an offset and a count rather than pointers into key_bytes, so the pool may
  // reallocate as it grows.
  auto keys = [&](ScriptEvent& e, const std::vector<uint8_t>& bytes) {
    e.kind = ScriptEvent::Kind::kKeys;
    e.at = static_cast<uint32_t>(script.key_bytes.size());
    e.count = static_cast<uint16_t>(bytes.size());
    script.key_bytes.insert(script.key_bytes.end(), bytes.begin(), bytes.end());
  };
  std::string text;
  int line_number = 0;
  // The last event's retrace: the base of "+N" counts and the floor that later counts may not go
  // below.
  uint64_t previous = 0;
  // Bytes read over all lines so far, line ends included.
  size_t consumed = 0;
  bool too_long = false;
  while (ReadLine(in, text, kMaxScriptLine, consumed, too_long)) {
    ++line_number;
    // Built afresh for each line so its message carries the current line number; it always throws.
    auto fail = [&](const std::string& what) {
      throw ScriptError(Shown(file_name) + ":" + std::to_string(line_number) + ": " + what);
    };
    if (too_long) fail("line longer than " + std::to_string(kMaxScriptLine) + " bytes");
    // Checked only once a whole line is in, so input may run past the limit by up to one line
    // before it is refused.
    if (consumed > kMaxScriptBytes) {
      throw ScriptError(Shown(file_name) + ": longer than " + std::to_string(kMaxScriptBytes) +
                        " bytes; not an input script");
    }
    std::string_view rest(text);
    const std::string when = NextWord(rest);
    // Blank lines and comment lines still count in line_number, so messages point at the right
    // line.
    if (when.empty() || when[0] == '#') continue;

    ScriptEvent e;
    uint64_t n = 0;
    const bool relative = when[0] == '+';
    if (!ParseCount(relative ? when.substr(1) : when, n))
      fail("bad retrace count \"" + Shown(when) + "\"");
    // After an event at 120, "+5" gives 125. A count equal to `previous` is allowed, so several
    // lines may share a retrace; a relative count that wraps past uint64_t lands below `previous`
    // and is refused.
    e.retrace = relative ? previous + n : n;
    if (e.retrace < previous)
      fail("retrace count " + Shown(when) + " is before the previous event's");
    previous = e.retrace;

    const std::string command = Lower(NextWord(rest));
    if (command == "type") {
      // The text is the rest of the line after one blank.
      if (!rest.empty() && IsBlank(rest[0])) rest.remove_prefix(1);
      if (rest.empty()) fail("type: no text");
      std::vector<uint8_t> typed;
      // Further blanks and any '#' belong to the text. All of the line's characters make one kKeys
      // event, in order.
      for (char c : rest) {
        auto bytes = TypeBytes(c);
        if (!bytes) fail("type: no key types \"" + Shown(std::string_view(&c, 1)) + "\"");
        typed.insert(typed.end(), bytes->begin(), bytes->end());
      }
      keys(e, typed);
      add(e);
      continue;
    }

    // Everything else: words up to a comment.
    std::vector<std::string> args;
    // A '#' ends the arguments only at the start of a word, so in "down A#x" the key name is
    // "A#x".
    for (std::string w = NextWord(rest); !w.empty() && w[0] != '#'; w = NextWord(rest))
      args.push_back(w);
    // Extra words are refused just as missing ones are.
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
      keys(e, command == "up" ? BreakBytes(*k) : MakeBytes(*k));
      add(e);
      if (command == "press") {
        ScriptEvent release;
        // The release waits in `releases` instead of going through add, so later lines of this
        // same retrace still come before it.
        release.retrace = e.retrace + 1;
        keys(release, BreakBytes(*k));
        releases.push_back(release);
      }
    } else if (command == "joy") {
      want_args(2);
      e.kind = ScriptEvent::Kind::kJoy;
      std::array<double, 2> position{};
      if (!ParsePosition(args[0], "left", "right", position[0]))
        fail("joy: bad X position \"" + Shown(args[0]) + "\"");
      if (!ParsePosition(args[1], "up", "down", position[1]))
        fail("joy: bad Y position \"" + Shown(args[1]) + "\"");
      e.at = static_cast<uint32_t>(script.positions.size());
      script.positions.push_back(position);
      add(e);
    } else if (command == "button") {
      want_args(2);
      e.kind = ScriptEvent::Kind::kButton;
      // Only the exact words "1" and "2" pass, so "01" fails; subtracting '1' gives button 0 or 1.
      if (args[0] != "1" && args[0] != "2")
        fail("button: expected 1 or 2, found \"" + Shown(args[0]) + "\"");
      e.at = static_cast<uint32_t>(args[0][0] - '1');
      const std::string state = Lower(args[1]);
      if (state != "down" && state != "up")
        fail("button: expected down or up, found \"" + Shown(args[1]) + "\"");
      e.down = state == "down";
      add(e);
    } else if (command == "gameport") {
      want_args(1);
      e.kind = ScriptEvent::Kind::kGamePort;
      const std::string mode = Lower(args[0]);
      GamePortMode m = GamePortMode::kEmpty;
      if (mode == "none")
        m = GamePortMode::kNone;
      else if (mode == "empty")
        m = GamePortMode::kEmpty;
      else if (mode == "stick")
        m = GamePortMode::kStick;
      else
        fail("gameport: expected none, empty or stick, found \"" + Shown(args[0]) + "\"");
      e.at = static_cast<uint32_t>(m);
      add(e);
    } else if (command == "capture") {
      want_args(1);
      // At count 0 no picture has ended yet, so there is nothing to capture.
      if (e.retrace == 0) fail("capture: no picture before the first retrace");
      e.kind = ScriptEvent::Kind::kCapture;
      e.at = static_cast<uint32_t>(script.files.size());
      script.files.push_back(args[0]);
      add(e);
    } else if (command == "quit") {
      want_args(0);
      e.kind = ScriptEvent::Kind::kQuit;
      add(e);
    } else if (command.empty()) {
      fail("no command after the retrace count");
    } else {
      fail("unknown command \"" + Shown(command) + "\"");
    }
  }
  // Releases still waiting when the input ends go last, after every event of the final retrace.
  script.events.insert(script.events.end(), releases.begin(), releases.end());
  return script;
}

Script LoadScript(const std::string& path) {
  auto cannot_open = [&](int error) {
    return ScriptError(Shown(path) + ": cannot open the input script: " + std::strerror(error));
  };
  // Only a plain file: a directory would read as an empty script, and a
  // device or pipe may never end.
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (stat(path.c_str(), &st) != 0) throw cannot_open(errno);
  if (!S_ISREG(st.st_mode))
    throw ScriptError(Shown(path) + ": not a regular file; not an input script");
  // Cleared so that the message after a failed open does not carry an errno left by an earlier
  // call.
  errno = 0;
  std::ifstream in(path);
  if (!in) throw cannot_open(errno);
  return ParseScript(in, path);
}

}  // namespace pc
