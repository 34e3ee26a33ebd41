#include "engine/core/frame_timer.h"

#include <cstdio>

#include "engine/core/dos_file.h"
#include "engine/core/game_state.h"
#include "engine/core/vga_layer.h"
#include "platform/pc.h"

uint8_t FrameFlag = 0;
uint16_t DisplayStart = 0;
uint8_t TimerPhase = 0;
void (*MusicTickRoutine)() = SilentMusicTick;
uint16_t JoystickSamples = 0;

namespace {

constexpr uint16_t PicCommandPort = 0x20;
constexpr uint16_t PicMaskPort = 0x21;
constexpr uint16_t PitChannel0 = 0x40;
constexpr uint16_t PitChannel2 = 0x42;
constexpr uint16_t PitControl = 0x43;
constexpr uint16_t SpeakerGatePort = 0x61;
constexpr uint16_t GamePortAddress = 0x201;

pc::InterruptHandler SavedTimerVector;

void LoadCount(uint16_t port, uint16_t count) {
  pc::Out(port, pc::LowByte(count));
  pc::Out(port, pc::HighByte(count));
}

// Channel 2 gate on, speaker data off.
void GateChannel2() {
  const uint8_t v = pc::In(SpeakerGatePort) & ~0x03;
  pc::Out(SpeakerGatePort, v);
  pc::Out(SpeakerGatePort, v | 0x01);
}

}  // namespace

void InitVideoTimerUnit() { TimerPhase = 0; }

void SilentMusicTick() {}

void FrameTimerInterrupt() {
  pc::Out(PicCommandPort, 0x20);
  GameStateFields& g = GameState;
  switch (TimerPhase) {
    case 0:
      SetDisplayStart(DisplayStart);
      WaitRetraceStart();
      LoadCount(PitChannel0, Phase0Ticks);
      LoadCount(PitChannel2, 0);
      FrameFlag = 1;
      pc::Out(GamePortAddress, 0);
      TimerPhase = 1;
      break;
    case 1: {
      LoadCount(PitChannel0, Phase1Ticks);
      const uint8_t axes = pc::In(GamePortAddress);
      g.JoyLeft = (axes & 0x01) == 0 ? 1 : 0;
      g.JoyUp = (axes & 0x02) == 0 ? 1 : 0;
      TimerPhase = 2;
      break;
    }
    default: {
      LoadCount(PitChannel0, Phase2Ticks);
      const uint8_t axes = pc::In(GamePortAddress);
      g.JoyRight = axes & 0x01;
      g.JoyDown = (axes >> 1) & 0x01;
      TimerPhase = 0;
      if (JoystickSamples != 0xFFFF) ++JoystickSamples;
      pc::Sti();
      MusicTickRoutine();
      break;
    }
  }
}

void InstallFrameTimer() {
  const uint8_t mask = pc::In(PicMaskPort);
  pc::Out(PicMaskPort, mask | 0x01);
  GateChannel2();
  pc::Cli();
  SavedTimerVector = pc::GetVector(0x08);
  JoystickSamples = 0;
  pc::SetVector(0x08, [](pc::Regs&) { FrameTimerInterrupt(); });
  pc::Out(PitControl, 0x30);  // channel 0, low then high, mode 0
  WaitRetraceEnd();
  WaitRetraceStart();
  LoadCount(PitChannel0, FrameTicks);
  LoadCount(PitChannel2, 0);
  pc::Sti();
  pc::Out(PicMaskPort, mask & ~0x01);
}

void RemoveFrameTimer() {
  pc::Cli();
  pc::Out(PitControl, 0x36);  // channel 0, mode 3, count 0: the standard tick
  LoadCount(PitChannel0, 0);
  if (SavedTimerVector) pc::SetVector(0x08, SavedTimerVector);
  pc::Sti();
}

void WaitFrame() {
  while (FrameFlag == 0) pc::Idle();
  FrameFlag = 0;
}

uint16_t ReadFrameStopwatch() {
  const bool enabled = pc::SaveInterruptFlag();
  pc::Cli();
  const uint8_t low = pc::In(PitChannel2);
  const uint8_t high = pc::In(PitChannel2);
  pc::RestoreInterruptFlag(enabled);
  return static_cast<uint16_t>(0x10000 - pc::MakeWord(low, high));
}

namespace {

// The measurement polls the input status port with interrupts off. A wait
// that sees no edge within this many ticks (more than two display frames)
// gives up, so that a display without horizontal timing cannot hang it.
constexpr pc::Ticks MeasureWaitLimit = 2 * 20500;

template <typename Done>
void WaitBounded(Done done) {
  const pc::Ticks until = pc::Now() + MeasureWaitLimit;
  while (!done() && pc::Now() < until) pc::Idle();
}

bool InRetrace() { return (pc::In(InputStatusPort) & VerticalRetraceBit) != 0; }
bool Blanked() { return (pc::In(InputStatusPort) & DisplayBlankBit) != 0; }

void AppendHz(std::string& out, const char* countFormat, uint16_t count, const char* hzFormat,
              double scale) {
  char line[64];
  // A count of 0 (no edge seen) has no frequency.
  const double hz = count != 0 ? 1192000.0 / count * scale : 0.0;
  std::snprintf(line, sizeof line, countFormat, count);
  out += line;
  out += " = ";
  std::snprintf(line, sizeof line, hzFormat, hz);
  out += line;
  out += " Hz\r\n";
}

}  // namespace

void MeasureRefresh(const char* fileName) {
  uint16_t t[6][6] = {};
  uint16_t f[6] = {};
  const uint8_t savedGate = pc::In(SpeakerGatePort);
  GateChannel2();
  pc::Cli();
  for (int i = 0; i < 6; ++i) {
    WaitBounded([] { return !InRetrace(); });
    for (int j = 0; j < 6; ++j) {
      for (int edge = 0; edge < 10; ++edge) {
        WaitBounded([] { return !Blanked(); });
        WaitBounded([] { return Blanked(); });
      }
      t[i][j] = ReadFrameStopwatch();
    }
    WaitBounded([] { return InRetrace(); });
    f[i] = ReadFrameStopwatch();
    pc::Out(PitControl, 0xB0);  // channel 2, low then high, mode 0
    LoadCount(PitChannel2, 0);
  }
  pc::Sti();
  pc::Out(SpeakerGatePort, savedGate);

  std::string report;
  for (int i = 1; i < 6; ++i) {
    AppendHz(report, "%5u", f[i], "%5.2f", 1.0);
    for (int j = 1; j < 6; ++j) {
      const uint16_t d = static_cast<uint16_t>(t[i][j] - t[i][j - 1]);
      AppendHz(report, "%6u", d, "%6.2f", 10.0);
    }
  }
  const int16_t handle = DosCreate(fileName);
  DosWrite(handle, report.data(), static_cast<uint16_t>(report.size()));
  DosClose(handle);
}
