/*
 * Replaces the IRQ0 handler with a three-phase one-shot timer locked to the vertical retrace. It
 * also provides the frame wait, a stopwatch read from PIT channel 2, and a refresh measurement
 * that writes a text report. The handler shares FrameFlag, DisplayStart, TimerPhase and
 * JoystickSamples with the main program and writes the joystick flags of GameState. WaitFrame
 * returns only after InstallFrameTimer, since only phase 0 sets FrameFlag.
 */
#include "engine/core/frame_timer.h"

#include <cstdio>

#include "engine/core/file_io.h"
#include "engine/core/game_state.h"
#include "engine/core/ports.h"
#include "engine/core/vga_layer.h"
#include "platform/pc.h"

uint8_t FrameFlag = 0;
uint16_t DisplayStart = 0;
uint8_t TimerPhase = 0;
void (*MusicTickRoutine)() = SilentMusicTick;
uint16_t JoystickSamples = 0;

namespace {

pc::InterruptHandler SavedTimerVector;

// Low byte then high byte, the access order the control words here select.
void LoadCount(uint16_t port, uint16_t count) {
  pc::Out(port, pc::LowByte(count));
  pc::Out(port, pc::HighByte(count));
}

// Channel 2 gate on, speaker data off.
void GateChannel2() {
  // Written once with gate and speaker data both clear, then with only the gate set, so channel 2
  // sees a rising gate while the speaker stays silent.
  const uint8_t v = pc::In(kSpeakerGatePort) & ~0x03;
  pc::Out(kSpeakerGatePort, v);
  pc::Out(kSpeakerGatePort, v | 0x01);
}

}  // namespace

void InitVideoTimerUnit() { TimerPhase = 0; }

void SilentMusicTick() {}

void FrameTimerInterrupt() {
  // The end-of-interrupt goes out first, so that once phase 2 enables interrupts, other IRQs can
  // be served during the music tick.
  pc::Out(kPicCommandPort, 0x20);
  GameStateFields& g = GameState;
  switch (TimerPhase) {
    case 0:
      SetDisplayStart(DisplayStart);
      WaitRetraceStart();
      LoadCount(kPitChannel0Port, kPhase0Ticks);
      // Count 0 restarts the stopwatch at the retrace; ReadFrameStopwatch measures from here.
      LoadCount(kPitChannel2Port, 0);
      FrameFlag = 1;
      pc::Out(kGamePort, 0);
      TimerPhase = 1;
      break;
    case 1: {
      LoadCount(kPitChannel0Port, kPhase1Ticks);
      const uint8_t axes = pc::In(kGamePort);
      // Phase 1 runs kPhase0Ticks after the game-port write; an axis bit that has already dropped
      // to 0 marks a short one-shot, read as left or up.
      g.JoyLeft = (axes & 0x01) == 0 ? 1 : 0;
      g.JoyUp = (axes & 0x02) == 0 ? 1 : 0;
      TimerPhase = 2;
      break;
    }
    default: {
      LoadCount(kPitChannel0Port, kPhase2Ticks);
      const uint8_t axes = pc::In(kGamePort);
      // Phase 2 runs kPhase1Ticks later still; a bit still at 1 reads as right or down, which is
      // also what an empty port gives.
      g.JoyRight = axes & 0x01;
      g.JoyDown = (axes >> 1) & 0x01;
      TimerPhase = 0;
      // Saturates instead of wrapping back to 0, which DecideJoystickPresent would read as no
      // sample yet.
      if (JoystickSamples != 0xFFFF) ++JoystickSamples;
      pc::Sti();
      MusicTickRoutine();
      break;
    }
  }
}

void InstallFrameTimer() {
  const uint8_t mask = pc::In(kPicMaskPort);
  // IRQ0 stays masked while the vector and counts change, and is unmasked at the end.
  pc::Out(kPicMaskPort, mask | 0x01);
  GateChannel2();
  pc::Cli();
  SavedTimerVector = pc::GetVector(0x08);
  JoystickSamples = 0;
  pc::SetVector(0x08, [](pc::Regs&) { FrameTimerInterrupt(); });
  pc::Out(kPitControlPort, 0x30);  // channel 0, low then high, mode 0
  // Waiting for a retrace end and then a start makes the first kFrameTicks count begin at a
  // retrace's leading edge, so the first interrupt, phase 0, falls just before the next one.
  WaitRetraceEnd();
  WaitRetraceStart();
  LoadCount(kPitChannel0Port, kFrameTicks);
  LoadCount(kPitChannel2Port, 0);
  pc::Sti();
  pc::Out(kPicMaskPort, mask & ~0x01);
}

void RemoveFrameTimer() {
  pc::Cli();
  pc::Out(kPitControlPort, 0x36);  // channel 0, mode 3, count 0: the standard tick
  LoadCount(kPitChannel0Port, 0);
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
  const uint8_t low = pc::In(kPitChannel2Port);
  const uint8_t high = pc::In(kPitChannel2Port);
  pc::RestoreInterruptFlag(enabled);
  // Channel 2 counts down from 65536, so a reading of FF00h gives 256 elapsed ticks.
  return static_cast<uint16_t>(0x10000 - pc::MakeWord(low, high));
}

namespace {

// The measurement polls the input status port with interrupts off. A wait
// that sees no edge within this many ticks (more than two display frames)
// gives up, so that a display without horizontal timing cannot hang it.
constexpr pc::Ticks kMeasureWaitLimit = 2 * 20500;

template <typename Done>
void WaitBounded(Done done) {
  const pc::Ticks until = pc::Now() + kMeasureWaitLimit;
  while (!done() && pc::Now() < until) pc::Idle();
}

bool InRetrace() { return (pc::In(kInputStatusPort) & kVerticalRetraceBit) != 0; }
bool Blanked() { return (pc::In(kInputStatusPort) & kDisplayBlankBit) != 0; }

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
  const uint8_t savedGate = pc::In(kSpeakerGatePort);
  GateChannel2();
  pc::Cli();
  for (int i = 0; i < 6; ++i) {
    // Each round starts outside the retrace, so the final wait catches a fresh retrace start.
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
    // Restarts channel 2 from 0 at the retrace, so the next round's readings count from it and
    // f[i] spans one whole frame.
    pc::Out(kPitControlPort, 0xB0);  // channel 2, low then high, mode 0
    LoadCount(kPitChannel2Port, 0);
  }
  pc::Sti();
  pc::Out(kSpeakerGatePort, savedGate);

  std::string report;
  // Index 0 is skipped: f[0] counts from before the first reload, and each line difference needs a
  // previous reading.
  for (int i = 1; i < 6; ++i) {
    AppendHz(report, "%5u", f[i], "%5.2f", 1.0);
    for (int j = 1; j < 6; ++j) {
      const uint16_t d = static_cast<uint16_t>(t[i][j] - t[i][j - 1]);
      AppendHz(report, "%6u", d, "%6.2f", 10.0);
    }
  }
  // If the create fails, the handle is -1, and the write and close do nothing.
  const int16_t handle = FileCreate(fileName);
  FileWrite(handle, report.data(), static_cast<uint16_t>(report.size()));
  FileClose(handle);
}
