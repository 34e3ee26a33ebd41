// DOS: files in the current directory, the time of day, the program segment
// prefix and program start.
#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/machine_state.h"

namespace pc::test {
namespace {

// Reads the whole file as bytes; a file that is missing or cannot be opened gives an empty string,
// so checks on it fail by content.
std::string FileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream creates or truncates the file and is closed at the end of the statement, so
// the text is on disk before the next DOS call sees it.
void PutFile(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}

// Counts every entry in the current directory, which the fixture makes a scratch directory; tests
// use it to prove that no second spelling or leftover file was made.
int FilesInDirectory() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++n;
  return n;
}

// A machine that runs in a temporary current directory.
class DosTest : public ::testing::Test {
 protected:
  // Each test starts on a machine with default options; tests that need other options call Boot
  // again.
  DosTest() { Boot(MachineOptions{}); }
  void Boot(const MachineOptions& options) {
    // The old machine is destroyed before the new one is built, so two machines never exist at
    // once.
    machine_.reset();
    machine_ = std::make_unique<Machine>(options);
  }
  Machine& machine() { return *machine_; }

  // Declared before machine_, so it is destroyed after it: the machine goes away while its current
  // directory still exists.
  ScratchDirectory dir_;
  std::unique_ptr<Machine> machine_;
};

// Seeks take an origin (0 start, 1 current, 2 end) and a signed offset and return the new
// position. Traced on the ten bytes: end+0 is 10, start+3 is 3, reading 4 gives "3456" and leaves
// 7, current-2 is 5, "ab" overwrites bytes 5 and 6, end-1 is 9, one byte is left to read, and a
// zero-length write at 4 truncates to "0123".
TEST_F(DosTest, CreateWriteSeekReadRoundTripIgnoresCase) {
  int h = DosCreate("Save.DAT");
  ASSERT_GE(h, Dos::kFirstHandle);
  EXPECT_EQ(DosWrite(h, "0123456789", 10), 10);
  EXPECT_EQ(DosClose(h), 0);
  EXPECT_EQ(FileText("Save.DAT"), "0123456789");

  // Access code 2 opens for both reading and writing; the name differs from the created one only
  // in case.
  h = DosOpen("SAVE.dat", 2);
  ASSERT_GE(h, Dos::kFirstHandle);
  EXPECT_EQ(DosSeek(h, 2, 0), 10);  // the size
  EXPECT_EQ(DosSeek(h, 0, 3), 3);
  char buf[8] = {};
  EXPECT_EQ(DosRead(h, buf, 4), 4);
  EXPECT_EQ(std::string(buf, 4), "3456");
  EXPECT_EQ(DosSeek(h, 1, -2), 5);
  EXPECT_EQ(DosWrite(h, "ab", 2), 2);
  EXPECT_EQ(DosSeek(h, 2, -1), 9);
  EXPECT_EQ(DosRead(h, buf, 8), 1);  // short read at the end
  EXPECT_EQ(DosRead(h, buf, 8), 0);  // then nothing
  EXPECT_EQ(DosSeek(h, 0, 4), 4);
  EXPECT_EQ(DosWrite(h, "", 0), 0);  // count 0 cuts the file here
  EXPECT_EQ(DosSeek(h, 2, 0), 4);
  EXPECT_EQ(DosClose(h), 0);
  EXPECT_EQ(FileText("Save.DAT"), "0123");

  // Creating under another spelling empties the same file.
  h = DosCreate("save.dat");
  ASSERT_GE(h, Dos::kFirstHandle);
  EXPECT_EQ(DosWrite(h, "x", 1), 1);
  DosClose(h);
  EXPECT_EQ(FileText("Save.DAT"), "x");
  // The created spelling is reused, so the directory still holds one file.
  EXPECT_EQ(FilesInDirectory(), 1);
}

// When several names differ only in case, the one spelled exactly as asked is opened; otherwise
// any case-insensitive match is taken, as "B.txt" finds "b.TXT".
TEST_F(DosTest, ExactSpellingWinsOverOtherCase) {
  PutFile("a.txt", "lower");
  PutFile("A.TXT", "upper");
  PutFile("b.TXT", "only");
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {{"a.txt", "lower"}, {"A.TXT", "upper"}, {"B.txt", "only"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int h = DosOpen(c.name, 0);
    ASSERT_GE(h, Dos::kFirstHandle);
    char buf[16] = {};
    const int32_t n = DosRead(h, buf, sizeof buf);
    EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), c.text);
    DosClose(h);
  }
}

