// windowicon against icons made here: it turns a good icon into the table of
// the window's icon, each pixel a square of the scale, and refuses, with the
// file and the fault named and no table written, an icon of the wrong shape,
// a pixel outside the icon's palette or a scale that is no whole number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "tools/common/png_image.h"

namespace {

std::string Read(const char* path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(WindowIcon, ChecksTheIconAndWritesTheTable) {
  struct Case {
    const char* name;
    int width, height;
    int colour;  // of pixel (1, 0); the others are 0, see-through
    const char* scale;
    const char* message;  // expected on stderr; empty for success
  };
  const Case cases[] = {
      {"a good icon", 16, 16, 2, "2", ""},
      {"the largest", 64, 64, 1, "1", ""},
      {"not square", 16, 15, 1, "2",
       "icon.png: the icon must be square, 8 to 64 pixels a side, "
       "not 16 x 15"},
      {"too small", 4, 4, 1, "2", "icon.png: the icon must be square"},
      {"too large", 72, 72, 1, "1", "icon.png: the icon must be square"},
      {"a colour past its palette", 16, 16, 3, "2",
       "icon.png: colour 3 at 1,0 is not in its palette of 3"},
      {"scale zero", 16, 16, 1, "0", "the scale must be a whole number from 1 to 8, not 0"},
      {"scale not a number", 16, 16, 1, "2x",
       "the scale must be a whole number from 1 to 8, not 2x"},
  };
  qbt::test::ScratchDirectory dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::IndexedImage icon;
    icon.width = c.width;
    icon.height = c.height;
    icon.pixels.assign(size_t(c.width) * c.height, 0);
    icon.palette = {{0, 0, 0}, {0x12, 0x34, 0x56}, {0xAB, 0xCD, 0xEF}};
    icon.at(1, 0) = uint8_t(c.colour);
    std::string error;
    ASSERT_TRUE(tools::WriteIndexedPng("icon.png", icon, error)) << error;
    std::filesystem::remove("icon.h");
    const std::string command =
        std::string(QBT_WINDOWICON) + " icon.png " + c.scale + " icon.h 2>err.txt";
    const int status = std::system(command.c_str());
    const std::string err = Read("err.txt");
    if (*c.message != 0) {
      EXPECT_NE(status, 0);
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
      EXPECT_FALSE(std::filesystem::exists("icon.h"));
      continue;
    }
    ASSERT_EQ(status, 0) << err;
    const std::string table = Read("icon.h");
    const int scale = std::atoi(c.scale), side = c.width * scale;
    EXPECT_NE(table.find("kWindowIconSize = " + std::to_string(side) + ";"), std::string::npos);
    // The pixels: the one drawn a square of the scale in its colour, all
    // else see-through.
    std::istringstream words(table.substr(table.find("= {")));
    std::vector<uint32_t> pixels;
    for (std::string word; words >> word;)
      if (word.rfind("0x", 0) == 0) pixels.push_back(uint32_t(std::stoul(word, nullptr, 16)));
    ASSERT_EQ(pixels.size(), size_t(side) * side);
    const auto& rgb = icon.palette[c.colour];
    const uint32_t drawn = 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        ASSERT_EQ(pixels[size_t(y) * side + x], x / scale == 1 && y / scale == 0 ? drawn : 0u)
            << "at " << x << "," << y;
  }
}

}  // namespace
