// The real level2 program, run headless with an input script: what the
// launcher and the next program see.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/frame_timer.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

// Holds std::system's raw return value and the full text of the dump file and of stderr, each
// empty if the run wrote nothing.
struct Result {
  int status = -1;
  std::string dump, err;

  // A number under "values" or at the top level.
  int64_t Value(const std::string& name) const {
    // Takes the first `"name":` anywhere in the dump, nested or not. Parsing starts name.size() +
    // 3 characters on, after both quotes and the colon. A missing name records a failure and gives
    // -1.
    const size_t at = dump.find("\"" + name + "\":");
    if (at == std::string::npos) {
      ADD_FAILURE() << name << " not in the dump: " << dump;
      return -1;
    }
    return std::strtoll(dump.c_str() + at + name.size() + 3, nullptr, 10);
  }
  // Parses the bracketed comma list that follows `"offset":` into ints, e.g. `[7, 0, 1, 0]` gives
  // {7, 0, 1, 0}. Returns an empty vector when the key is absent.
  std::vector<int> HandOver(const std::string& offset) const {
    std::vector<int> bytes;
    size_t at = dump.find("\"" + offset + "\":");
    if (at == std::string::npos) return bytes;
    at = dump.find('[', at) + 1;
    const size_t end = dump.find(']', at);
    std::stringstream list(dump.substr(at, end - at));
    std::string item;
    while (std::getline(list, item, ',')) bytes.push_back(std::atoi(item.c_str()));
    return bytes;
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Level2RunTest : public ::testing::Test {
 protected:
  // A map row is 33 screens × 20 = 660 bytes, so the 7920-byte map has 12 rows and the pavement
  // fills the last.
  void SetUp() override { WriteFile("level2.dat", LevelFile(0, 240 * 33, 33, true)); }

  // Runs the real level2 binary inside the scratch directory, with environment variables naming
  // the host, state file, script and dump. stderr is captured in err.txt.
  Result Run(const std::string& script, const std::string& args = "",
             const std::string& extraEnv = "") {
    const std::string d = dir.path().string();
    { std::ofstream(d + "/script.txt") << script; }
    // The old dump is deleted so that a run which writes none reads back as empty text, not as the
    // previous run's values.
    std::remove((d + "/dump.json").c_str());
    const std::string command = "cd " + d + " && env QBT_HOST=headless QBT_STATE=" + d +
                                "/machine.vpc QBT_SCRIPT=" + d + "/script.txt QBT_DUMP=" + d +
                                "/dump.json " + extraEnv + " " + QBT_GAME_DIR "/level2 " + args +
                                " 2>" + d + "/err.txt";
    Result r;
    r.status = std::system(command.c_str());
    r.dump = ReadAll(d + "/dump.json");
    r.err = ReadAll(d + "/err.txt");
    return r;
  }

  ScratchDirectory dir;
};

TEST_F(Level2RunTest, EscEndsTheLevelAndWritesTheHandOverBlock) {
  const Result r = Run("200 down Right\n+20 press Esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Value("exitCode"), 0);
  // Progress: how far the view got, ViewRightX x 256 div the level's 10560 pixels.
  const int64_t progress = r.Value("ViewRightX") * 256 / 10560;
  EXPECT_GT(r.Value("ViewRightX"), 319);  // walking right moved the view
  EXPECT_EQ(r.HandOver("FFFE"), (std::vector<int>{static_cast<int>(progress), 0, 1, 0}));
  EXPECT_EQ(r.HandOver("FFFF"), (std::vector<int>{0, 0, 0, 0}));
  // The countdown ran in the frame loop: one tick per pass.
  const int64_t passes = r.Value("FramePasses");
  EXPECT_GT(passes, 20);
  // The remaining ticks must equal 17700 minus the passes, using 3540 = 60 × 59 ticks a minute and
  // 59 a second. For example, 30 passes leave 17670 = 4 × 3540 + 59 × 59 + 29, which is 4:59:29.
  EXPECT_EQ(17700 - passes, r.Value("CountdownMinutes") * 3540 + r.Value("CountdownSeconds") * 59 +
                                r.Value("CountdownTicks"));
  // Every pass of the walk fitted in its frame.
  EXPECT_GT(r.Value("MaxPassTicks"), 0);
  EXPECT_LT(r.Value("MaxPassTicks"), kFrameTicks);
  // Fading in and out takes 64 retraces each.
  EXPECT_GT(r.Value("retraces"), passes + 128);
  EXPECT_EQ(r.Value("KeyRight"), 1);
  EXPECT_EQ(r.Value("ScrollSpeed"), 2);
  EXPECT_EQ(r.Value("Energy"), 84);
  EXPECT_EQ(r.Value("Health"), 84);
}

// Two runs use the same scratch directory and state path. Only the second run's dump is checked,
// and its FFFE block must still match its own progress.
TEST_F(Level2RunTest, SecondProgramFindsTheHandOverBytes) {
  ASSERT_EQ(Run("200 press Esc\n").status, 0);
  const Result r = Run("200 press Esc\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const int64_t progress = r.Value("ViewRightX") * 256 / 10560;
  EXPECT_EQ(r.HandOver("FFFE"), (std::vector<int>{static_cast<int>(progress), 0, 1, 0}));
}

// The words are matched exactly, so "AdLib" sets nothing. "soundblaster" raises both flags on its
// own.
TEST_F(Level2RunTest, CommandLineWords) {
  struct Case {
    const char* name;
    const char* args;
    int adlib, soundBlaster;
  };
  const Case cases[] = {
      {"none", "", 0, 0},
      {"adlib", "adlib", 1, 0},
      {"soundblaster", "soundblaster", 1, 1},
      {"both", "soundblaster adlib", 1, 1},
      {"AdLib is not adlib", "AdLib", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Run("150 press Esc\n", c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Value("AdlibFlag"), c.adlib);
    EXPECT_EQ(r.Value("SoundBlasterFlag"), c.soundBlaster);
  }
}

// QBT_GAMEPORT picks the game port. In the third case the stick is off centre during start-up and
// only centred later, and it still counts as absent.
TEST_F(Level2RunTest, JoystickAtStartUp) {
  struct Case {
    const char* name;
    const char* gamePort;
    const char* script;
    int present;
  };
  const Case cases[] = {
      {"an empty game port reads as right and down: absent", "empty", "150 press Esc\n", 0},
      {"a centred stick is present", "stick", "150 press Esc\n", 1},
      {"a stick held at start-up counts as absent", "stick",
       "1 joy right centre\n100 joy centre centre\n150 press Esc\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Run(c.script, "", std::string("QBT_GAMEPORT=") + c.gamePort);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.Value("JoystickPresent"), c.present);
  }
}

// A missing level file still exits with status 0 and runs no frame pass, but stderr must name the
// file.
TEST_F(Level2RunTest, MissingLevelFileEndsCleanlyWithAMessage) {
  std::remove((dir.path() / "level2.dat").c_str());
  const Result r = Run("150 press Esc\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.Value("exitCode"), 0);
  EXPECT_NE(r.err.find("level2.dat"), std::string::npos) << r.err;
  EXPECT_EQ(r.Value("FramePasses"), 0);
}

}  // namespace
}  // namespace engine_test
