// tiledraw's reading of a street layout: a line it cannot paint stops it
// before anything is written, with one line naming the file, the line and
// what is wrong with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_directory.h"
#include "tools/common/text_source.h"

namespace {

namespace fs = std::filesystem;

TEST(StreetLayout, ALineThatCannotBePaintedIsNamed) {
  struct Case {
    const char* line;
    const char* expected;  // after "bad.txt:6: "
  };
  const Case cases[] = {
      {"fence 3 4", "no element 'fence'"},
      {"lamp 3 4", "lamp takes 1 numbers"},
      {"lamp three", "lamp: 'three' is not a number"},
      {"tree 18", "tree: columns 18..20 are not all in the street"},
      {"ship 4 12", "ship: columns -2..17 are not all in the street"},
      {"lamp 3 height=2", "lamp takes no keys"},
      {"scaffold 2 4 11 1", "scaffold: top row 1..10 and a ladder column inside it"},
      {"scaffold 2 4 3 4", "scaffold: top row 1..10 and a ladder column inside it"},
      {"standard 34 40", "standard: top pixel row 0..160, its middle 3..12 pixels into a column"},
      {"pedestal 2 2 176", "pedestal: top pixel row 0..175"},
      {"house 0 6", "house: 3n + 1 columns wide"},
      {"house 0 7 roof=thatch", "house: bad roof 'thatch'"},
      {"house 0 7 storeys=1 gallery=2", "house: a gallery above its top floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    qbt::test::ScratchDirectory dir;
    fs::create_directories("in/streets");
    std::ofstream("in/streets/bad.txt") << "# A street of one screen.\nmap bad\nsheet bad\n"
                                           "back back6\nscreens 1\n"
                                        << c.line << "\n";
    // Both stdout and stderr go to out.txt, so the message is found on whichever stream tiledraw
    // uses; the exit status is only checked to be nonzero.
    const int status = std::system(QBT_TILEDRAW " in --into out >out.txt 2>&1");
    EXPECT_NE(status, 0);
    std::string out;
    ASSERT_TRUE(tools::ReadTextFile("out.txt", out));
    // The newline at the end of the search makes the expected text the whole rest of the line, so
    // a message that merely begins with it does not pass.
    EXPECT_NE(out.find("bad.txt:6: " + std::string(c.expected) + "\n"), std::string::npos) << out;
    // No level file may appear: the bad line must stop tiledraw before it writes anything.
    EXPECT_FALSE(fs::exists("out/levels/bad.txt"));
  }
}

}  // namespace
