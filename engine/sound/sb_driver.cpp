#include "engine/sound/sb_driver.h"

#include <cstdio>

#include "engine/core/ports.h"
#include "engine/sound/fm_music.h"

SbDriverState SbDriver{};

namespace {

constexpr uint16_t kBasePorts[] = {0x220, 0x230, 0x240, 0x250, 0x260, 0x210};
constexpr uint8_t kProbeLines[] = {2, 3, 5, 7};
constexpr uint8_t kDmaMaskChannel1 = 0x05;
constexpr uint8_t kDmaUnmaskChannel1 = 0x01;
constexpr uint8_t kDmaChannel1Done = 0x02;  // terminal count bit in the status
constexpr uint8_t kEndOfInterrupt = 0x20;

uint16_t Dsp(uint16_t offset) { return static_cast<uint16_t>(SbDriver.DspBasePort + offset); }

void SendEndOfInterrupt() { pc::Out(kPicCommandPort, kEndOfInterrupt); }

// Starts the next block, or ends the sample when nothing is left.
void NextBlock() {
  SbDriverState& sb = SbDriver;
  if (sb.SbRemaining == 0) {
    if (sb.SampleEndCallback != nullptr) sb.SampleEndCallback();
    return;
  }
  const uint16_t length = ProgramDmaBlock();
  const uint16_t last = static_cast<uint16_t>(length - 1);
  DspWrite(0x14);
  DspWrite(pc::LowByte(last));
  DspWrite(pc::HighByte(last));
}

// The probe's handler on line `line`: whichever line interrupts is the card's.
void SbIrqProbe(uint8_t line) {
  SbDriver.SbIrq = line;
  SendEndOfInterrupt();
  pc::In(Dsp(kDspStatusOffset));
}

void SetDspTimeConstant() {
  DspWrite(0x40);
  DspWrite(TimeConstantFor(SbDriver.SbRate));
}

// Plays one byte with the four candidate lines open (and the others as
// `savedMask` has them) and waits, for a bounded time, for one to answer.
void SbProbeTransfer(uint8_t savedMask) {
  SbDriverState& sb = SbDriver;
  sb.SbIrq = 0;
  pc::Out(kPicMaskPort, static_cast<uint8_t>(savedMask & 0x53));
  pc::Sti();
  pc::Out(kDmaMaskPort, kDmaMaskChannel1);
  pc::Out(kDmaFlipFlopPort, 0);
  pc::Out(kDmaModePort, 0x49);
  pc::Out(kDmaMaskPort, kDmaMaskChannel1);
  pc::Out(kDmaPage1Port, 0);
  pc::Out(kDmaAddress1Port, 0);
  pc::Out(kDmaAddress1Port, 0);
  pc::Out(kDmaCount1Port, 1);
  pc::Out(kDmaCount1Port, 0);
  pc::Out(kDmaMaskPort, kDmaUnmaskChannel1);
  DspWrite(0x40);
  DspWrite(0xD3);
  DspWrite(0x14);
  DspWrite(0x00);
  DspWrite(0x00);
  const pc::Ticks until = pc::Now() + kSbProbeTicks;
  while (sb.SbIrq == 0 && pc::Now() < until) pc::Idle();
  pc::Out(kPicMaskPort, 0xFF);
  pc::Cli();
}

}  // namespace

bool DspWrite(uint8_t value) {
  for (int i = 0; i < kDspWritePolls; ++i) {
    if ((pc::In(Dsp(kDspWriteOffset)) & 0x80) == 0) {
      pc::Out(Dsp(kDspWriteOffset), value);
      return true;
    }
  }
  return false;
}

bool DspRead(uint8_t& value) {
  for (int i = 0; i < kDspReadPolls; ++i) {
    if ((pc::In(Dsp(kDspStatusOffset)) & 0x80) != 0) {
      value = pc::In(Dsp(kDspReadOffset));
      return true;
    }
  }
  return false;
}

bool DspReset() {
  pc::Out(Dsp(kDspResetOffset), 1);
  for (int i = 0; i < 4; ++i) pc::In(Dsp(kDspResetOffset));
  pc::Out(Dsp(kDspResetOffset), 0);
  for (int i = 0; i < kDspResetReads; ++i) {
    uint8_t answer = 0;
    if (DspRead(answer) && answer == 0xAA) return true;
  }
  return false;
}

bool DetectSbPort() {
  for (uint16_t base : kBasePorts) {
    SbDriver.DspBasePort = base;
    if (DspReset()) return true;
  }
  return false;
}

bool DetectSbIrq() {
  SbDriverState& sb = SbDriver;
  const uint8_t savedMask = pc::In(kPicMaskPort);
  pc::Out(kPicMaskPort, 0xFF);
  pc::Cli();
  pc::InterruptHandler saved[4];
  for (int i = 0; i < 4; ++i) {
    const uint8_t line = kProbeLines[i];
    saved[i] = pc::GetVector(static_cast<uint8_t>(line + 8));
    pc::SetVector(static_cast<uint8_t>(line + 8), [line](pc::Regs&) { SbIrqProbe(line); });
  }
  SbProbeTransfer(savedMask);
  for (int i = 0; i < 4; ++i) pc::SetVector(static_cast<uint8_t>(kProbeLines[i] + 8), saved[i]);
  pc::Out(kPicMaskPort, savedMask);
  pc::Sti();
  return sb.SbIrq != 0;
}

