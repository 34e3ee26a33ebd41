// An effect sample file (.sbb) as the sound module loads it: the header, a
// block of extended memory, the data moved there in chunks; then the effect
// played for a few milliseconds through the Sound Blaster and its DMA, and
// everything given back for the next input.
#include "engine/sound/sb_driver.h"
#include "engine/sound/sound_effects.h"
#include "engine/sound/xms_layer.h"
#include "platform/machine.h"
#include "platform/soundblaster.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pc::Machine& machine = []() -> pc::Machine& {
    pc::Machine& m = qbt::fuzz::FuzzMachine();
    InitXmsUnit();
    InitSoundUnit();
    Sound.EffectsOn = 1;
    SbInit();
    SetSampleEndCallback(OnSampleFinished);
    return m;
  }();
  qbt::fuzz::WriteInput("effect.sbb", data, size);
  Sound.SampleSlot[1] = SampleSlotRecord{};
  Sound.CurrentEffect = 0;
  LoadSample(1, "effect.sbb", 100);
  PlaySound(1);
  machine.IdleUntil(machine.now() + pc::kPitHz / 200);
  StartSample(SampleSlotRecord{});  // halts the card; an empty sample ends at once
  ReleaseSample(1);
  // The card's output levels are dropped at the next retrace, as no one
  // listens: drop them now, so that an input frees what it took.
  machine.sound_blaster()->Discard(machine.now());
  return 0;
}
