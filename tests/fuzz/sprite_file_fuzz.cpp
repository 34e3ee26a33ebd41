// The sprite data file: the panel rows and the overflow area of the latch
// store, written into video memory.
#include "engine/sprites/latch_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qbt::fuzz::FuzzMachine();
  qbt::fuzz::WriteInput("sprite.dat", data, size);
  LoadSprites("sprite.dat");
  return 0;
}
