// How fast the virtual PC runs its busiest paths, in host time.
#include <benchmark/benchmark.h>

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

// A port access: one bus cycle of virtual time plus the poll point.
void BM_PortRead(benchmark::State& state) {
  pc::Machine machine{pc::MachineOptions{}};
  for (auto _ : state) benchmark::DoNotOptimize(pc::In(0x3DA));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PortRead);

// A video-memory write through the sequencer's map mask.
void BM_VideoWrite(benchmark::State& state) {
  pc::Machine machine{pc::MachineOptions{}};
  pc::OutW(0x3C4, 0x0F02);
  uint16_t offset = 0;
  for (auto _ : state) pc::VideoWrite(offset++, 7);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VideoWrite);

// Idling through one display frame: the cost of a frame in which the
// program only waits (timers, scan lines, no rendering without a host).
void BM_IdleOneFrame(benchmark::State& state) {
  pc::Machine machine{pc::MachineOptions{}};
  for (auto _ : state) machine.IdleUntil(machine.now() + 20438);
}
BENCHMARK(BM_IdleOneFrame);

}  // namespace

BENCHMARK_MAIN();
