// The FM player's music file read back row by row, for the tests of a built
// song.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qbt::test {

using Writes = std::vector<std::pair<int, int>>;

// One row as the player performs it.
struct Row {
  int speed = -1;  // the last 05h operand, -1 for none
  Writes writes;
  bool nextEntry = false;  // closed by FFh FEh
};

// The music file walked the way the player walks it, entry by entry, until
// the stub after the last entry (a jump back or a stop).
struct Song {
  std::vector<int> entries;     // stream offsets of the order list
  std::vector<Row> rows;        // every row, in playing order, once
  std::vector<uint8_t> ending;  // the stub's bytes: 06h n or 02h
};

inline bool Walk(const std::vector<uint8_t>& f, Song& song) {
  auto u16 = [&](size_t at) { return at + 1 < f.size() ? f[at] | f[at + 1] << 8 : -1; };
  for (size_t entry = 0;; ++entry) {
    const int start = u16(2 * entry);
    if (start < 0 || static_cast<size_t>(start) >= f.size()) return false;
    song.entries.push_back(start);
    size_t pos = static_cast<size_t>(start);
    if (f[pos] == 0x02 || f[pos] == 0x06) {
      song.ending.assign(f.begin() + static_cast<long>(pos),
                         f.begin() + static_cast<long>(std::min(pos + 2, f.size())));
      return true;
    }
    for (bool more = true; more;) {
      Row row;
      while (pos < f.size() && f[pos] == 0x05 && pos + 1 < f.size()) {
        row.speed = f[pos + 1];
        pos += 2;
      }
      if (pos >= f.size()) return false;
      const uint8_t op = f[pos++];
      if (op == 0x01) {
        for (;;) {
          if (pos + 1 >= f.size()) return false;
          const int reg = f[pos], value = f[pos + 1];
          pos += 2;
          if (reg == 0xFF) {
            row.nextEntry = value == 0xFE;
            break;
          }
          row.writes.push_back({reg, value});
        }
      } else if (op != 0x00) {
        return false;
      }
      more = !row.nextEntry;
      song.rows.push_back(row);
    }
  }
}

}  // namespace qbt::test