uint8_t TimeConstantFor(uint16_t rate) {
  if (rate == 0) return 0;
  const int32_t tc = 256 - static_cast<int32_t>(1000000 / rate);
  return tc < 0 ? uint8_t{0} : static_cast<uint8_t>(tc);
}

uint16_t ProgramDmaBlock() {
  SbDriverState& sb = SbDriver;
  pc::Out(kDmaMaskPort, kDmaMaskChannel1);
  pc::Out(kDmaFlipFlopPort, 0);
  pc::Out(kDmaModePort, 0x59);
  pc::Out(kDmaPage1Port, static_cast<uint8_t>(sb.SbAddress >> 16));
  pc::Out(kDmaAddress1Port, static_cast<uint8_t>(sb.SbAddress));
  pc::Out(kDmaAddress1Port, static_cast<uint8_t>(sb.SbAddress >> 8));
  const uint32_t offset = sb.SbAddress & 0xFFFF;
  uint32_t length = sb.SbRemaining;
  if (offset + length - 1 > 0xFFFF) length = 0x10000 - offset;
  const uint16_t count = static_cast<uint16_t>(length - 1);
  pc::Out(kDmaCount1Port, pc::LowByte(count));
  pc::Out(kDmaCount1Port, pc::HighByte(count));
  pc::Out(kDmaMaskPort, kDmaUnmaskChannel1);
  sb.SbRemaining = static_cast<uint16_t>(sb.SbRemaining - length);
  sb.SbAddress += length;
  return static_cast<uint16_t>(length);
}

void SbInit() {
  SbDriverState& sb = SbDriver;
  sb.SbPresent = 0;
  sb.Installed = 0;
  sb.SbRemaining = 0;
  // Without a card, or without a line that answers, the effects stay off and
  // the music plays on.
  if (!DetectSbPort())
    std::fprintf(stderr, "no Sound Blaster answers at 210h..260h: the effects stay silent\n");
  else if (!DetectSbIrq())
    std::fprintf(stderr,
                 "the Sound Blaster at %Xh answers on no interrupt line: the effects stay silent\n",
                 sb.DspBasePort);
  else
    sb.SbPresent = 1;
  AdlibInit();
  sb.SampleEndCallback = nullptr;
  if (sb.SbPresent == 0) return;
  const uint8_t vector = static_cast<uint8_t>(sb.SbIrq + 8);
  pc::Cli();
  sb.SavedVector = pc::GetVector(vector);
  pc::SetVector(vector, [](pc::Regs&) { SbInterrupt(); });
  pc::Sti();
  const uint8_t bit = static_cast<uint8_t>(1u << sb.SbIrq);
  const uint8_t mask = pc::In(kPicMaskPort);
  sb.SavedMaskBit = mask & bit;
  pc::Out(kPicMaskPort, static_cast<uint8_t>(mask & ~bit));
  sb.Installed = 1;
  DspWrite(0xD1);
}

void SetSampleEndCallback(void (*routine)()) { SbDriver.SampleEndCallback = routine; }

void StartSample(const SampleSlotRecord& slot) {
  SbDriverState& sb = SbDriver;
  if (sb.SbPresent == 0) {
    if (sb.SampleEndCallback != nullptr) sb.SampleEndCallback();
    return;
  }
  // Interrupts off first: an end interrupt of the sample being cut must not
  // run between here and the new sample's start.
  const bool interrupts = pc::SaveInterruptFlag();
  pc::Cli();
  DspWrite(0xD0);
  // Forget the cut sample's end: its terminal count and the DSP's interrupt.
  // An end interrupt of it that is already on its way then finds no terminal
  // count and is ignored.
  pc::In(kDmaStatusPort);
  pc::In(Dsp(kDspStatusOffset));
  sb.SbRemaining = slot.length;
  sb.SbRate = slot.rate;
  sb.SbAddress = slot.address;
  SetDspTimeConstant();
  NextBlock();
  pc::RestoreInterruptFlag(interrupts);
}

void SbInterrupt() {
  SendEndOfInterrupt();
  pc::In(Dsp(kDspStatusOffset));
  // Only the end of a block this driver started counts.
  if ((pc::In(kDmaStatusPort) & kDmaChannel1Done) == 0) return;
  NextBlock();
}

void SbStartMusic(const uint8_t* image, uint16_t length) { StartMusic(image, length); }

void SbStopMusic() { StopMusic(); }

void SbShutdown() {
  SbDriverState& sb = SbDriver;
  AdlibShutdown();
  if (sb.SbPresent == 0) return;
  DspWrite(0xD3);
  DspWrite(0xD0);
  DspReset();
  if (sb.Installed == 0) return;
  const uint8_t bit = static_cast<uint8_t>(1u << sb.SbIrq);
  const uint8_t mask = pc::In(kPicMaskPort);
  pc::Out(kPicMaskPort, static_cast<uint8_t>((mask & ~bit) | sb.SavedMaskBit));
  pc::SetVector(static_cast<uint8_t>(sb.SbIrq + 8), sb.SavedVector);
  sb.Installed = 0;
}
