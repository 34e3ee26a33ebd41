/*
 * Runs one level program in a scratch directory and reads numbers back out of its dump text with
 * plain string searches, not a JSON parser. RunLevel first links the level's files in, then writes
 * the input script, runs the program with QBT_STATE, QBT_SCRIPT and QBT_DUMP pointing into the
 * directory, and keeps the dump for Value, HandOver and Table. ScriptUntil and LastRetrace read
 * script lines whose leading number is a retrace.
 */
#include "tests/support/level_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace qbt::test {

int64_t LevelRun::Value(const std::string& name) const {
  // The key is matched with its quotes, colon and space, so "Health" cannot match inside
  // "MaxHealth".
  const size_t at = dump.find("\"" + name + "\": ");
  if (at == std::string::npos) return -99999;
  // Skipping name.size() + 4 passes both quotes, the colon and the space: for "Health" that is 10
  // characters from `at`.
  return std::strtoll(dump.c_str() + at + name.size() + 4, nullptr, 10);
}

int64_t LevelRun::HandOver(const std::string& offset, int plane) const {
  size_t at = dump.find("\"" + offset + "\": [");
  if (at == std::string::npos) return -99999;
  at = dump.find('[', at) + 1;
  // Each comma passed moves one element on, so plane 2 starts after the second comma of the array.
  for (int p = 0; p < plane; ++p) at = dump.find(',', at) + 1;
  return std::strtoll(dump.c_str() + at, nullptr, 10);
}

std::vector<std::map<std::string, int64_t>> LevelRun::Table(const std::string& name) const {
  std::vector<std::map<std::string, int64_t>> records;
  size_t at = dump.find("\"" + name + "\": [");
  if (at == std::string::npos) return records;
  // Only records before the table's first ']' are read, which is why a record may hold no array.
  const size_t end = dump.find(']', at);
  while ((at = dump.find('{', at)) < end) {
    const size_t close = dump.find('}', at);
    std::map<std::string, int64_t> fields;
    // Records are flat: "key": number, ...
    for (size_t key = dump.find('"', at); key < close;) {
      const size_t keyEnd = dump.find('"', key + 1);
      // keyEnd + 2 steps over the closing quote and the colon; strtoll skips the space itself.
      fields[dump.substr(key + 1, keyEnd - key - 1)] =
          std::strtoll(dump.c_str() + keyEnd + 2, nullptr, 10);
      // After a record's last field, the next quote found lies past `close`, so the loop ends.
      key = dump.find('"', dump.find(',', keyEnd));
    }
    records.push_back(fields);
    // The next '{' search starts after this record's end.
    at = close;
  }
  return records;
}

void LinkLevelFiles(const std::string& game, int level, ScratchDirectory& dir) {
  namespace fs = std::filesystem;
  const std::string n = std::to_string(level);
  std::vector<std::string> files = {"level" + n + ".dat", "sprite" + n + ".dat"};
  for (const fs::directory_entry& e : fs::directory_iterator(game)) {
    const fs::path extension = e.path().extension();
    if (extension == ".lbm" || extension == ".bbm") files.push_back(e.path().filename());
  }
  // create_symlink throws when a name is already in `dir`, so each directory can take one level's
  // files once.
  for (const std::string& f : files) fs::create_symlink(game + "/" + f, dir / f);
}

LevelRun RunLevel(const std::string& game, int level, const std::string& script,
                  ScratchDirectory& dir) {
  LinkLevelFiles(game, level, dir);
  const std::string n = std::to_string(level);
  WriteFile(dir / "script.txt", script);
  LevelRun r;
  r.run = RunGameProgram(game + "/level" + n, {}, dir.path(),
                         {{"QBT_STATE", dir / "machine.vpc"},
                          {"QBT_SCRIPT", dir / "script.txt"},
                          {"QBT_DUMP", dir / "dump.json"}});
  r.dump = ReadFile(dir / "dump.json");
  return r;
}

std::string PlaythroughScript(int level) {
  const std::string n = std::to_string(level);
  return ReadFile(std::string(QBT_TESTS_DIR) + "/level" + n + "/level" + n + "-playthrough.txt");
}

std::string ScriptUntil(const std::string& script, long until) {
  std::istringstream lines(script);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    // Drops blank lines, '#' comments and every event at or after `until`.
    if (!line.empty() && line[0] != '#' && std::strtol(line.c_str(), nullptr, 10) < until)
      out += line + "\n";
  }
  return out + std::to_string(until) + " quit\n";
}

long LastRetrace(const std::string& script) {
  std::istringstream lines(script);
  long last = 0;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#') last = std::max(last, std::strtol(line.c_str(), nullptr, 10));
  return last;
}

}  // namespace qbt::test
