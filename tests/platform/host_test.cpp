// The headless host's pieces: the input script, the key tables, captures,
// the dump and the virtual-time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dump_values.h"
#include "platform/host/headless_host.h"
#include "platform/host/keymap.h"
#include "platform/host/script.h"
#include "platform/host/wav_file.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/shown_text.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_directory.h"

namespace pc::test {
namespace {

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (uint8_t b : bytes) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%s%02X", out.empty() ? "" : " ", b);
    out += buf;
  }
  return out;
}

// One line per event: "RETRACE what ...", joined with '|'.
std::string Describe(const Script& script) {
  std::string out;
  for (const ScriptEvent& e : script.events) {
    std::ostringstream s;
    s << e.retrace << ' ';
    switch (e.kind) {
      case ScriptEvent::Kind::kKeys: {
        const std::span<const uint8_t> keys = script.Keys(e);
        s << "keys " << Hex(std::vector<uint8_t>(keys.begin(), keys.end()));
        break;
      }
      case ScriptEvent::Kind::kJoy:
        s << "joy " << script.positions[e.at][0] << ' ' << script.positions[e.at][1];
        break;
      case ScriptEvent::Kind::kButton:
        s << "button " << e.at << (e.down ? " down" : " up");
        break;
      case ScriptEvent::Kind::kGamePort:
        s << "gameport " << e.at;
        break;
      case ScriptEvent::Kind::kCapture:
        s << "capture " << script.files[e.at];
        break;
      case ScriptEvent::Kind::kQuit:
        s << "quit";
        break;
    }
    out += (out.empty() ? "" : "|") + s.str();
  }
  return out;
}

Script Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseScript(in, "test.script");
}

