#include "tests/streets/street_survey.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/actors/actor_table.h"
#include "engine/core/level_data.h"
#include "engine/sprites/sprite_registry.h"
#include "tests/support/actor_pass.h"
#include "tools/levelbuild/level_builder.h"
#include "tools/spritegen/set_listing.h"

namespace street_test {

namespace {

constexpr int kRows = 12;
constexpr int kFirstMapRow = 17;  // the playfield row of map row 0's top
constexpr int kPlayfieldRows = 209;
// The sky's colours in the tiles' palette (DAC entries of the back picture's
// first 20 colours).
constexpr uint8_t kSkyFirst = 96;
constexpr uint8_t kSkyLast = 115;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

uint16_t Word(uint32_t at) {
  return static_cast<uint16_t>(LevelDataSegment[at] | LevelDataSegment[at + 1] << 8);
}

// The three columns a kind's footing is tested at, for a cell at x.
std::array<int, 3> FootColumns(const ActorTrack& t, int x) {
  return {x + t.width / 4, x + t.hotX, x + t.width - 1 - t.width / 4};
}

}  // namespace

bool StreetMap::Load(const std::string& assets, const std::string& map, const std::string& sheet,
                     std::string& error) {
  tools::LevelMapText text;
  if (!tools::ParseLevelMap(ReadFile(assets + "/levels/" + map + ".txt"), text, error)) return false;
  if (!tools::ParseTileAttributes(ReadFile(assets + "/tiles/" + sheet + ".txt"), attributes_, error))
    return false;
  if (!tools::ReadIndexedPng(assets + "/tiles/" + sheet + ".png", sheet_, error)) return false;
  columns_ = 20 * text.screens;
  cells_ = text.cells;
  return true;
}

uint8_t StreetMap::Attribute(int row, int column) const {
  if (row < 0 || row >= kRows || column < 0 || column >= columns_) return 0;
  return attributes_[cells_[static_cast<size_t>(row) * columns_ + column]];
}

int StreetMap::Tile(int x, int row) const {
  const int r = (row - kFirstMapRow) / 16, c = x / 16;
  if (row < kFirstMapRow || r >= kRows || x < 0 || c >= columns_) return 0;
  return cells_[static_cast<size_t>(r) * columns_ + c];
}

uint8_t StreetMap::Pixel(int x, int row) const {
  const int t = Tile(x, row);
  if (t == 0) return 0;
  return sheet_.at((t % 16) * 16 + x % 16, (t / 16) * 16 + (row - kFirstMapRow) % 16);
}

bool StreetMap::Opaque(int x, int row) const {
  // The far skyline behind the gaps is painted in the sky's own colours: it
  // is backdrop, nothing to stand on.
  const uint8_t p = Pixel(x, row);
  return p != 0 && (p < kSkyFirst || p > kSkyLast);
}

bool StreetMap::SolidTop(int x, int row) const {
  return row >= kFirstMapRow && (row - kFirstMapRow) % 16 == 0 &&
         (Attribute((row - kFirstMapRow) / 16, x / 16) & tools::kAttrSolid) != 0;
}

std::string ActorTrack::Name() const {
  return set + " at " + std::to_string(x) + "/" + std::to_string(y);
}

std::vector<std::string> SetNames(const std::string& assets, const std::string& program) {
  std::vector<std::string> names;
  std::string error;
  if (!spritegen::ReadSetListing(assets + "/programs/" + program + ".sets", names, error)) {
    throw std::runtime_error(error);
  }
  names.insert(names.begin(), "");
  return names;
}

std::vector<ActorTrack> TrackPlacements(const std::vector<std::string>& setNames, int frames) {
  std::vector<ActorTrack> tracks;
  for (uint32_t at = PlacementListPtr; static_cast<int16_t>(Word(at)) != kPlacementListEnd;
       at += kPlacementRecordBytes) {
    ActorTrack& t = tracks.emplace_back();
    t.placement = static_cast<int>(tracks.size()) - 1;
    t.x = static_cast<int16_t>(Word(at));
    t.y = static_cast<int16_t>(Word(at + 2));
    t.script = LevelDataSegment[at + 6];
    InitActorTable();
    SpawnActor(t.x, t.y, Word(at + 4), ScriptTableEntry(t.script), 0);
    if (ActorCount == 0) continue;
    const Actor& a = ActorTable[1];
    t.exists = true;
    t.set = a.spriteSet < setNames.size() ? setNames[a.spriteSet] : "set " + std::to_string(a.spriteSet);
    t.width = a.width;
    t.height = a.height;
    t.hotX = t.x + kPlacementOffsetX - a.x;
    t.handler = a.handler;
    for (int f = 0; f <= frames && ActorCount >= 1 && a.removeFlag == 0; ++f) {
      const std::pair<int16_t, int16_t> cell{a.x, a.y};
      if (a.y < kPlayfieldRows && std::find(t.cells.begin(), t.cells.end(), cell) == t.cells.end())
        t.cells.push_back(cell);
      qbt::test::StandingViewAt(a.x + 160);
      qbt::test::ActorPass();
    }
  }
  InitActorTable();
  return tracks;
}

std::vector<std::string> FootingFaults(const StreetMap& map, const std::vector<ActorTrack>& tracks,
                                       std::span<const KindFooting> kinds) {
  // The tops of the actors that may carry others, where they spawn.
  struct Top {
    int left, right, row;
  };
  std::map<std::string, std::vector<Top>> tops;
  for (const ActorTrack& t : tracks)
    if (t.exists && !t.cells.empty())
      tops[t.set].push_back({t.cells[0].first, t.cells[0].first + t.width - 1, t.cells[0].second});

  std::vector<std::string> faults;
  for (const ActorTrack& t : tracks) {
    if (!t.exists) continue;
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const KindFooting& k) { return t.set == k.set; });
    if (kind == kinds.end()) continue;
    for (const auto& [x, y] : t.cells) {
      bool holds = true;
      const int below = y + t.height;
      // Standing on a carrier (a fountain on its hydrant) takes the whole cell.
      if (kind->alsoOn != nullptr && tops.count(kind->alsoOn) != 0) {
        bool carried = false;
        for (const Top& top : tops.at(kind->alsoOn))
          carried = carried || (x + t.hotX >= top.left && x + t.hotX <= top.right &&
                                top.row >= below - kind->sink && top.row <= below + 2);
        if (carried) continue;
      }
      // A thread, a hook or a wall is looked for at the hot spot only.
      const bool atHotSpot = kind->footing == Footing::Hang || kind->footing == Footing::Wall;
      for (int column : FootColumns(t, x)) {
        if (atHotSpot && column != x + t.hotX) continue;
        bool here = false;
        switch (kind->footing) {
          case Footing::Ground:
            for (int row = below - kind->sink; row <= below + 2; ++row)
              here = here || map.SolidTop(column, row);
            break;
          case Footing::Shelf:
            for (int row = below - kind->sink; row <= below + 2; ++row)
              here = here || map.Opaque(column, row);
            break;
          case Footing::Hang:
            // A thread that climbs out of the map's top is judged where the
            // map is, as a crawler on a wall is.
            here = y - 1 < kFirstMapRow || map.Opaque(column, y - 1);
            break;
          case Footing::Wall: {
            // Above the map there is only sky and below it the ground under
            // the pavement: a crawler that climbs out of the map or down into
            // a drain is judged where the map is.
            const int middle = y + t.height / 2;
            here = middle < kFirstMapRow || middle >= kFirstMapRow + kRows * 16 ||
                   map.Opaque(column, middle);
            break;
          }
        }
        holds = holds && here;
      }
      if (!holds) {
        faults.push_back(t.Name() + ": nothing " +
                         (kind->footing == Footing::Hang   ? "over"
                          : kind->footing == Footing::Wall ? "behind"
                                                           : "under") +
                         " its cell at " + std::to_string(x) + "/" + std::to_string(y));
        break;  // one line per actor
      }
    }
  }
  return faults;
}

