// The launcher, run as the real program in a directory of stand-ins named
// like the game's programs; each stand-in logs its start and exits with the
// codes a test queues for it.
#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/machine_fixture.h"
#include "tests/support/child_process.h"

namespace pc::test {
namespace {

using qbt::test::ChildProcess;

const char* const kPrograms[] = {"TOVIN.EXE",  "MENU.EXE",   "BARUMO.EXE", "MAP.EXE",
                                 "FINALE.EXE", "LEVEL1.EXE", "LEVEL2.EXE", "LEVEL3.EXE",
                                 "LEVEL4.EXE", "LEVEL5.EXE", "LEVEL6.EXE", "LEVEL7.EXE",
                                 "LEVEL8.EXE"};

class LauncherTest : public ::testing::Test {
 protected:
  LauncherTest() {
    for (const char* name : kPrograms) std::filesystem::create_symlink(QBT_STANDIN, name);
    setenv("QBT_HOST", "headless", 1);
    setenv("QBT_STATE", (dir_.path() / "machine.vpc").c_str(), 1);
    setenv("QBT_STANDIN_LOG", (dir_.path() / "run.log").c_str(), 1);
    setenv("QBT_STANDIN_QUEUE", (dir_.path() / "codes.txt").c_str(), 1);
  }
  ~LauncherTest() override {
    for (const char* v : {"QBT_HOST", "QBT_STATE", "QBT_STANDIN_LOG", "QBT_STANDIN_QUEUE",
                          "QBT_STANDIN_READ", "QBT_STANDIN_WRITE"}) {
      unsetenv(v);
    }
  }

  // Starts the launcher with `args` and the stand-ins' `codes`.
  ChildProcess StartLauncher(const std::vector<std::string>& args, const std::string& codes) {
    std::ofstream(dir_.path() / "codes.txt") << codes;
    std::filesystem::remove(dir_.path() / "run.log");
    return ChildProcess(QBT_LAUNCHER, args, dir_ / "stderr.txt");
  }

