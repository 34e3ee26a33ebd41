// icongen against sheets made here: it turns a good sheet into the icon
// table and refuses, with the file and the fault named, a sheet of the wrong
// size or an icon that leaves its item's colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_directory.h"
#include "tools/common/png_image.h"

namespace {

tools::IndexedImage Sheet(int width, int height) {
  tools::IndexedImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(size_t(width) * height, 0);
  image.palette.assign(32, {0, 0, 0});
  return image;
}

TEST(IconGen, ChecksTheSheetAndWritesTheTable) {
  struct Case {
    const char* name;
    int width, height;
    int icon, colour;     // one pixel (3, 5) of that icon in that panel colour, or icon -1
    const char* message;  // expected on stderr; empty for success
  };
  const Case cases[] = {
      {"a good sheet", 176, 16, 4, 22, ""},
      {"SUPERJUMP may use greens and blues", 176, 16, 9, 8, ""},
      {"a sheet one icon short", 160, 16, -1, 0, "the icon sheet must be 176 x 16, not 160 x 16"},
      {"an envelope in red", 176, 16, 4, 26, "icon 4 (an envelope) has colour 26 (DAC 90) at 3,5"},
      {"a mark in the empty cell", 176, 16, 0, 1, "icon 0 (the empty cell) has colour 1"},
      {"POWERSNEEZE in green", 176, 16, 8, 9, "icon 8 (POWERSNEEZE) has colour 9"},
  };
  qbt::test::ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::IndexedImage sheet = Sheet(c.width, c.height);
    if (c.icon >= 0) sheet.at(16 * c.icon + 3, 5) = uint8_t(c.colour);
    std::string error;
    ASSERT_TRUE(tools::WriteIndexedPng("icons.png", sheet, error)) << error;
    std::filesystem::remove("icons.h");
    const int status = std::system(QBT_ICONGEN " icons.png icons.h 2>err.txt");
    std::stringstream err;
    err << std::ifstream("err.txt").rdbuf();
    if (*c.message == 0) {
      EXPECT_EQ(status, 0) << err.str();
      std::stringstream table;
      table << std::ifstream("icons.h").rdbuf();
      // Panel colour n is DAC entry 64 + n: the changed pixel and a background one.
      EXPECT_NE(table.str().find("{64, 64, 64, " + std::to_string(64 + c.colour) + ", 64"),
                std::string::npos)
          << table.str().substr(0, 400);
    } else {
      EXPECT_NE(status, 0);
      EXPECT_NE(err.str().find("icons.png: "), std::string::npos) << err.str();
      EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
      EXPECT_FALSE(std::filesystem::exists("icons.h"));
    }
  }
}

}  // namespace
