// The IFF pictures: read as the back picture (its colour map, then its
// 320 x 200 rows decoded: the step before they are drawn), and read again as
// a panel image, drawn through video memory without a colour map of its own.
#include <span>

#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/map/picture.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    qbt::fuzz::FuzzMachine();
    InitLevelMapUnit();
    MainState.BackPaletteBase = 96;
    MainState.PanelPaletteBase = 64;
    return true;
  }();
  (void)ready;
  qbt::fuzz::WriteInput("pic.lbm", data, size);
  LoadPictureFile("pic.lbm");
  SetPictureCMap(MainState.BackPaletteBase, 100);
  static volatile unsigned sink = 0;
  DecodePictureRows(320, 200, [](int16_t, std::span<const uint8_t> row) {
    sink = sink + row.front() + row.back();
  });
  LoadPictureFile("pic.lbm");
  DrawPictureBody(8, 84, 11, MainState.PanelPaletteBase);
  ReleasePictureBuffer();
  return 0;
}
