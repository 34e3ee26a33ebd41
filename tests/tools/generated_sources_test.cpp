// The committed sources that a tool run by hand draws (the streets' tile
// sheets, attributes and maps, the levels' pictures, the sprite sheets) are
// exactly what the tool draws from the committed layouts and manifests: the
// tool is run into a scratch directory and every file compared. Which tool
// draws a file, or whether it is made by hand, is what assets/README.md's
// table of makers says. A hand edit of a drawn file, a change to a painter
// not run again, or a file nobody is said to make, fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "tools/common/text_source.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The regular files in the folders under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().parent_path() != root)
      out.insert(fs::relative(e.path(), root).generic_string());
  return out;
}

// `*` stands for any run of characters but '/'.
bool Matches(const std::string& pattern, const std::string& name) {
  const size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern == name;
  if (name.compare(0, star, pattern, 0, star) != 0) return false;
  for (size_t at = star; at <= name.size(); ++at) {
    if (Matches(pattern.substr(star + 1), name.substr(at))) return true;
    if (at < name.size() && name[at] == '/') break;
  }
  return false;
}

// The table of makers: its rows as (maker, file names and patterns), the
// maker without its backticks. The table is the one whose header starts
// "| Made by".
std::vector<std::pair<std::string, std::vector<std::string>>> MakerTable(const std::string& text) {
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  std::istringstream lines(text);
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("| Made by", 0) == 0) {
      inTable = true;
      std::getline(lines, line);  // the rule under the header
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    auto quoted = [](const std::string& cell) {
      std::vector<std::string> out;
      for (size_t open = cell.find('`'); open != std::string::npos;) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        out.push_back(cell.substr(open + 1, close - open - 1));
        open = cell.find('`', close + 1);
      }
      return out;
    };
    const std::vector<std::string> maker = quoted(cells[0]);
    rows.emplace_back(tools::Trim(maker.empty() ? cells[0] : maker[0]), quoted(cells[2]));
  }
  return rows;
}

// Who makes `file` by the table: the row naming it in full, else the one
// whose pattern matches it; "" for none, "?" when two rows claim it alike.
std::string MakerOf(const std::vector<std::pair<std::string, std::vector<std::string>>>& table,
                    const std::string& file) {
  std::set<std::string> exact, matched;
  for (const auto& [maker, names] : table)
    for (const std::string& n : names) {
      if (n == file) exact.insert(maker);
      if (Matches(n, file)) matched.insert(maker);
    }
  const std::set<std::string>& by = exact.empty() ? matched : exact;
  return by.empty() ? "" : by.size() > 1 ? "?" : *by.begin();
}

std::string ReadText(const fs::path& path) {
  const std::vector<char> bytes = Bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(GeneratedSources, TheTableOfMakersSaysWhoMakesEachFile) {
  const std::string readme =
      "| Made by | From | Files |\n"
      "|---|---|---|\n"
      "| `spritedraw` | its drawings | `sprites/*.png`, `pictures/a.png` |\n"
      "| hand | | `sprites/*.txt`, `sprites/HeroSprites.png`, `font/*.txt` |\n"
      "| `tiledraw` | layouts | `levels/*.txt`, `font/*.txt` |\n"
      "\n"
      "| Source | Built into | Tool |\n"
      "| `sound/*.txt` | samples | `samplesynth` |\n";
  struct Case {
    const char* file;
    const char* maker;
  };
  const Case cases[] = {
      {"sprites/AntSprites.png", "spritedraw"},
      {"sprites/AntSprites.txt", "hand"},
      {"sprites/HeroSprites.png", "hand"},  // declared hand-made: the full name wins
      {"pictures/a.png", "spritedraw"},
      {"pictures/b.png", ""},              // in no row
      {"sprites/old/AntSprites.png", ""},  // `*` stays within its folder
      {"sound/hupe.txt", ""},              // another table's rows are no makers
      {"font/cp437_8x8.txt", "?"},         // claimed by two rows alike
  };
  const auto table = MakerTable(readme);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(MakerOf(table, c.file), c.maker);
  }
}

TEST(GeneratedSources, TheToolsDrawWhatIsCommitted) {
  const fs::path assets = QBT_ASSETS_DIR;
  const auto table = MakerTable(ReadText(assets / "README.md"));
  ASSERT_FALSE(table.empty()) << "assets/README.md has no table of makers";
  std::map<std::string, std::string> makerOf;
  for (const std::string& file : FilesUnder(assets)) {
    makerOf[file] = MakerOf(table, file);
    EXPECT_NE(makerOf[file], "") << file << " is made by no one in assets/README.md's table";
    EXPECT_NE(makerOf[file], "?") << file << " has two makers in assets/README.md's table";
  }

  struct Tool {
    const char* name;
    std::string command;              // run in the scratch directory
    std::vector<std::string> inputs;  // committed sources copied there first
  };
  std::vector<std::string> manifests;
  for (const auto& e : fs::directory_iterator(assets / "sprites"))
    if (e.path().extension() == ".txt") manifests.push_back("sprites/" + e.path().filename().string());
  const Tool tools[] = {
      {"tiledraw", std::string(QBT_TILEDRAW) + " " + assets.string() + " --into assets", {}},
      {"spritedraw", std::string(QBT_SPRITEDRAW) + " .", manifests},
  };
  std::set<std::string> known{"hand"};
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    known.insert(tool.name);
    qbt::test::ScratchDirectory dir;
    fs::create_directories("assets/sprites");
    fs::create_directories("assets/pictures");
    for (const std::string& input : tool.inputs)
      fs::copy_file(assets / input, fs::path("assets") / input);
    ASSERT_EQ(std::system((tool.command + " >out.txt 2>&1").c_str()), 0) << ReadText("out.txt");
    std::set<std::string> drawn = FilesUnder("assets");
    for (const std::string& input : tool.inputs) drawn.erase(input);
    ASSERT_FALSE(drawn.empty());
    for (const std::string& file : drawn) {
      SCOPED_TRACE(file);
      const std::string maker = MakerOf(table, file);
      EXPECT_EQ(maker, tool.name) << tool.name << " draws it, but assets/README.md's table says "
                                  << (maker.empty() ? "nobody makes it" : "it is made by " + maker);
      ASSERT_TRUE(fs::exists(assets / file)) << "drawn but not committed";
      EXPECT_TRUE(Bytes(assets / file) == Bytes(fs::path("assets") / file))
          << "the committed file is not what " << tool.name << " draws: run it again";
    }
    for (const auto& [file, maker] : makerOf)
      EXPECT_TRUE(maker != tool.name || drawn.count(file) != 0)
          << file << " is committed as drawn by " << tool.name << " but no longer drawn";
  }
  for (const auto& [maker, names] : table)
    EXPECT_TRUE(known.count(maker) != 0)
        << "assets/README.md names a maker this test cannot run: " << maker;
}

}  // namespace
