// A level's street as a player sees it: every placed actor spawned alone on
// its street and run with the view following it, so that its whole path is
// known, and the checks that what stands has something under it, what hangs
// has something over it, no pickup lies hidden under another actor at start
// and every ladder leads somewhere.
//
// The level program's module initialisations must have run and its level
// file be loaded (the actors' scripts move by the real engine); the map the
// checks read is the committed source the level file is built from, with
// the carrying tops its painter wrote beside it, and an actor's foot is read
// from its committed sprite sheet.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/streets/footing_rule.h"
#include "tools/common/png_image.h"

namespace street_test {

// The playfield row of the map's top row of pixels.
inline constexpr int kFirstMapRow = 17;

// The committed map of a street with its tile sheet, tile attributes and
// carrying tops.
class StreetMap {
 public:
  // assets/levels/MAP.txt in the tiles of assets/tiles/SHEET.png and .txt,
  // and the tops of assets/levels/MAP.tops.
  bool Load(const std::string& assets, const std::string& map, const std::string& sheet,
            std::string& error);
  int Columns() const { return columns_; }
  uint8_t Attribute(int row, int column) const;
  // At world x and playfield row: the map paints something there that is
  // not sky (nor the far skyline, painted in the sky's colours).
  bool Opaque(int x, int row) const;
  // The playfield row is the top pixel row of a solid tile.
  bool SolidTop(int x, int row) const;
  // At world x and playfield row the map paints the top edge of something
  // that carries what is set on it (a cornice, a sill, a deck, a post's cap).
  bool CarryingTop(int x, int row) const;
  // The palette index of the map's pixel (0 for sky).
  uint8_t Pixel(int x, int row) const;
  const tools::IndexedImage& Sheet() const { return sheet_; }

 private:
  int Tile(int x, int row) const;
  int columns_ = 0;
  std::vector<uint8_t> cells_;
  std::vector<bool> tops_;  // by map pixel: columns_ * 16 across
  std::array<uint8_t, 256> attributes_{};
  tools::IndexedImage sheet_;
};

// One placement and the cells its actor takes along its path.
struct ActorTrack {
  int placement = 0;  // index in the placement list
  uint8_t script = 0;
  int16_t x = 0, y = 0;  // placement coordinates
  bool exists = false;   // false: its role has no sprite set here
  std::string set;       // its sprite set's name
  int width = 0, height = 0;
  int hotX = 0;  // the hot spot's x in the cell
  int hotY = 0;  // and its row
  Foot foot;
  uint8_t handler = 0;
  // Distinct cell positions (world x, playfield row of the top), first the
  // one it spawns at; positions below the playfield are left out.
  std::vector<std::pair<int16_t, int16_t>> cells;
  // For each of those, whether it came down there (in a run of passes at
  // that row with a higher row before and after it, or none: not in the
  // middle of a hop), and whether it rested there (stood in its fall on what
  // the engine takes for solid through kRestPasses passes or more in a row).
  std::vector<bool> down;
  std::vector<bool> resting;

  std::string Name() const;
};

// The sprite set names of a program in registration order (id 1 first), from
// its listing assets/programs/PROGRAM.sets; throws when the listing cannot
// be read.
std::vector<std::string> SetNames(const std::string& assets, const std::string& program);

// Every placement of the published placement list of `program`, each run
// alone for `frames` frame-loop passes, with its sprite set's name (from
// assets/programs/PROGRAM.sets) and foot (from its sheet in assets/sprites).
std::vector<ActorTrack> TrackPlacements(const std::string& assets, const std::string& program,
                                        int frames);

// How a kind of actor rests in the street, tested at every cell of its path.
enum class Footing {
  Ground,  // on the top edge of a solid tile or on a carrying top (a
           // pedestal, a plinth) right under its cell (or up to `lift`
           // rows under it), at three columns: a quarter of its width in
           // from either side and its hot spot
  Shelf,   // its whole foot on carrying tops (Rests) wherever it comes
           // down
  Post,    // a sign: the middle of its foot, 2 columns either side of its
           // hot spot, on carrying tops (a post's cap or a standard's plate,
           // both of which reach down to the pavement, or a ledge)
  Rest,    // falls and bounces with the map, but where it comes to rest
           // its whole foot is on carrying tops (Rests)
  Hang,    // from anything the map paints in the row over its cell (hot
           // spot column only: a thread or a hook), where that row is
           // inside the map
  Wall,    // in front of the map's pixels all along, where it is inside the
           // map (crawlers on a wall)
};

// Passes in a row that a faller stands on what the engine takes for solid
// (its fall speed held at 1) before it counts as resting: more than the
// turn at the top of a bounce takes.
inline constexpr int kRestPasses = 8;

struct KindFooting {
  const char* set;
  Footing footing;
  const char* alsoOn = nullptr;  // a set whose actors' tops also carry it
  // Rows at the foot of its cell that may reach into what carries it (a
  // basin over the top of its hydrant, a plinth sunk into the pavement).
  int sink = 0;
  // Rows its cell may stand over what carries it, as its sprite is drawn:
  // none, but a water jet's hot spot lies below its cell, which stands a
  // row over its hydrant's; on a basin it stands on the rim or, placed as
  // over a hydrant, a row over it.
  int lift = 0;
};

// One line per actor and cell where its kind's footing fails.
std::vector<std::string> FootingFaults(const StreetMap& map, const std::vector<ActorTrack>& tracks,
                                       std::span<const KindFooting> kinds);

// Handler codes of the pickups: the items, coins, sparks, health, energy,
// question marks and the hourglass.
bool IsPickupHandler(uint8_t handler);
// One line per pickup whose cell at start is more than half covered by the
// cell of another visible actor.
std::vector<std::string> HiddenPickups(const std::vector<ActorTrack>& tracks);

// One line per ladder whose top tile is not solid: the hero climbing it
// could not step off at the top.
std::vector<std::string> LadderFaults(const StreetMap& map);

}  // namespace street_test
