// The painters a street is made of: each draws one element of the street
// into the world's pixels and sets the attributes of the cells it makes
// solid or climbable. A street's layout (assets/streets/) names them.
#pragma once

#include <cstdint>

#include "tools/tiledraw/world.h"

namespace tiledraw {

enum class Mat { kBrick, kOchre, kCool, kStone };
// What stands on a house's cornice.
enum class Roof { kSlate, kPantiles, kBalustrade, kFlat };
// A house's ground floor: a door among windows, or a shop front.
enum class Ground { kDoor, kShop };
// Which edge of a house front its drainpipe runs down.
enum class Pipe { kNone, kRight, kLeft };

struct Building {
  int col = 0;
  int cols = 7;     // 3n + 1
  int storeys = 2;  // upper floors, 1..3
  Mat mat = Mat::kBrick;
  Roof roof = Roof::kSlate;
  Ground ground = Ground::kDoor;
  int doorAt = 0;  // window slot of the door
  int doorPaint = kTeal0;
  int shopPaint = kTeal0;
  int style = 0;           // window style of the upper floors
  uint32_t balconies = 0;  // bit (floor - 1) * 8 + slot
  uint32_t flowers = 0;
  int gallery = 0;  // the floor (1..3) with a balcony along the whole front, 0 none
  Pipe pipe = Pipe::kRight;
  int chimney = 1;
};

// A house front from the pavement up to its cornice and roof.
void PaintBuilding(World& w, const Building& b);
// Far rooftops in the haze, behind gaps between houses (rows 7..10).
void Skyline(World& w, int col, int cols);
// A stone wall with coping along row 10, solid to stand on.
void LowWall(World& w, int col, int cols);
// Iron railings with stone posts along row 10 (not solid: spiked).
void Railings(World& w, int col, int cols);
// A street lamp: lantern in row 7, post through rows 8 and 9, base in row 10.
void Lamp(World& w, int col);
// A round-crowned street tree, 3 cells wide: crown rows 6..8, trunk to row 10.
void Tree(World& w, int col);
// Builders' scaffolding over `cols` cells: planks on every other row from
// `topRow` down (solid) and a ladder in cell `ladderCol`.
void Scaffold(World& w, int col, int cols, int topRow, int ladderCol);
// One wooden crate filling the cell at column `col`, row `row`.
void Crate(World& w, int col, int row);
// Crates stacked on the pavement, `rows` high (1..3): the top is solid.
void Crates(World& w, int col, int cols, int rows);
// A post in the middle of column `col` from map pixel row `top` down to the
// pavement: what a sign or a notice stands on (not solid).
void Post(World& w, int col, int top);
// The chapel: a nave of 10 cells and a tower of 4.
void Church(World& w, int col);
// Stone viaduct over the street: piers of 2 cells and arches of 4, the deck
// along row 4 (solid), ladders up the end piers.
void Viaduct(World& w, int col, int arches);
// The pavement along row 11, solid all along.
void Pavement(World& w);

// A wooden gallery along the top of row `row`: a plank on iron brackets.
void Gallery(World& w, int col, int cols, int row);
// A steamer moored at the quay from its stern at column `stern` to its bow
// at column `bow`: hull, deck (row 5, solid), the saloon aft and the
// wheelhouse forward (roofs on row 2, solid), funnel, mast, the water beside
// the quay and the bollards.
void Ship(World& w, int stern, int bow);
// A stone landing at the end of the basin: a terrace from the top of row
// `row` (solid) down to the pavement, its coping running on past its water
// end (the left) as a lip.
void Landing(World& w, int col, int cols, int row);

// The high street's own (level1_painters.cpp):
// Crates hoisted on to a scaffold, one high in row `row` over `cols` cells,
// standing on the plank along the top of row `row` + 1: their top is solid.
void Load(World& w, int col, int cols, int row);
// An iron sign standard in column `col`, from map pixel row `top` down to the
// pavement, with a bracket plate on top that a small sign stands on (not
// solid).
void SignPost(World& w, int col, int top);
// The same standard with its middle on pixel column `x`, under a sign that
// does not sit on the tile grid.
void Standard(World& w, int x, int top);
// A dormer in the roof of a two-storey house, in column `col` (away from
// the hipped ends): a flat top a little over the ridge and a sash window on
// a stone sill low in the roof, both of which carry a thing set on them.
void Dormer(World& w, int col);
// A stone balcony over `cols` cells in front of the lower part of row `row`
// (a window's lower half): a balustrade with its coping 7 pixels down, piers
// at either end of each pair of cells under a window (the window rhythm of
// a house front: two cells of window, one of wall), and the slab along the
// top of row `row` + 1 (solid).
void StoneBalcony(World& w, int col, int cols, int row);
// A brick wall with stone coping between two house fronts, over `cols`
// cells from pixel row 132 down to the pavement, with their plinth (not
// solid: it stands in the fronts' plane).
void YardWall(World& w, int col, int cols);
// A row of `stalls` market stalls from column `col`, two cells each, side by
// side: awnings like the shops' in their three colours by turn (solid on
// top), and under them the back cloth, the poles and a trestle table heaped
// with fruit.
void Market(World& w, int col, int stalls);

// The wet quarter's own (level6_painters.cpp):
// A flagpole near the right edge of column `col`, from the top of the map
// down to whatever is painted under it (a roof), with a flag at its top.
void Flagpole(World& w, int col);
// Bunting strung from the flagpole in column `col` to the end of the
// column `cols` - 1 further on: a cord along pixel row 7, the level of a
// roof terrace's rail, with pennants under it.
void Bunting(World& w, int col, int cols);
// A raised stone terrace `rows` high with coping, solid on top (a street
// lays one out 1..3 rows high; a landing is a taller one).
void Terrace(World& w, int col, int cols, int rows);
// A low bath house of dressed stone, `cols` wide (3n + 1), its door in the
// middle among windows, its cornice along row 6 (solid) the floor of a roof
// terrace: a balustrade either side of the middle two columns, where a
// fountain stands.
void BathHouse(World& w, int col, int cols);
// A board hung by two hooks on a balcony's handrail in the left of column
// `col`, its top (which carries) at map pixel row `top`, the rail three rows
// under it.
void RailShelf(World& w, int col, int top);
// An iron socket on the top of a scaffold's last pole, at the right edge of
// column `col`, that a sign's post stands in; its top at map pixel row `top`
// carries, and the pole is carried up to it from what stands under it.
void SignClamp(World& w, int col, int top);
// The end of a gallery's slab reaching past its house's left corner into
// the last pixels of column `col`, on the top of row `row` (which carries).
void GalleryEnd(World& w, int col, int row);
// A basket of flowers hung from a bracket on the wall in column `col`, the
// bracket at map pixel row `top`, water dripping from its foot 12 rows lower.
void HangingBasket(World& w, int col, int top);

// The town's own (level2_painters.cpp):
// A stone parapet round a flat roof over `cols` cells: its coping 6 pixels
// into row `row`, which carries what is set on it, and its wall down to the
// bottom of row `row` + `rows` - 1, where the cornice is.
void Parapet(World& w, int col, int cols, int row, int rows);
// A raised stone square `rows` high (1..3), a terrace whose left end is lit
// and whose right end lies in shadow; its top is solid and carries.
void Square(World& w, int col, int cols, int rows);
// A fountain's pedestal of dressed stone over `cols` cells, its coping's top
// on map pixel row `top` (which carries), down to the first solid cell under
// it (a raised square, where it is a slab as low as a pixel) or the
// pavement, its ends lit and shaded as a square's. Not solid: the hero
// passes in front of it and stands on what is under it.
void Pedestal(World& w, int col, int cols, int top);
// A small round window in a stone ring, in the cell `col`, `row` (an attic's).
void Oculus(World& w, int col, int row);
// A stone balustrade along row `row` over `cols` cells, standing on
// whatever is painted under it (the coping of a raised square).
void FreeBalustrade(World& w, int col, int cols, int row);
// A window box of flowers on the window whose top left is the cell `col`,
// `row`, its rim carrying what is set on it.
void WindowBox(World& w, int col, int row);

// The harbour street's own (level8_painters.cpp):
// A stone fountain: a basin `cols` cells wide with its rim on the top of row
// `row` (solid), on a column standing on the pavement. A big basin (4 cells
// or more) has a lip that projects past it.
void Fountain(World& w, int col, int cols, int row);
// A stone string course along the top of row `row`, joining the window heads
// of the house front `cols` wide from column `col`: a ledge between them.
void StringCourse(World& w, int col, int cols, int row);
// Fish boxes stacked `high` (1..5) on the pavement over `cols` cells, each a
// cell wide and 8 rows high; the top carries (not solid).
void FishBoxes(World& w, int col, int cols, int high);

}  // namespace tiledraw
