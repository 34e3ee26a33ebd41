// The IFF pictures: the back picture with its palette and sky colours, and
// a panel-sized picture drawn with the whole colour map.
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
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
  SetWriteMode0();
  LoadBackPicture("pic.lbm");
  SetWriteMode0();
  LoadPictureFile("pic.lbm");
  SetPictureCMap(0, 256);
  DrawPictureBody(1, 84, 11, MainState.PanelPaletteBase);
  ReleasePictureBuffer();
  return 0;
}