TEST(ScriptTest, LinesBecomeEvents) {
  struct Case {
    const char* name;
    const char* script;
    const char* events;
  };
  const Case cases[] = {
      {"grey key with prefix", "12 down Left", "12 keys E0 4B"},
      {"break code, any case", "5 up esc", "5 keys 81"},
      {"keypad key without prefix", "1 down KP8\n1 down Up", "1 keys 48|1 keys E0 48"},
      {"press breaks at the next retrace, before later lines", "10 press A\n11 down B",
       "10 keys 1E|11 keys 9E|11 keys 30"},
      {"press breaks after the later lines of its own retrace",
       "10 press A\n10 press B\n10 down C\n+1 quit\n+1 quit",
       "10 keys 1E|10 keys 30|10 keys 2E|11 keys 9E|11 keys B0|11 quit|12 quit"},
      {"press on the last line", "3 press A", "3 keys 1E|4 keys 9E"},
      {"relative counts", "10 down A\n+5 up A\n+0 quit", "10 keys 1E|15 keys 9E|15 quit"},
      {"comments and blank lines", "# start\n\n   \n  20 quit  # bye", "20 quit"},
      {"type with Shift for capitals and symbols", "1 type Hi!",
       "1 keys 2A 23 A3 AA 17 97 2A 02 82 AA"},
      {"type keeps blanks and #", "1 type a #", "1 keys 1E 9E 39 B9 2A 04 84 AA"},
      {"stick words and numbers", "3 joy left down\n3 joy 0.5 -0.25\n3 JOY centre center",
       "3 joy -1 1|3 joy 0.5 -0.25|3 joy 0 0"},
      {"buttons count from 1", "4 button 2 down\n5 button 1 UP", "4 button 1 down|5 button 0 up"},
      {"game port modes", "0 gameport none\n0 gameport empty\n0 gameport Stick",
       "0 gameport 0|0 gameport 1|0 gameport 2"},
      {"capture", "7 capture shots/a.png", "7 capture shots/a.png"},
      {"carriage returns", "9 quit\r\n", "9 quit"},
      {"carriage returns alone end lines too", "# saved on an old machine\r10 down A\r+5 up A\r",
       "10 keys 1E|15 keys 9E"},
      {"line ends of all three kinds", "1 down A\r\n# note\r2 up A\n\r\n3 quit",
       "1 keys 1E|2 keys 9E|3 quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(Parse(c.script)), c.events);
  }
}

TEST(ScriptTest, MalformedLinesNameFileAndLine) {
  struct Case {
    std::string script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"10 jump", 1, "unknown command"},
      {"x down A", 1, "bad retrace count"},
      {"+-1 quit", 1, "bad retrace count"},
      {"12", 1, "no command"},
      {"# fine\n10 down", 2, "expected 1 argument"},
      {"# fine\r10 down", 2, "expected 1 argument"},
      {"1 quit\r\n# fine\r3 jump", 3, "unknown command"},
      {"1 quit now", 1, "expected 0 arguments"},
      {"1 quit\n2 down Foo", 2, "unknown key \"Foo\""},
      {"10 quit\n5 quit", 2, "before the previous"},
      {"1 joy 2 0", 1, "bad X position"},
      {"1 joy left sideways", 1, "bad Y position"},
      {"1 button 3 down", 1, "expected 1 or 2"},
      {"1 button 1 sideways", 1, "expected down or up"},
      {"1 gameport usb", 1, "expected none, empty or stick"},
      {"0 capture a.png", 1, "no picture before the first retrace"},
      {"1 type", 1, "no text"},
      {"1 quit\n2 type caf\xC3\xA9", 2, "no key types \"\\xC3\""},
      {"1 down \x1B[2J\x07", 1, "unknown key \"\\x1B[2J\\x07\""},
      {"1 \x9B\"quit\\", 1, "unknown command \"\\x9B\\x22quit\\x5C\""},
      {"1 quit\n2 capture " + std::string(kMaxScriptLine, 'a'), 2, "line longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      Parse(c.script);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("test.script:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// A file that is no script must not fill memory or pass as an empty script.
TEST(ScriptTest, WhatIsNoScriptIsRefused) {
  struct Case {
    const char* name;
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {"a directory", ".", ".: not a regular file"},
      {"an empty device", "/dev/null", "/dev/null: not a regular file"},
      {"an endless device", "/dev/zero", "/dev/zero: not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      LoadScript(c.path);
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // Short lines without end.
  std::string endless;
  for (size_t size = 0; size <= kMaxScriptBytes; size += 2) endless += "#\n";
  EXPECT_THROW(Parse(endless), ScriptError);
}

// While it lives, files are opened as by a user who is not root (root
// reads any file), with its other rights unchanged.
class AsOtherUser {
 public:
  AsOtherUser() : root_(geteuid() == 0) {
    if (root_) setfsuid(kNobody);
  }
  ~AsOtherUser() {
    if (root_) setfsuid(0);
  }
  AsOtherUser(const AsOtherUser&) = delete;
  AsOtherUser& operator=(const AsOtherUser&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool root_;
};

// While it lives, this process can open no more files.
class NoFileHandles {
 public:
  NoFileHandles() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowest_free = open("/dev/null", O_RDONLY);
    close(lowest_free);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(lowest_free);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  ~NoFileHandles() { setrlimit(RLIMIT_NOFILE, &saved_); }
  NoFileHandles(const NoFileHandles&) = delete;
  NoFileHandles& operator=(const NoFileHandles&) = delete;

 private:
  rlimit saved_{};
};

// A script that cannot be opened is named, with the reason.
TEST(ScriptTest, OpenErrorsNameTheReason) {
  qbt::test::ScratchDirectory dir;
  std::ofstream(dir / "locked.script") << "1 quit\n";
  std::ofstream(dir / "run.script") << "1 quit\n";
  chmod((dir / "locked.script").c_str(), 0);
  chmod(dir.path().c_str(), 0711);  // passable for anyone, so that the open itself fails
  enum class Limit { kNone, kOtherUser, kNoFileHandles };
  struct Case {
    const char* name;
    std::string path;
    Limit limit;
    int error;
  };
  const Case cases[] = {
      {"missing", "/nonexistent/dir/run.script", Limit::kNone, ENOENT},
      {"unreadable", dir / "locked.script", Limit::kOtherUser, EACCES},
      {"no file handle left", dir / "run.script", Limit::kNoFileHandles, EMFILE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string what = "no error";
    {
      std::optional<AsOtherUser> other_user;
      std::optional<NoFileHandles> no_file_handles;
      if (c.limit == Limit::kOtherUser) other_user.emplace();
      if (c.limit == Limit::kNoFileHandles) no_file_handles.emplace();
      try {
        LoadScript(c.path);
      } catch (const ScriptError& e) {
        what = e.what();
      }
    }
    EXPECT_EQ(what, c.path + ": cannot open the input script: " + std::strerror(c.error));
  }
}

TEST(KeymapTest, NamesGiveSet1Bytes) {
  struct Case {
    const char* name;
    const char* make;
    const char* brk;
  };
  const Case cases[] = {
      {"Esc", "01", "81"},
      {"eSC", "01", "81"},
      {"1", "02", "82"},
      {"0", "0B", "8B"},
      {"Q", "10", "90"},
      {"z", "2C", "AC"},
      {"Enter", "1C", "9C"},
      {"LCtrl", "1D", "9D"},
      {"LShift", "2A", "AA"},
      {"RShift", "36", "B6"},
      {"LAlt", "38", "B8"},
      {"Space", "39", "B9"},
      {"Backquote", "29", "A9"},
      {"Backslash", "2B", "AB"},
      {"F10", "44", "C4"},
      {"F11", "57", "D7"},
      {"F12", "58", "D8"},
      {"NumLock", "45", "C5"},
      {"KP7", "47", "C7"},
      {"KP0", "52", "D2"},
      {"Home", "E0 47", "E0 C7"},
      {"Up", "E0 48", "E0 C8"},
      {"PgUp", "E0 49", "E0 C9"},
      {"Left", "E0 4B", "E0 CB"},
      {"Right", "E0 4D", "E0 CD"},
      {"End", "E0 4F", "E0 CF"},
      {"Down", "E0 50", "E0 D0"},
      {"PgDn", "E0 51", "E0 D1"},
      {"Insert", "E0 52", "E0 D2"},
      {"Delete", "E0 53", "E0 D3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Key* key = FindKey(c.name);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Hex(MakeBytes(*key)), c.make);
    EXPECT_EQ(Hex(BreakBytes(*key)), c.brk);
  }
  EXPECT_EQ(FindKey("Fn"), nullptr);
  EXPECT_EQ(FindKey(""), nullptr);
}

TEST(KeymapTest, TextTypesWithShift) {
  struct Case {
    char c;
    const char* bytes;
  };
  const Case cases[] = {
      {'a', "1E 9E"},       {'A', "2A 1E 9E AA"}, {'0', "0B 8B"},
      {')', "2A 0B 8B AA"}, {'?', "2A 35 B5 AA"}, {'/', "35 B5"},
      {' ', "39 B9"},       {'"', "2A 28 A8 AA"}, {'~', "2A 29 A9 AA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.c));
    auto bytes = TypeBytes(c.c);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(Hex(*bytes), c.bytes);
  }
  EXPECT_FALSE(TypeBytes('\n').has_value());
  EXPECT_FALSE(TypeBytes('\x80').has_value());
}

// A headless host on a machine with a private state (or the state file
// `state_path`); the host lets go of the machine before the machine goes.
struct Rig {
  explicit Rig(HeadlessOptions options, const std::string& state_path = "")
      : host(WithState(std::move(options), state_path)), machine(Options(host, state_path)) {}
  static HeadlessOptions WithState(HeadlessOptions options, const std::string& state_path) {
    options.state_path = state_path;
    return options;
  }
  ~Rig() { host.Detach(); }
  static MachineOptions Options(Host& host, const std::string& state_path) {
    MachineOptions o;
    o.host = &host;
    o.state_path = state_path;
    return o;
  }
  HeadlessHost host;
  Machine machine;
};

class HeadlessHostTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_ / name; }

  qbt::test::ScratchDirectory dir_;
};

// Even scan lines hold a pattern, odd ones (the repeats) something else, so a
// capture that takes the wrong lines shows.
std::vector<uint32_t> DoubleScannedFrame() {
  std::vector<uint32_t> rgb(320 * 480);
  for (int line = 0; line < 480; ++line) {
    for (int x = 0; x < 320; ++x) {
      rgb[line * 320 + x] =
          line % 2 == 0 ? static_cast<uint32_t>((x << 16) | ((line / 2) << 8) | 0x5A) : 0xFFFFFF;
    }
  }
  return rgb;
}

// A run of five retraces on `o`, to its end.
void RunFiveRetraces(const HeadlessOptions& o) {
  const std::vector<uint32_t> rgb = DoubleScannedFrame();
  Rig rig(o);
  for (int i = 0; i < 5; ++i) rig.machine.OnRetrace(Frame{320, 480, 2, rgb.data()});
  rig.host.OnExit(0);
}

TEST_F(HeadlessHostTest, CapturesDisplayedRowsAndWritesDump) {
  HeadlessOptions o;
  o.program = "tester";
  o.dump_path = Path("dump.json");
  o.script = Parse("2 capture " + Path("shot.png") + "\n3 quit\n");
  Rig rig(o);
  EXPECT_FALSE(rig.host.WantsFrame(1));
  EXPECT_TRUE(rig.host.WantsFrame(2));

  const std::vector<uint32_t> rgb = DoubleScannedFrame();
  Frame frame{320, 480, 2, rgb.data()};
  rig.machine.OnRetrace(frame);
  rig.machine.OnRetrace(frame);
  EXPECT_FALSE(rig.machine.power_off_requested());
  rig.machine.OnRetrace(frame);
  EXPECT_TRUE(rig.machine.power_off_requested());

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, Path("shot.png").c_str()), 0);
  EXPECT_EQ(image.width, 320u);
  EXPECT_EQ(image.height, 240u);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
  for (int y : {0, 1, 239}) {
    for (int x : {0, 7, 255}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const uint8_t* p = &pixels[(y * 320 + x) * 3];
      EXPECT_EQ(p[0], x & 0xFF);
      EXPECT_EQ(p[1], y);
      EXPECT_EQ(p[2], 0x5A);
    }
  }

  SharedState& s = rig.machine.state().shared();
  s.planes[0][0xFFFD] = 1;
  s.planes[2][0xFFFE] = 7;
  s.planes[3][0xFFFF] = 255;
  s.planes[1][0xFFFC] = 99;  // outside the hand-over bytes
  RegisterDumpValue("answer", [] { return int64_t{42}; });
  RegisterDumpValue("negative", [] { return int64_t{-5}; });
  RegisterDumpValue("answer", [] { return int64_t{43}; });
  RegisterDumpTable("Things", [] {
    return std::vector<DumpRecord>{{{"a", 1}, {"b", -2}}, {{"a", 3}, {"b", 4}}};
  });
  RegisterDumpTable("None", [] { return std::vector<DumpRecord>{}; });
  rig.host.OnExit(-1);
  std::ifstream in(Path("dump.json"));
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "{\n"
            "  \"program\": \"tester\",\n"
            "  \"exitCode\": -1,\n"
            "  \"retraces\": 3,\n"
            "  \"handOver\": {\"FFFD\": [1, 0, 0, 0], \"FFFE\": [0, 0, 7, 0], \"FFFF\": [0, 0, 0, "
            "255]},\n"
            "  \"virtualTicks\": 0,\n"
            "  \"values\": {\n"
            "    \"answer\": 43,\n"
            "    \"negative\": -5\n"
            "  },\n"
            "  \"tables\": {\n"
            "    \"Things\": [\n"
            "      {\"a\": 1, \"b\": -2},\n"
            "      {\"a\": 3, \"b\": 4}\n"
            "    ],\n"
            "    \"None\": []\n"
            "  }\n"
            "}\n");
}

// A capture that finds no picture fails on its own: one line, and the run
// goes on to fail at its end.
TEST_F(HeadlessHostTest, CaptureWithoutPictureIsAnError) {
  HeadlessOptions o;
  o.program = "tester";
  o.script = Parse("1 capture " + Path("none.png"));
  Rig rig(o);
  Frame empty;
  ::testing::internal::CaptureStderr();
  rig.machine.OnRetrace(empty);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "tester: " + Path("none.png") + ": no picture to capture at retrace 1\n");
  EXPECT_THROW(rig.host.OnExit(0), OutputsFailed);
}

TEST_F(HeadlessHostTest, TimeLimitSwitchesOffWithoutRetraces) {
  HeadlessOptions o;
  o.max_seconds = 0.5;
  Rig rig(o);
  rig.machine.IdleUntil(kPitHz / 4);
  EXPECT_FALSE(rig.machine.power_off_requested());
  EXPECT_THROW(rig.machine.IdleUntil(kPitHz), PowerOff);
  EXPECT_EQ(rig.machine.now(), kPitHz / 2);
}

// The three outputs and what each is named in a run.
struct OutputCase {
  const char* name;
  void (*aim)(HeadlessOptions& o, const std::string& path);
};
const OutputCase kOutputs[] = {
    {"dump", [](HeadlessOptions& o, const std::string& path) { o.dump_path = path; }},
    {"sound", [](HeadlessOptions& o, const std::string& path) { o.wav_path = path; }},
    {"capture",
     [](HeadlessOptions& o, const std::string& path) { o.script = Parse("5 capture " + path); }},
};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What goes to stderr while it lives, through a pipe: a file-size limit,
// which would cut a file that captured it, does not touch a pipe.
class StderrPipe {
 public:
  StderrPipe() {
    std::fflush(stderr);
    if (pipe(ends_) != 0) throw std::runtime_error("no pipe");
    saved_ = dup(STDERR_FILENO);
    dup2(ends_[1], STDERR_FILENO);
    close(ends_[1]);
  }
  ~StderrPipe() { Take(); }
  // Everything written so far; stderr is itself again.
  std::string Take() {
    if (saved_ < 0) return "";
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(ends_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(ends_[0]);
    return text;
  }

 private:
  int ends_[2] = {-1, -1};
  int saved_ = -1;
};

size_t FilesIn(const std::filesystem::path& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// An output never replaces a file the run reads, another program's data or
// anything but a regular file: the run is refused with one line naming the
// file before anything is written, and the file stays exactly as it was. A
// pipe is refused as well, rather than waited on for ever.
TEST_F(HeadlessHostTest, OutputsLeaveAloneWhatTheyMayNotReplace) {
  std::ofstream(Path("run.script")) << "# nothing happens\n";
  std::ofstream(Path("level2.dat")) << "LEVEL DATA 1234";
  std::filesystem::create_symlink("level2.dat", Path("link.dat"));
  std::filesystem::create_directory(Path("dir"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  { Rig first(HeadlessOptions{}, Path("machine.vpc")); }  // the state of an earlier run
  struct Case {
    const char* target;
    const char* says;  // after "TARGET: "
  };
  const Case cases[] = {
      {"machine.vpc", "the machine-state file"},
      {"run.script", "the input script"},
      {"level2.dat", "not a "},
      {"link.dat", "not a regular file"},
      {"dir", "not a regular file"},
      {"pipe", "not a regular file"},
      {"/dev/null", "not a regular file"},
  };
  for (const OutputCase& output : kOutputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(output.name) + " to " + c.target);
      const std::string target = c.target[0] == '/' ? c.target : Path(c.target);
      HeadlessOptions o;
      o.script_path = Path("run.script");
      output.aim(o, target);
      const auto type = std::filesystem::symlink_status(target).type();
      const std::string before = type == std::filesystem::file_type::regular ? Bytes(target) : "";
      const size_t files = FilesIn(dir_.path());
      try {
        Rig rig(o, Path("machine.vpc"));
        ADD_FAILURE() << "accepted";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(target + ": " + c.says, 0), 0u) << e.what();
      }
      EXPECT_EQ(std::filesystem::symlink_status(target).type(), type);
      if (type == std::filesystem::file_type::regular) {
        EXPECT_TRUE(Bytes(target) == before);
      }
      EXPECT_EQ(FilesIn(dir_.path()), files);
    }
  }
  // The state is still a state: the next run uses it as it was.
  Rig next(HeadlessOptions{}, Path("machine.vpc"));
  EXPECT_FALSE(next.machine.state().fresh());
}

// What an output may replace: nothing, an empty file, or an earlier output of
// its own kind.
TEST_F(HeadlessHostTest, OutputsReplaceTheirOwnEarlierFiles) {
  struct Case {
    const char* name;
    bool empty_file;
    int runs;
  };
  const Case cases[] = {
      {"nothing there", false, 1},
      {"an empty file", true, 1},
      {"an earlier output", false, 2},
  };
  for (const OutputCase& output : kOutputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(output.name) + " over " + c.name);
      const std::string target = Path("out");
      std::filesystem::remove(target);
      if (c.empty_file) std::ofstream{target};
      for (int run = 0; run < c.runs; ++run) {
        HeadlessOptions o;
        output.aim(o, target);
        RunFiveRetraces(o);
      }
      EXPECT_GT(std::filesystem::file_size(target), 8u);
      EXPECT_EQ(FilesIn(dir_.path()), 1u);
    }
  }
}

// The outputs of a run are checked when the host is made, before the machine
// and its state file exist: against each other, against the files the run
// reads (the state file too, though it is yet to be made) and for a
// directory that can take them. Nothing is left behind by a refusal.
TEST_F(HeadlessHostTest, OutputsAreCheckedTogetherBeforeTheRun) {
  std::ofstream("file") << "";
  struct Case {
    const char* name;
    std::string dump;
    std::string sound;
    std::string script;
    std::string says;
  };
  const std::string long_name(300, 'n');
  const Case cases[] = {
      {"dump and capture", "same.out", "", "5 capture same.out",
       "same.out: named as both the state dump and the capture"},
      {"dump and sound file", "same.out", "same.out", "",
       "same.out: named as both the state dump and the sound file"},
      {"sound file and capture", "", "same.out", "5 capture same.out",
       "same.out: named as both the sound file and the capture"},
      {"one place by two names", "same.out", "", "5 capture ./same.out",
       "./same.out: named as both the state dump and the capture"},
      {"the state file yet to be made", "machine.vpc", "", "",
       "machine.vpc: the machine-state file; not replaced by the state dump"},
      {"a missing directory", "missing/dump.json", "", "",
       "missing/dump.json: cannot write the state dump in its directory: " +
           std::string(std::strerror(ENOENT))},
      {"a capture in a missing directory", "", "", "5 capture missing/shot.png",
       "missing/shot.png: cannot write the capture in its directory: " +
           std::string(std::strerror(ENOENT))},
      {"a file for a directory", "", "file/sound.wav", "",
       "file/sound.wav: cannot write the sound file: " + std::string(std::strerror(ENOTDIR))},
      {"a name longer than the file system takes", long_name, "", "",
       long_name.substr(0, kShownBytes) + "...: cannot write the state dump: " +
           std::strerror(ENAMETOOLONG)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessOptions o;
    o.state_path = Path("machine.vpc");
    o.dump_path = c.dump;
    o.wav_path = c.sound;
    o.script = Parse(c.script);
    try {
      HeadlessHost host(o);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.says);
    }
    EXPECT_EQ(FilesIn(dir_.path()), 1u);
  }
}

// An earlier output that cannot be read cannot be told from another file:
// it is refused, with the reason.
TEST_F(HeadlessHostTest, AnOutputThatCannotBeReadIsRefusedWithTheReason) {
  std::ofstream("locked.json") << "{\n  \"program\": \"vgademo\"\n}\n";
  chmod("locked.json", 0);
  chmod(dir_.path().c_str(), 0711);  // passable for anyone, so that the open itself fails
  HeadlessOptions o;
  o.dump_path = "locked.json";
  std::string what = "accepted";
  {
    AsOtherUser other_user;
    try {
      HeadlessHost host(o);
    } catch (const std::runtime_error& e) {
      what = e.what();
    }
  }
  EXPECT_EQ(what, "locked.json: cannot be read: " + std::string(std::strerror(EACCES)) +
                      "; not replaced by the state dump");
}

// Any name the file system takes can be an output, however little room it
// leaves for the temporary file's name; and captures may share a file, the
// later replacing the earlier.
TEST_F(HeadlessHostTest, OutputsTakeEveryNameTheFileSystemTakes) {
  for (const OutputCase& output : kOutputs) {
    for (const size_t length : {size_t{248}, size_t{255}}) {
      SCOPED_TRACE(std::string(output.name) + ", " + std::to_string(length) + " bytes");
      const std::string name(length, output.name[0]);
      HeadlessOptions o;
      output.aim(o, name);
      RunFiveRetraces(o);
      EXPECT_GT(std::filesystem::file_size(name), 8u);
      std::filesystem::remove(name);
    }
  }
  HeadlessOptions o;
  o.script = Parse("2 capture shot.png\n4 capture ./shot.png");
  RunFiveRetraces(o);
  EXPECT_EQ(FilesIn(dir_.path()), 1u);
}

// A sound file's header counts its bytes in 32 bits: the recording ends
// where they would wrap (here, for the test, far sooner), with one line, and
// the file stays a valid WAV file of what was recorded.
TEST_F(HeadlessHostTest, SoundFileEndsWhereItsHeaderCanCountNoFurther) {
  const std::vector<int16_t> samples(2 * 600, 0x1234);
  ::testing::internal::CaptureStderr();
  {
    WavFile wav(Path("long.wav"), {}, "tester", 1000);
    for (int i = 0; i < 3; ++i) wav.Write(samples.data(), 600);
    wav.Close();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("tester: " + Path("long.wav") + ": ", 0), 0u) << err;
  const std::string wav = Bytes(Path("long.wav"));
  ASSERT_EQ(wav.size(), 44u + 4000u);
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(wav[at + i]);
    return v;
  };
  EXPECT_EQ(u32(4), 36u + 4000u);
  EXPECT_EQ(u32(40), 4000u);
  static_assert(36 + WavFile::kMaxFrames * 4 <= 0xFFFFFFFFu);
  static_assert(36 + (WavFile::kMaxFrames + 1) * 4 > 0xFFFFFFFFu);
}

// Outputs that cannot be written whole (here a file-size limit stands in for
// a full disk) fail the run, each with one line of its own, and leave no
// half file: a write that fails removes the temporary file at once, before
// the run ends.
TEST_F(HeadlessHostTest, OutputsThatCannotBeWrittenFailTheRun) {
  struct Case {
    const char* sound;
    const char* dump;
    const char* capture;
    std::vector<const char*> failed;  // the files named, and how
  };
  const Case cases[] = {
      {"sound.wav", "", "", {"sound.wav: cannot write the sound file: "}},
      {"sound.wav",
       "dump.json",
       "",
       {"sound.wav: cannot write the sound file: ", "dump.json: cannot write the state dump: "}},
      {"", "", "shot.png", {"shot.png: cannot write the capture: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failed.back());
    HeadlessOptions o;
    o.program = "tester";
    if (*c.sound != 0) o.wav_path = Path(c.sound);
    if (*c.dump != 0) o.dump_path = Path(c.dump);
    if (*c.capture != 0) o.script = Parse("1 capture " + Path(c.capture));
    Rig rig(o);
    qbt::test::FileSizeLimit full(100);
    StderrPipe err;
    rig.machine.IdleUntil(kPitHz / 10);
    rig.machine.audio().AdvanceTo(rig.machine.now());
    const std::vector<uint32_t> rgb = DoubleScannedFrame();
    rig.machine.OnRetrace(Frame{320, 480, 2, rgb.data()});
    EXPECT_EQ(FilesIn(dir_.path()), 0u) << "a temporary file outlived its failed write";
    EXPECT_THROW(rig.host.OnExit(0), OutputsFailed);
    std::string expected;
    for (const char* failed : c.failed)
      expected += "tester: " + Path(failed) + std::strerror(EFBIG) + "\n";
    EXPECT_EQ(err.Take(), expected);
  }
  EXPECT_EQ(FilesIn(dir_.path()), 0u);
}

}  // namespace
}  // namespace pc::test