// The helpers return a refused call as the negated DOS error code. The read-only and write-only
// handles stay open through the table, and `closed` holds a handle number that has been freed.
TEST_F(DosTest, RefusedCallsSetCarryAndError) {
  PutFile("data.bin", "abc");
  std::filesystem::create_directory("sub");
  PutFile("sub/inner", "x");
  PutFile("sub/target", "kept");
  std::filesystem::create_symlink("sub/target", "link.dat");
  PutFile("mine.txt", "mine");
  std::filesystem::create_hard_link("mine.txt", "twice.dat");
  ASSERT_EQ(mkfifo("pipe.dat", 0644), 0);
  const int read_only = DosOpen("data.bin", 0);
  const int write_only = DosOpen("data.bin", 1);
  ASSERT_GE(read_only, 0);
  ASSERT_GE(write_only, 0);
  const int closed = DosOpen("data.bin", 0);
  DosClose(static_cast<uint16_t>(closed));
  char buf[4];

  struct Case {
    const char* what;
    int64_t result;
    int64_t expected;
  };
  // Every call in the table runs while the array is built, in the order written, before any result
  // is checked.
  const Case cases[] = {
      {"open a missing file", DosOpen("missing.dat", 0), -kErrFileNotFound},
      {"open through a directory", DosOpen("sub/inner", 0), -kErrPathNotFound},
      {"open with a backslash", DosOpen("sub\\inner", 0), -kErrPathNotFound},
      {"open the parent", DosOpen("../data.bin", 0), -kErrPathNotFound},
      {"open dot", DosOpen(".", 0), -kErrPathNotFound},
      {"open dot dot", DosOpen("..", 0), -kErrPathNotFound},
      {"open a directory", DosOpen("SUB", 0), -kErrAccessDenied},
      {"create in the parent", DosCreate("../evil.dat"), -kErrPathNotFound},
      {"create in a directory", DosCreate("sub/evil.dat"), -kErrPathNotFound},
      {"create over a symbolic link", DosCreate("LINK.DAT"), -kErrAccessDenied},
      {"create over a file with a second name", DosCreate("TWICE.DAT"), -kErrAccessDenied},
      {"create over a pipe", DosCreate("pipe.dat"), -kErrAccessDenied},
      {"bad access code", DosOpen("data.bin", 3), -kErrInvalidAccessCode},
      {"write a read-only handle", DosWrite(static_cast<uint16_t>(read_only), "x", 1),
       -kErrAccessDenied},
      {"read a write-only handle", DosRead(static_cast<uint16_t>(write_only), buf, 1),
       -kErrAccessDenied},
      {"seek before the start", DosSeek(static_cast<uint16_t>(read_only), 1, -1), -kErrSeek},
      {"seek origin 3", DosSeek(static_cast<uint16_t>(read_only), 3, 0), -kErrInvalidFunction},
      {"read handle 0", DosRead(0, buf, 1), -kErrInvalidHandle},
      {"write handle 4", DosWrite(4, "x", 1), -kErrInvalidHandle},
      {"read a closed handle", DosRead(static_cast<uint16_t>(closed), buf, 1), -kErrInvalidHandle},
      {"close a closed handle", DosClose(static_cast<uint16_t>(closed)), -kErrInvalidHandle},
      {"seek handle 99", DosSeek(99, 0, 0), -kErrInvalidHandle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result, c.expected);
  }
  // After all refusals nothing was made outside the directory or inside sub, and the link target,
  // the refused file and the hard-linked file keep their bytes.
  EXPECT_FALSE(std::filesystem::exists("../evil.dat"));
  EXPECT_FALSE(std::filesystem::exists("sub/evil.dat"));
  EXPECT_EQ(FileText("sub/target"), "kept");
  EXPECT_EQ(FileText("data.bin"), "abc");
  EXPECT_EQ(FileText("mine.txt"), "mine");

  // The raw call: carry set, error in AX.
  Regs r;
  // AH=3Dh opens with access code 0 in AL; the raw interface reports failure with carry and the
  // positive error code in AX.
  r.ax = 0x3D00;
  r.ptr = const_cast<char*>("missing.dat");
  Int(0x21, r);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, kErrFileNotFound);
}

