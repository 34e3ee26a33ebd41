#include "tests/streets/street_survey.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/actors/actor_table.h"
#include "engine/core/level_data.h"
#include "engine/sprites/sprite_registry.h"
#include "tests/support/actor_pass.h"
#include "tools/common/text_source.h"
#include "tools/levelbuild/level_builder.h"
#include "tools/spritegen/set_listing.h"

namespace street_test {

namespace {

constexpr int kRows = 12;
constexpr int kPlayfieldRows = 209;
// The sky's colours in the tiles' palette (DAC entries of the back picture's
// first 20 colours).
constexpr uint8_t kSkyFirst = 96;
constexpr uint8_t kSkyLast = 115;

// A whole word that is a number from 0 on.
bool Number(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  const auto [at, fault] = std::from_chars(word.data(), end, out);
  return fault == std::errc() && at == end && out >= 0;
}

uint16_t Word(uint32_t at) {
  return static_cast<uint16_t>(LevelDataSegment[at] | LevelDataSegment[at + 1] << 8);
}

// The three columns a kind's footing is tested at, for a cell at x.
std::array<int, 3> FootColumns(const ActorTrack& t, int x) {
  return {x + t.width / 4, x + t.hotX, x + t.width - 1 - t.width / 4};
}

// Whether a kind that stands on the ground, hangs or crawls on a wall finds
// what it needs at one column of its cell at playfield row y.
bool HoldsAt(const StreetMap& map, const KindFooting& kind, int column, int y, int below) {
  switch (kind.footing) {
    case Footing::Ground:
      for (int row = below - kind.sink; row <= below + kind.lift; ++row)
        if (map.SolidTop(column, row) || map.CarryingTop(column, row)) return true;
      return false;
    case Footing::Hang:
      // A thread that climbs out of the map's top is judged where the map
      // is, as a crawler on a wall is.
      return y - 1 < kFirstMapRow || map.Opaque(column, y - 1);
    case Footing::Wall: {
      // Above the map there is only sky and below it the ground under the
      // pavement: a crawler that climbs out of the map or down into a drain
      // is judged where the map is.
      const int middle = y + (below - y) / 2;
      return middle < kFirstMapRow || middle >= kFirstMapRow + kRows * 16 ||
             map.Opaque(column, middle);
    }
    default:
      return false;
  }
}

// What a kind missed, for its fault line.
std::string Nothing(Footing footing) {
  switch (footing) {
    case Footing::Shelf:
      return "its foot is on no carrying top";
    case Footing::Post:
      return "its post stands on nothing that carries it";
    case Footing::Rest:
      return "it rests on no carrying top";
    case Footing::Hang:
      return "nothing over its cell";
    case Footing::Wall:
      return "nothing behind its cell";
    default:
      return "nothing under its cell";
  }
}

}  // namespace

bool StreetMap::Load(const std::string& assets, const std::string& map, const std::string& sheet,
                     std::string& error) {
  const auto read = [&](const std::string& file, std::string& text) {
    if (tools::ReadTextFile(file, text)) return true;
    error = file + ": cannot read the file";
    return false;
  };
  std::string mapText, attributeText;
  tools::LevelMapText text;
  if (!read(assets + "/levels/" + map + ".txt", mapText) ||
      !tools::ParseLevelMap(mapText, text, error))
    return false;
  if (!read(assets + "/tiles/" + sheet + ".txt", attributeText) ||
      !tools::ParseTileAttributes(attributeText, attributes_, error))
    return false;
  if (!tools::ReadIndexedPng(assets + "/tiles/" + sheet + ".png", sheet_, error)) return false;
  columns_ = 20 * text.screens;
  cells_ = text.cells;
  // The tops: a line per run, map pixel row and first and last column.
  const std::string topsFile = assets + "/levels/" + map + ".tops";
  std::string tops;
  if (!read(topsFile, tops)) return false;
  const int width = columns_ * 16;
  tops_.assign(static_cast<size_t>(width) * kRows * 16, false);
  int line = 0;
  for (const std::vector<std::string>& w : tools::WordLines(tops)) {
    ++line;
    if (w.empty()) continue;
    int row = -1, first = -1, last = -1;
    if (w.size() != 3 || !Number(w[0], row) || !Number(w[1], first) || !Number(w[2], last) ||
        row >= kRows * 16 || last < first || last >= width) {
      error = topsFile + ":" + std::to_string(line) + ": not a row and a run of columns in the map";
      return false;
    }
    for (int x = first; x <= last; ++x) tops_[static_cast<size_t>(row) * width + x] = true;
  }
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

bool StreetMap::CarryingTop(int x, int row) const {
  const int y = row - kFirstMapRow;
  if (y < 0 || y >= kRows * 16 || x < 0 || x >= columns_ * 16) return false;
  return tops_[static_cast<size_t>(y) * columns_ * 16 + x];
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

std::vector<ActorTrack> TrackPlacements(const std::string& assets, const std::string& program,
                                        int frames) {
  const std::vector<std::string> setNames = SetNames(assets, program);
  std::map<std::string, Foot> feet;  // by set, read from its sheet once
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
    t.hotY = t.y + kPlacementOffsetY - a.y;
    if (feet.count(t.set) == 0) {
      tools::IndexedImage sheet;
      std::string error;
      if (tools::ReadIndexedPng(assets + "/sprites/" + t.set + ".png", sheet, error))
        feet[t.set] = FootOf(sheet, t.width, t.hotY);
    }
    t.foot = feet[t.set];
    t.handler = a.handler;
    // Each pass: the cell it is in (-1 below the playfield), its row and
    // whether it stands in its fall on what the engine takes for solid.
    struct Pass {
      int cell;
      int16_t y;
      bool standing;
    };
    std::vector<Pass> passes;
    for (int f = 0; f <= frames && ActorCount >= 1 && a.removeFlag == 0; ++f) {
      const std::pair<int16_t, int16_t> cell{a.x, a.y};
      int index = -1;
      if (a.y < kPlayfieldRows) {
        const auto seen = std::find(t.cells.begin(), t.cells.end(), cell);
        index = static_cast<int>(seen - t.cells.begin());
        if (seen == t.cells.end()) t.cells.push_back(cell);
      }
      passes.push_back({index, a.y, a.fallSpeed == 1});
      qbt::test::StandingViewAt(a.x + 160);
      qbt::test::ActorPass();
    }
    t.down.assign(t.cells.size(), false);
    t.resting.assign(t.cells.size(), false);
    // It comes down in a run of passes at one row when the runs before and
    // after it are higher (or there are none).
    for (size_t first = 0; first < passes.size();) {
      size_t end = first;
      while (end < passes.size() && passes[end].y == passes[first].y) ++end;
      if ((first == 0 || passes[first - 1].y < passes[first].y) &&
          (end == passes.size() || passes[end].y < passes[first].y))
        for (size_t k = first; k < end; ++k)
          if (passes[k].cell >= 0) t.down[static_cast<size_t>(passes[k].cell)] = true;
      first = end;
    }
    for (size_t first = 0; first < passes.size();) {
      size_t end = first;
      while (end < passes.size() && passes[end].standing) ++end;
      if (end - first >= static_cast<size_t>(kRestPasses))
        for (size_t k = first; k < end; ++k)
          if (passes[k].cell >= 0) t.resting[static_cast<size_t>(passes[k].cell)] = true;
      first = end == first ? end + 1 : end;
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
  const auto carrying = [&](int x, int row) { return map.CarryingTop(x, row); };

  std::vector<std::string> faults;
  for (const ActorTrack& t : tracks) {
    if (!t.exists) continue;
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const KindFooting& k) { return t.set == k.set; });
    if (kind == kinds.end()) continue;
    for (size_t i = 0; i < t.cells.size(); ++i) {
      const auto [x, y] = t.cells[i];
      // What hops is judged where it comes down, a faller where it rests and
      // a player can see it.
      if (kind->footing == Footing::Shelf && !t.down[i]) continue;
      if (kind->footing == Footing::Rest &&
          (!t.resting[i] || x + t.width <= 0 || x >= map.Columns() * 16))
        continue;
      bool holds = true;
      const int below = y + t.height;
      // Standing on a carrier (a fountain on its hydrant) takes the whole cell.
      if (kind->alsoOn != nullptr && tops.count(kind->alsoOn) != 0) {
        bool carried = false;
        for (const Top& top : tops.at(kind->alsoOn))
          carried = carried || (x + t.hotX >= top.left && x + t.hotX <= top.right &&
                                top.row >= below - kind->sink && top.row <= below + kind->lift);
        if (carried) continue;
      }
      switch (kind->footing) {
        case Footing::Shelf:
        case Footing::Rest:
          holds = Rests(t.foot, x, y, kind->sink, -1, carrying);
          break;
        case Footing::Post:
          holds = Rests(t.foot, x, y, kind->sink, t.hotX, carrying);
          break;
        default:
          // A thread, a hook or a wall is looked for at the hot spot only.
          for (int column : FootColumns(t, x)) {
            if ((kind->footing == Footing::Hang || kind->footing == Footing::Wall) &&
                column != x + t.hotX)
              continue;
            holds = holds && HoldsAt(map, *kind, column, y, below);
          }
      }
      if (!holds) {
        faults.push_back(t.Name() + ": " + Nothing(kind->footing) + " at " + std::to_string(x) +
                         "/" + std::to_string(y));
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
