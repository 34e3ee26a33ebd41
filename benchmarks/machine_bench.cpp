// How fast the virtual PC runs its busiest paths, in host time.
#include <benchmark/benchmark.h>

#include "platform/host/host.h"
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

// A host that shows nothing and wants every frame or none.
class FrameHost : public pc::Host {
 public:
  explicit FrameHost(bool wants) : wants_(wants) {}
  void Attach(pc::Machine&) override {}
  void OnRetrace(uint64_t, const pc::Frame&) override {}
  bool WantsFrame(uint64_t) const override { return wants_; }
  pc::AudioOut* audio() override { return nullptr; }
  void OnExit(int) override {}

 private:
  bool wants_;
};

// Idling through one display frame: the timers, the beam and, when the
// host wants the frame, the scan-out of its 480 lines.
void BM_IdleOneFrame(benchmark::State& state) {
  FrameHost host(state.range(0) != 0);
  pc::MachineOptions options;
  options.host = &host;
  pc::Machine machine{options};
  for (auto _ : state) machine.IdleUntil(machine.now() + 20438);
}
BENCHMARK(BM_IdleOneFrame)->ArgName("scan_out")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