// A file the program wrote and reads back (a box's scratch file) is read
// only from the file it made: what took its place meanwhile is refused, so
// the program uses what it kept in memory. Files it never made, such as the
// level files, may still be links.
TEST_F(DosTest, CreatedFileIsReadBackOnlyAsItself) {
  // Each case changes the directory between the write and the reopen; capture-free lambdas convert
  // to the plain function pointer.
  struct Case {
    const char* what;
    void (*swap)();
    bool opens;
  };
  const Case cases[] = {
      {"left alone", [] {}, true},
      {"a link put in its place",
       [] {
         std::filesystem::remove("scratch.t01");
         std::filesystem::create_symlink("secret.txt", "scratch.t01");
       },
       false},
      {"a link under another spelling",
       [] {
         std::filesystem::remove("scratch.t01");
         std::filesystem::create_symlink("secret.txt", "SCRATCH.T01");
       },
       false},
      {"another file renamed over it",
       [] { std::filesystem::rename("secret-copy.txt", "scratch.t01"); }, false},
      {"a pipe put in its place",
       [] {
         std::filesystem::remove("scratch.t01");
         ASSERT_EQ(mkfifo("scratch.t01", 0644), 0);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both spellings are removed so that each case starts from no scratch file, whatever the
    // previous case left.
    for (const char* name : {"scratch.t01", "SCRATCH.T01"}) std::filesystem::remove(name);
    // Recreated for every case because the rename case uses up secret-copy.txt.
    PutFile("secret.txt", "secret");
    PutFile("secret-copy.txt", "secret");
    int h = DosCreate("scratch.t01");
    ASSERT_GE(h, Dos::kFirstHandle);
    EXPECT_EQ(DosWrite(static_cast<uint16_t>(h), "saved", 5), 5);
    DosClose(static_cast<uint16_t>(h));
    c.swap();
    h = DosOpen("scratch.t01", 0);
    // Anything other than the file that was written is refused with access denied rather than
    // opened.
    if (!c.opens) {
      EXPECT_EQ(h, -kErrAccessDenied);
      continue;
    }
    ASSERT_GE(h, Dos::kFirstHandle);
    char buf[8] = {};
    EXPECT_EQ(DosRead(static_cast<uint16_t>(h), buf, sizeof buf), 5);
    EXPECT_EQ(std::string(buf, 5), "saved");
    DosClose(static_cast<uint16_t>(h));
  }
  // level.dat was never created through DOS, so a link under that name is still opened.
  std::filesystem::create_symlink("secret.txt", "level.dat");
  const int h = DosOpen("level.dat", 0);
  EXPECT_GE(h, Dos::kFirstHandle);
}

// Twenty opens of one file succeed with consecutive handles from kFirstHandle; the next one is
// refused.
TEST_F(DosTest, HandleTableHoldsTwentyFiles) {
  PutFile("f", "");
  std::vector<int> handles;
  for (int i = 0; i < Dos::kMaxOpenFiles; ++i) handles.push_back(DosOpen("f", 0));
  EXPECT_EQ(handles.front(), Dos::kFirstHandle);
  EXPECT_EQ(handles.back(), Dos::kFirstHandle + Dos::kMaxOpenFiles - 1);
  EXPECT_EQ(DosOpen("f", 0), -kErrTooManyOpenFiles);
  DosClose(static_cast<uint16_t>(handles[3]));
  // With handles[3] closed, the next open takes that gap rather than a number past the end.
  EXPECT_EQ(DosOpen("f", 0), handles[3]);  // the lowest free handle again
}

// The device name is matched in any case and with an extension; writes report the full count,
// reads return 0 bytes, and no file appears.
TEST_F(DosTest, NulSwallowsWritesAndReadsEmpty) {
  for (const char* name : {"nul", "NUL", "Nul.txt"}) {
    SCOPED_TRACE(name);
    const int w = DosCreate(name);
    ASSERT_GE(w, Dos::kFirstHandle);
    EXPECT_EQ(DosWrite(static_cast<uint16_t>(w), "60 = 70.1 Hz\r\n", 14), 14);
    EXPECT_EQ(DosClose(static_cast<uint16_t>(w)), 0);
    const int r = DosOpen(name, 0);
    ASSERT_GE(r, Dos::kFirstHandle);
    char buf[4];
    EXPECT_EQ(DosRead(static_cast<uint16_t>(r), buf, 4), 0);
    DosClose(static_cast<uint16_t>(r));
  }
  EXPECT_EQ(FilesInDirectory(), 0);
}

// Hundredths are truncated, not rounded: 18 ticks is just under a second and shows 98. 0x1800AF is
// the last tick of a day, so 0x1800B0 reads as midnight again and 19 ticks past it as 00:00:01.04,
// even though the counter has not been reset.
TEST_F(DosTest, TimeOfDayFromBiosTicks) {
  struct Case {
    uint32_t ticks;
    DosTime expected;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {18, {0, 0, 0, 98}},
      {1092, {0, 0, 59, 97}},
      {65544, {1, 0, 0, 3}},
      {0x1800AF, {23, 59, 59, 79}},   // the last tick of the day
      {0x1800B0 + 19, {0, 0, 1, 4}},  // past midnight, not yet rolled over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    machine().state().shared().bios_ticks = c.ticks;
    const DosTime t = DosGetTime();
    EXPECT_EQ(t.hour, c.expected.hour);
    EXPECT_EQ(t.minute, c.expected.minute);
    EXPECT_EQ(t.second, c.expected.second);
    EXPECT_EQ(t.hundredths, c.expected.hundredths);
  }
}

// Reads from offset 80h the length byte, that many bytes of text, and the byte after them, which
// the tests expect to be 0Dh.
std::string PspTail() {
  const uint16_t psp = DosPspSegment();
  std::string tail;
  for (int i = 0; i <= PeekB(psp, 0x80) + 1; ++i) {
    tail.push_back(static_cast<char>(PeekB(psp, static_cast<uint16_t>(0x80 + i))));
  }
  return tail;
}

// The tail starts with a blank and joins the words with single blanks, keeping empty words as
// extra blanks: " adlib soundblaster" is 19 bytes, 13h. A 200-byte word is cut to a blank and 125
// bytes, 126 in all (7Eh).
TEST_F(DosTest, PspHoldsCommandTailAndEnvironment) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string tail;  // length byte, text, 0Dh
  };
  const std::string long_word(200, 'w');
  const Case cases[] = {
      {"no words", {}, std::string("\0\r", 2)},
      {"two words", {"adlib", "soundblaster"}, "\x13 adlib soundblaster\r"},
      {"blanks kept", {"a", "", "b c"}, "\x07 a  b c\r"},
      {"cut at 126", {long_word}, "\x7E " + long_word.substr(0, 125) + "\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MachineOptions options;
    options.args = c.args;
    Boot(options);
    EXPECT_EQ(DosPspSegment(), kPspSegment);
    EXPECT_EQ(PspTail(), c.tail);
  }

  // Set before Boot so the new machine copies it into its environment block, and removed
  // afterwards so other tests do not see it.
  setenv("QBT_DOS_TEST", "yes", 1);
  MachineOptions options;
  options.program_name = "level2";
  Boot(options);
  unsetenv("QBT_DOS_TEST");
  const uint16_t env = PeekW(kPspSegment, 0x2C);
  std::string block;
  for (uint32_t i = 0; i < kEnvironmentBytes; ++i) {
    block.push_back(static_cast<char>(PeekB(env, static_cast<uint16_t>(i))));
  }
  // A variable is stored as NAME=value ending in NUL; the leading NUL is the end of the entry
  // before it.
  EXPECT_NE(block.find(std::string("\0QBT_DOS_TEST=yes\0", 18)), std::string::npos);
  // The block ends with an empty string, then a 16-bit count of 1 and the NUL-terminated program
  // name, which ParamStr(0) returns.
  EXPECT_NE(block.find(std::string("\0\0\1\0level2\0", 11)), std::string::npos);
  EXPECT_EQ(ParamStr(0), "level2");
}

// Blanks and tabs both separate words, empty arguments and leading blanks give no word, and an
// index past the count gives an empty string.
TEST_F(DosTest, ParamStrSplitsTailAtBlanks) {
  MachineOptions options;
  options.args = {"adlib", "", "  soundblaster", "x\ty"};
  Boot(options);
  ASSERT_EQ(ParamCount(), 4);
  const char* words[] = {"adlib", "soundblaster", "x", "y"};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ParamStr(i), words[i - 1]);
  EXPECT_EQ(ParamStr(5), "");
}

