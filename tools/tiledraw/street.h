// A street's layout, read from its source in assets/streets/: which map and
// tile sheet it makes, how long it is, and the elements painted along it,
// in painting order (a later element paints over an earlier one).
//
//   # The leading comment block becomes the map's comment.
//   map level2            the map it makes: levels/level2.txt
//   sheet town            the tile sheet it is cut into: tiles/town.png, .txt
//   back back6            the back picture its level shows behind it (back6
//                         or back1; for the preview)
//   screens 33            20 columns each
//   ELEMENT COL ... [key=value ...]
//
// Elements, COL the first map column they cover:
//   house COL COLS [storeys=1..3] [wall=brick|ochre|cool]
//         [roof=slate|pantiles|balustrade|flat] [front=door|shop] [door=SLOT]
//         [paint=teal|blue|red] [windows=sash|shutters|curtains]
//         [balconies=HEX] [flowers=HEX] [gallery=yes|no|FLOOR]
//         [pipe=right|left|none] [chimney=yes|no]
//     balconies and flowers: bit (floor - 1) * 8 + window slot, in hex;
//     gallery: a balcony along the whole front of a plastered house, on
//     the first floor (yes) or on floor FLOOR (1..3).
//   skyline COL COLS        far rooftops behind a gap
//   lowwall COL COLS        railings COL COLS
//   crates COL COLS ROWS    (stacked ROWS high on the pavement, top solid)
//   post COL TOP            (from map pixel row TOP down to the pavement)
//   lamp COL                tree COL (3 columns)
//   scaffold COL COLS TOPROW LADDERCOLUMN
//   church COL (14 columns) viaduct COL ARCHES (6 * ARCHES + 2 columns)
//   gallery COL COLS ROW    ship STERN BOW
//   fountain COL COLS ROW   (a basin on a column, its rim on row ROW, solid)
//   landing COL COLS ROW    (stone at the basin's end, top on row ROW, solid,
//                           its coping running on as a lip at its left end)
//   load COL COLS ROW       (crates in row ROW on a plank under it, top solid)
//   signpost COL TOP        (an iron sign standard from map pixel row TOP)
//   flagpole COL            (on whatever is painted under it, usually a roof)
//   bunting COL COLS        (from the flagpole in COL, along pixel row 7)
//   terrace COL COLS ROWS   (stone, 1..3 rows high, top solid)
//   course COL COLS ROW     (a ledge joining the window heads along row ROW)
//   fishboxes COL COLS HIGH (1..5 boxes high on the pavement, top carries)
//   standard X TOP          (a sign standard at pixel column X, from pixel row TOP)
//   dormer COL              (in a two-storey house's pitched roof)
//   stonebalcony COL COLS ROW  (balustrade over row ROW's lower half, slab solid)
//   yardwall COL COLS       (brick, coping on pixel row 132, between two fronts)
//   market COL STALLS       (market stalls, two columns each, awnings solid)
//   parapet COL COLS ROW ROWS (stone round a flat roof, its coping 6 pixels
//                           into row ROW, down to the cornice ROWS lower)
//   windowbox COL ROW       (a flower box on the window at COL, ROW whose rim
//                           carries what is set on it)
//   square COL COLS ROWS    (a raised stone square, 1..3 rows high, its ends
//                           lit and shaded, top solid)
//   pedestal COL COLS TOP   (a fountain's, stone, its top on pixel row TOP,
//                           carrying, down to the first solid cell or the
//                           pavement; not solid)
//   balustrade COL COLS ROW (stone, along row ROW, on what is under it)
//   oculus COL ROW          (a small round window in the cell)
//   bathhouse COL COLS      (stone, 3n + 1 columns, a roof terrace on row 6)
//   railshelf COL TOP       (a board on a balcony's rail, its top at pixel row TOP)
//   signclamp COL TOP       (a socket on a scaffold's last pole, at pixel row TOP)
//   galleryend COL ROW      (a gallery's slab past the house's corner, in COL)
//   basket COL TOP          (flowers hung from a wall bracket at pixel row TOP)
// The pavement along row 11 is painted last, on every street.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/common/text_source.h"
#include "tools/tiledraw/world.h"

namespace tiledraw {

// One element as its line places it: its word, its numbers (a house's keys
// left out) and the map columns it covers.
struct PlacedElement {
  std::string name;
  std::vector<int> numbers;
  int first = 0, columns = 0;
};

struct StreetLayout {
  std::string comment;  // '#' lines, each with its newline
  std::string map;
  std::string sheet;
  std::string back;
  int screens = 0;
  std::vector<std::function<void(World&)>> steps;
  std::vector<PlacedElement> elements;  // one for each step

  int Columns() const { return screens * 20; }
};

// Reads a layout; on a fault `where` names the line and what is wrong.
bool ParseStreet(const std::string& text, StreetLayout& layout, tools::SourcePosition& where);

// The street painted: every element in order, then the pavement.
World PaintStreet(const StreetLayout& layout);

}  // namespace tiledraw