bool IsPickupHandler(uint8_t handler) {
  switch (handler) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 13: case 14: case 16: case 20:
      return true;
    default:
      return false;
  }
}

std::vector<std::string> HiddenPickups(const std::vector<ActorTrack>& tracks) {
  std::vector<std::string> faults;
  for (const ActorTrack& p : tracks) {
    if (!p.exists || p.cells.empty() || !IsPickupHandler(p.handler)) continue;
    const auto [px, py] = p.cells[0];
    for (const ActorTrack& o : tracks) {
      if (&o == &p || !o.exists || o.cells.empty() || o.set == "InvisibleSprites") continue;
      // A handful of coins bursts apart from one spot as it falls.
      if (o.set == p.set && o.x == p.x && o.y == p.y) continue;
      const auto [ox, oy] = o.cells[0];
      const int w = std::min(px + p.width, ox + o.width) - std::max<int>(px, ox);
      const int h = std::min(py + p.height, oy + o.height) - std::max<int>(py, oy);
      if (w > 0 && h > 0 && 2 * w * h > p.width * p.height)
        faults.push_back(p.Name() + " lies under " + o.Name());
    }
  }
  return faults;
}

std::vector<std::string> LadderFaults(const StreetMap& map) {
  std::vector<std::string> faults;
  for (int c = 0; c < map.Columns(); ++c)
    for (int r = 0; r < kRows; ++r) {
      const bool ladder = (map.Attribute(r, c) & tools::kAttrLadder) != 0;
      const bool above = r > 0 && (map.Attribute(r - 1, c) & tools::kAttrLadder) != 0;
      if (ladder && !above && (map.Attribute(r, c) & tools::kAttrSolid) == 0)
        faults.push_back("the ladder in column " + std::to_string(c) + " ends in row " +
                         std::to_string(r) + " with nothing to step off onto");
    }
  return faults;
}

}  // namespace street_test
