// The music file "work.ads" as the loader and the FM player read it: the
// loader's check that plays it through, then the image handed to StartMusic
// (at most 65535 bytes, as the loader takes it) and 80 frame ticks of
// playing: about nine rows at the speed the player starts with.
#include <algorithm>

#include "engine/sound/fm_music.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
constexpr int kPlayedTicks = 80;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    qbt::fuzz::FuzzMachine();
    AdlibInit();  // once: the chip's reset waits long
    return true;
  }();
  (void)ready;
  // The player as AdlibInit leaves it, without resetting the chip again, and
  // without the status reads that wait after each register write: they read
  // nothing of the file.
  FmMusic.OplIndexDelay = 0;
  FmMusic.OplDataDelay = 0;
  FmMusic.MusicStopped = 0xFF;
  FmMusic.LoopMark = kNoLoopMark;
  FmMusic.RowCounter = 9;
  const uint16_t length = static_cast<uint16_t>(std::min<size_t>(size, 0xFFFF));
  uint32_t at = 0;
  MusicDamage(length > 0 ? data : nullptr, length, at);
  StartMusic(length > 0 ? data : nullptr, length);
  for (int t = 0; t < kPlayedTicks; ++t) AdlibMusicTick();
  return 0;
}