TEST_F(DosTest, TerminateThrowsProgramExit) {
  try {
    // DosExit must not return; if it did, FAIL() reports it.
    DosExit(0xAB);
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0xAB);
  }
}

// Program start, with the state probe (a program of its own) linked into the
// directory under the name the caller gives.
TEST_F(DosTest, ExecRunsChildAndReturnsItsCode) {
  // Links the probe program into the directory so DOS names can find it; SH.EXE gives a child that
  // can end itself with a signal.
  std::filesystem::create_symlink(QBT_STATE_PROBE, "probe");
  PutFile("data.exe", "not a program");
  std::filesystem::create_symlink("/bin/sh", "SH.EXE");
  // These variables are inherited by each child the cases start.
  setenv("QBT_HOST", "headless", 1);
  setenv("QBT_STATE", (dir_.path() / "state.vpc").c_str(), 1);

  struct Case {
    const char* what;
    const char* program;
    std::vector<std::string> args;
    int result;
    int code;  // the child's exit code when it ran
  };
  // The cases depend on their order: the first run stores 7 and the second reads it back as its
  // exit code. Names are matched without case and with .EXE dropped.
  const Case cases[] = {
      {"name with .EXE finds the bare file", "PROBE.EXE", {"write", "1", "100", "7"}, 0, 0},
      {"arguments arrive word by word", "Probe", {"read", "1", "100"}, 0, 7},
      {"exit code comes back", "probe", {"bogus"}, 0, 2},
      {"missing program", "LEVEL9.EXE", {}, -kErrFileNotFound, -1},
      {"not executable", "DATA.EXE", {}, -kErrAccessDenied, -1},
      {"a path is refused", "../probe", {}, -kErrPathNotFound, -1},
      {"ended by a signal", "sh.exe", {"-c", "kill -9 $$"}, -kErrInvalidFormat, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DosExec(c.program, c.args), c.result);
    // Only cases where the child ran have a return code to check.
    if (c.code >= 0) {
      EXPECT_EQ(DosChildReturnCode(), c.code);
    }
  }
  unsetenv("QBT_STATE");
  unsetenv("QBT_HOST");
}

}  // namespace
}  // namespace pc::test