  // Runs the launcher; returns its exit code, or -1 when it did not end by
  // itself (within a minute: the sequence went round in circles).
  int RunLauncher(const std::vector<std::string>& args, const std::string& codes) {
    const int status = StartLauncher(args, codes).Wait();
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What the launcher and its children wrote to stderr.
  std::string Errors() {
    std::ifstream in(dir_.path() / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<std::string> Log() {
    std::vector<std::string> lines;
    std::ifstream in(dir_.path() / "run.log");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchDirectory dir_;
};

TEST_F(LauncherTest, ExitCodesChooseTheNextProgram) {
  struct Case {
    const char* what;
    const char* codes;                 // lines "NAME code code ..."
    std::vector<std::string> started;  // in order
    int exit_code;
    const char* missing = nullptr;  // a program taken out of the directory
    const char* says = nullptr;     // a line on stderr
  };
  const Case cases[] = {
      {"MENU 255 ends the game", "MENU 255", {"TOVIN", "MENU"}, 0},
      {"MENU 0 and 254 go to BARUMO",
       "MENU 0 254 255\nBARUMO 255 255",
       {"TOVIN", "MENU", "BARUMO", "MENU", "BARUMO", "MENU"},
       0},
      {"BARUMO 9 and 254 run FINALE, then BARUMO",
       "MENU 0\nBARUMO 9 254 255",
       {"TOVIN", "MENU", "BARUMO", "FINALE", "BARUMO", "FINALE", "BARUMO", "MENU"},
       0},
      {"BARUMO 0..7 start that level, then MAP 0 returns to BARUMO",
       "MENU 0\nBARUMO 0 7 1 255\nMAP 0 0 0",
       {"TOVIN", "MENU", "BARUMO", "LEVEL1", "MAP", "BARUMO", "LEVEL8", "MAP", "BARUMO", "LEVEL2",
        "MAP", "BARUMO", "MENU"},
       0},
      {"MAP 1 and 255 return to MENU",
       "MENU 0 0 255\nBARUMO 2 3\nMAP 1 255",
       {"TOVIN", "MENU", "BARUMO", "LEVEL3", "MAP", "MENU", "BARUMO", "LEVEL4", "MAP", "MENU"},
       0},
      {"a level's exit code 255 still goes to MAP",
       "MENU 0\nBARUMO 4 255\nLEVEL5 255\nMAP 0",
       {"TOVIN", "MENU", "BARUMO", "LEVEL5", "MAP", "BARUMO", "MENU"},
       0},
      {"BARUMO 8 with no LEVEL9 ends with 255",
       "MENU 0\nBARUMO 8",
       {"TOVIN", "MENU", "BARUMO"},
       255},
      {"no TOVIN ends at once with 255",
       "",
       {},
       255,
       "TOVIN.EXE",
       "quenbrixtaler: TOVIN.EXE: cannot start: not found\n"},
      {"no MAP ends with 255",
       "MENU 0\nBARUMO 0",
       {"TOVIN", "MENU", "BARUMO", "LEVEL1"},
       255,
       "MAP.EXE",
       "quenbrixtaler: MAP.EXE: cannot start: not found\n"},
      {"a level killed by a signal ends with 255",
       "MENU 0\nBARUMO 1\nLEVEL2 kill",
       {"TOVIN", "MENU", "BARUMO", "LEVEL2"},
       255,
       nullptr,
       "quenbrixtaler: LEVEL2.EXE: ended by signal 9 (Killed)\n"},
      {"MENU killed by a signal ends with 255",
       "MENU kill",
       {"TOVIN", "MENU"},
       255,
       nullptr,
       "quenbrixtaler: MENU.EXE: ended by signal 9 (Killed)\n"},
      {"a state file cut short by a child is made afresh before text mode is set",
       "TOVIN cut",
       {"TOVIN"},
       255,
       "MENU.EXE",
       "machine.vpc: damaged by TOVIN.EXE; the machine starts afresh\n"},
  };
  const std::vector<std::string> args = {"adlib", "soundblaster"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.missing != nullptr) std::filesystem::remove(c.missing);
    EXPECT_EQ(RunLauncher(args, c.codes), c.exit_code);
    std::vector<std::string> expected;
    for (const std::string& name : c.started) expected.push_back(name + " adlib soundblaster");
    EXPECT_EQ(Log(), expected);
    if (c.says != nullptr) {
      EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
    }
    if (c.missing != nullptr) std::filesystem::create_symlink(QBT_STANDIN, c.missing);
  }
}

TEST_F(LauncherTest, CommandLineReachesEveryChildUnchanged) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* logged;
  };
  const Case cases[] = {
      {"no words", {}, ""},
      {"words in any case", {"SoundBlaster", "adlib", "x"}, " SoundBlaster adlib x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunLauncher(c.args, "MENU 3\nBARUMO 0 255\nMAP 0"), 0);
    std::vector<std::string> expected;
    for (const char* name : {"TOVIN", "MENU", "BARUMO", "LEVEL1", "MAP", "BARUMO", "MENU"}) {
      expected.push_back(std::string(name) + c.logged);
    }
    EXPECT_EQ(Log(), expected);
  }
}

TEST_F(LauncherTest, HandOverBytesPassFromChildToChild) {
  setenv("QBT_STANDIN_READ", "1", 1);
  setenv("QBT_STANDIN_WRITE", "305419896,4660", 1);  // 12345678h, 1234h
  EXPECT_EQ(RunLauncher({}, "MENU 255"), 0);
  const std::vector<std::string> expected = {
      "TOVIN 00 00 00 00 00 00 00 00 00 00 00 00",  // a fresh machine
      "MENU 34 12 00 00 00 00 00 00 78 56 34 12",
  };
  EXPECT_EQ(Log(), expected);
}

// A stop signal sent to the launcher while BARUMO runs goes on to BARUMO,
// and the launcher ends by it. Each program that catches the signal says
// one line; a child that had not caught it yet dies of it silently, and the
// launcher's own line is then the only one. A child that dies of any other
// signal meanwhile is named.
TEST_F(LauncherTest, StopSignalEndsTheChildAndTheLauncher) {
  struct Case {
    const char* what;
    const char* barumo;  // BARUMO's code
    int signal;
    const char* says;  // all of stderr
  };
  const Case cases[] = {
      {"a child that catches it", "wait", SIGTERM,
       "barumo: stopped by SIGTERM\nquenbrixtaler: stopped by SIGTERM\n"},
      {"a child that catches it, by SIGHUP", "wait", SIGHUP,
       "barumo: stopped by SIGHUP\nquenbrixtaler: stopped by SIGHUP\n"},
      {"a child that has not caught it yet", "bare", SIGTERM,
       "quenbrixtaler: stopped by SIGTERM\n"},
      {"a child that has not caught it yet, by SIGINT", "bare", SIGINT,
       "quenbrixtaler: stopped by SIGINT\n"},
      {"a child killed while it stops", "crash", SIGTERM,
       "quenbrixtaler: BARUMO.EXE: ended by signal 9 (Killed)\n"
       "quenbrixtaler: stopped by SIGTERM\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChildProcess launcher = StartLauncher({}, std::string("MENU 0\nBARUMO ") + c.barumo);
    ASSERT_TRUE(launcher.WaitUntil([&] { return Log().size() == 3; })) << Errors();
    launcher.Signal(c.signal);
    const int status = launcher.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(Errors(), c.says);
  }
}

// The real levels among the stand-ins: BARUMO's exit code picks the level
// and hands over a score and money, the level is left with Esc, and MAP
// finds what the level handed on.
TEST_F(LauncherTest, RealLevelTakesAndHandsOnTheGameState) {
  struct Case {
    const char* level;  // the program in the game directory
    const char* backPicture;
    const char* barumo;  // level n + 1 for code n
    const char* map;     // what MAP is handed
  };
  // Score and money kept, progress (the view at its start: 319 x 256 div the
  // street's length, 10560 and 8320 pixels), no pickups, result flags 1
  // (left by Esc), kept byte 0.
  const Case cases[] = {
      {"level2", "back6.lbm", "1", "MAP 40 9C 00 00 07 00 01 00 70 11 01 00"},
      {"level6", "back6.lbm", "5", "MAP 40 9C 00 00 09 00 01 00 70 11 01 00"},
      {"level1", "back1.lbm", "0", "MAP 40 9C 00 00 07 00 01 00 70 11 01 00"},
  };
  const std::string game = QBT_GAME_DIR;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string level = c.level;
    std::string program = level + ".EXE";
    for (char& ch : program) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::filesystem::remove(program);
    std::filesystem::create_symlink(game + "/" + level, program);
    const std::vector<std::string> files = {level + ".dat", c.backPicture, "a.bbm",  "panel.bbm",
                                            "p1.bbm",       "p2.bbm",      "p3.bbm", "p4.bbm"};
    for (const std::string& f : files) {
      std::filesystem::remove(f);
      std::filesystem::create_symlink(game + "/" + f, f);
    }
    std::filesystem::remove(dir_.path() / "machine.vpc");  // each level on a fresh machine
    std::ofstream("script-" + level + ".txt") << "50 capture " << level << ".png\n100 press Esc\n";
    setenv("QBT_SCRIPT", (dir_.path() / "script-%p.txt").c_str(), 1);
    setenv("QBT_STANDIN_READ", "1", 1);
    setenv("QBT_STANDIN_WRITE", "70000,40000", 1);  // 11170h, 9C40h
    EXPECT_EQ(RunLauncher({}, std::string("MENU 0\nBARUMO ") + c.barumo + " 255\nMAP 0"), 0);
    unsetenv("QBT_SCRIPT");
    EXPECT_TRUE(std::filesystem::exists(level + ".png")) << "the level ran its own script";
    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[2], "BARUMO 40 9C 00 00 00 00 00 00 70 11 01 00");
    EXPECT_EQ(log[3], c.map);
  }
}

}  // namespace
}  // namespace pc::test
