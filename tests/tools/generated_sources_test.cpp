// The committed sources that a tool run by hand draws (the streets' tile
// sheets, attributes and maps, the levels' pictures, the sprite sheets) are
// exactly what the tool draws from the committed layouts and manifests: the
// tool is run into a scratch directory and every file compared. A hand edit
// of a drawn file, or a change to a painter not run again, fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The regular files under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
  return out;
}

TEST(GeneratedSources, TheToolsDrawWhatIsCommitted) {
  const fs::path assets = QBT_ASSETS_DIR;
  struct Case {
    const char* tool;
    std::string command;                // run in the scratch directory
    std::vector<std::string> inputs;    // committed sources copied there first
    std::string drawn;                  // where it draws, under the scratch directory
    std::vector<std::string> complete;  // committed folders it must draw all of
  };
  std::vector<std::string> manifests;
  for (const auto& e : fs::directory_iterator(assets / "sprites"))
    if (e.path().extension() == ".txt") manifests.push_back("sprites/" + e.path().filename().string());
  const Case cases[] = {
      {"tiledraw", std::string(QBT_TILEDRAW) + " " + assets.string() + " --into assets", {},
       "assets", {"tiles", "levels"}},
      {"spritedraw", std::string(QBT_SPRITEDRAW) + " .", manifests, "assets", {"sprites"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    qbt::test::ScratchDirectory dir;
    fs::create_directories("assets/sprites");
    fs::create_directories("assets/pictures");
    for (const std::string& input : c.inputs) fs::copy_file(assets / input, fs::path("assets") / input);
    ASSERT_EQ(std::system((c.command + " >out.txt 2>&1").c_str()), 0)
        << std::string(Bytes("out.txt").data(), Bytes("out.txt").size());
    std::set<std::string> drawn = FilesUnder(c.drawn);
    for (const std::string& input : c.inputs) drawn.erase(input);
    ASSERT_FALSE(drawn.empty());
    for (const std::string& file : drawn) {
      SCOPED_TRACE(file);
      ASSERT_TRUE(fs::exists(assets / file)) << "drawn but not committed";
      EXPECT_TRUE(Bytes(assets / file) == Bytes(fs::path(c.drawn) / file))
          << "the committed file is not what " << c.tool << " draws: run it again";
    }
    for (const std::string& folder : c.complete)
      for (const std::string& file : FilesUnder(assets / folder)) {
        const std::string rel = folder + "/" + file;
        const bool hand = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".txt") == 0 &&
                          folder == "sprites";
        EXPECT_TRUE(hand || drawn.count(rel) != 0) << rel << " is committed but no longer drawn";
      }
  }
}

}  // namespace
