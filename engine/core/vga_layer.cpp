/*
 * Drives the VGA and CRT controller registers through index/data port pairs to build an unchained
 * 256-colour mode with custom vertical timing, a split screen and pannable display start. It also
 * gives per-pixel and per-plane access, the write-mode switches, palette fades read from and
 * written back to the DAC, and the BIOS delay and keyboard services. The mode set-up must come
 * before SetVerticalTiming and SetupSplitScreen, since the BIOS mode set reloads every register.
 */
#include "engine/core/vga_layer.h"

#include <array>

#include "platform/pc.h"

namespace {

// BIOS data area: the keyboard buffer's head and tail words.
constexpr uint16_t kBiosDataSegment = 0x40;
// The buffer is empty when head equals tail.
constexpr uint16_t kKeyBufferHead = 0x1A;
constexpr uint16_t kKeyBufferTail = 0x1C;

void SetBits(uint8_t& reg, uint8_t mask, bool on) {
  reg = on ? static_cast<uint8_t>(reg | mask) : static_cast<uint8_t>(reg & ~mask);
}

// Reads all 256 colours as 768 red, green and blue values; the DAC's index steps on by itself
// after each read.
void ReadDac(std::array<uint8_t, 768>& values) {
  pc::Out(kDacReadIndexPort, 0);
  for (uint8_t& v : values) v = pc::In(kDacDataPort);
}

// Writes each value times k/64: k = 64 gives the full palette, and value 63 at k = 32 gives 31.
void WriteDacScaled(const std::array<uint8_t, 768>& values, int k) {
  pc::Out(kDacWriteIndexPort, 0);
  for (uint8_t v : values) pc::Out(kDacDataPort, static_cast<uint8_t>(v * k / 64));
}

}  // namespace

void WriteCrtc(uint8_t index, uint8_t value) {
  pc::Out(kCrtcPort, index);
  pc::Out(kCrtcPort + 1, value);
}

uint8_t ReadCrtc(uint8_t index) {
  pc::Out(kCrtcPort, index);
  return pc::In(kCrtcPort + 1);
}

uint8_t ReadSeq(uint8_t index) {
  pc::Out(kSeqPort, index);
  return pc::In(kSeqPort + 1);
}

void WriteSeq(uint8_t index, uint8_t value) {
  pc::Out(kSeqPort, index);
  pc::Out(kSeqPort + 1, value);
}

uint8_t ReadGc(uint8_t index) {
  pc::Out(kGcPort, index);
  return pc::In(kGcPort + 1);
}

void WriteGc(uint8_t index, uint8_t value) {
  pc::Out(kGcPort, index);
  pc::Out(kGcPort + 1, value);
}

namespace {

// Sets mode 13h through the BIOS (AL bit 7 keeps video memory), then turns chain-4 and odd/even
// addressing off, so each byte offset reaches four separate planes.
void SetUnchainedMode(bool clearMemory) {
  pc::Regs regs;
  regs.ax = clearMemory ? 0x0013 : 0x0093;  // bit 7: keep video memory
  pc::Int(0x10, regs);
  uint8_t memoryMode = ReadSeq(4);
  SetBits(memoryMode, 0x08, false);  // chain-4 off
  SetBits(memoryMode, 0x04, true);   // odd/even addressing off
  WriteSeq(4, memoryMode);
  WriteGc(5, ReadGc(5) & ~0x10);  // host odd/even off
  WriteGc(6, ReadGc(6) & ~0x02);  // chain odd/even off
  // All four planes are enabled, so clearing the 64K offsets clears every plane at once.
  WriteSeq(2, 0x0F);
  if (clearMemory) {
    for (uint32_t offset = 0; offset < 0x10000; ++offset) {
      pc::VideoWrite(static_cast<uint16_t>(offset), 0);
    }
  }
  // Byte addressing makes a plane's byte offset its linear display address.
  WriteCrtc(0x14, ReadCrtc(0x14) & ~0x40);  // doubleword mode off
  WriteCrtc(0x17, ReadCrtc(0x17) | 0x40);   // byte mode
}

}  // namespace

void InitUnchainedMode() { SetUnchainedMode(true); }

void SetHBlankStart(uint16_t v) { WriteCrtc(0x02, static_cast<uint8_t>(v - 1)); }

// The end value is split: bits 0..4 go to register 3, next to the skew in bits 5..6, and bit 5
// goes to bit 7 of register 5. For example, 96 leaves the low bits 0 and sets register 5's bit 7.
void SetHBlankEnd(uint16_t v, uint8_t skew) {
  const uint8_t r3 = ReadCrtc(0x03);
  WriteCrtc(0x03, static_cast<uint8_t>((r3 & 0x80) | ((skew & 3) << 5) | (v & 0x1F)));
  uint8_t r5 = ReadCrtc(0x05);
  SetBits(r5, 0x80, (v & 0x20) != 0);
  WriteCrtc(0x05, r5);
}

// Stores v - 2 over ten bits: 539 gives 537 = 219h, so register 6 gets 19h, overflow bit 0 is
// cleared and bit 5 is set.
void SetVerticalTotal(uint16_t v) {
  const uint16_t w = static_cast<uint16_t>(v - 2);
  WriteCrtc(0x06, static_cast<uint8_t>(w));
  uint8_t r7 = ReadCrtc(0x07);
  SetBits(r7, 0x01, (w & 0x100) != 0);
  SetBits(r7, 0x20, (w & 0x200) != 0);
  WriteCrtc(0x07, r7);
}

// 497 = 1F1h: register 10h gets F1h, and bit 8 sets overflow bit 2.
void SetVRetraceStart(uint16_t v) {
  WriteCrtc(0x10, static_cast<uint8_t>(v));
  uint8_t r7 = ReadCrtc(0x07);
  SetBits(r7, 0x04, (v & 0x100) != 0);
  SetBits(r7, 0x80, (v & 0x200) != 0);
  WriteCrtc(0x07, r7);
}

// Stores v - 1. Bit 8 goes to overflow bit 3 and bit 9 to bit 5 of the maximum scan line register.
void SetVBlankStart(uint16_t v) {
  const uint16_t w = static_cast<uint16_t>(v - 1);
  WriteCrtc(0x15, static_cast<uint8_t>(w));
  uint8_t r7 = ReadCrtc(0x07);
  SetBits(r7, 0x08, (w & 0x100) != 0);
  WriteCrtc(0x07, r7);
  uint8_t r9 = ReadCrtc(0x09);
  SetBits(r9, 0x20, (w & 0x200) != 0);
  WriteCrtc(0x09, r9);
}

void SetVBlankEnd(uint16_t v) { WriteCrtc(0x16, static_cast<uint8_t>(v % 256)); }

// 479 = 1DFh: register 12h gets DFh, and bit 8 sets overflow bit 1.
void SetVDisplayEnd(uint16_t v) {
  WriteCrtc(0x12, static_cast<uint8_t>(v));
  uint8_t r7 = ReadCrtc(0x07);
  SetBits(r7, 0x02, (v & 0x100) != 0);
  SetBits(r7, 0x40, (v & 0x200) != 0);
  WriteCrtc(0x07, r7);
}

void SetVerticalTiming() {
  // The write-protect bit must be cleared first, or the writes to the overflow register and the
  // horizontal registers are ignored.
  WriteCrtc(0x11, ReadCrtc(0x11) & ~0x80);  // registers 0..7 writable
  SetVerticalTotal(539);
  SetVRetraceStart(497);
  SetVDisplayEnd(479);
  SetVBlankStart(482);
  SetVBlankEnd(537);
  SetHBlankEnd(96, 0);
  SetHBlankStart(80);
}

void ResetVideoMode() {
  InitUnchainedMode();
  SetVerticalTiming();
}

// Both the BIOS mode number and the chain-4 bit must match, because mode 13h alone is the chained
// layout.
bool InUnchainedMode() {
  pc::Regs regs;
  regs.ax = 0x0F00;  // the BIOS's current video mode
  pc::Int(0x10, regs);
  return regs.al() == 0x13 && (ReadSeq(4) & 0x08) == 0;
}

void RestoreVideoModeKeepingMemory() {
  SetUnchainedMode(false);
  SetVerticalTiming();
}

// The line compare value is 0A1h in register 18h, with bit 8 set and bit 9 clear, which gives 1A1h
// = 417.
void SetupSplitScreen() {
  WriteCrtc(0x07, ReadCrtc(0x07) | 0x10);   // line compare bit 8
  WriteCrtc(0x09, ReadCrtc(0x09) & ~0x40);  // line compare bit 9
  // Attribute mode control bit 5: the panel below the split is not panned.
  pc::In(kInputStatusPort);
  pc::Out(kAttrPort, 0x30);
  const uint8_t mode = pc::In(kAttrReadPort);
  pc::Out(kAttrPort, mode | 0x20);
  // In byte mode a row is twice the offset register's value, hence kRowBytes / 2.
  WriteCrtc(0x13, kRowBytes / 2);
  WriteCrtc(0x18, 0xA1);  // with bit 8 set: line 417
}

// For example, x = 650 gives start address 162 and a panning value of (650 mod 4) * 2 = 4.
void SetDisplayStart(uint16_t x) {
  const uint16_t address = x / 4;
  WriteCrtc(0x0C, pc::HighByte(address));
  WriteCrtc(0x0D, pc::LowByte(address));
  pc::In(kInputStatusPort);  // attribute flip-flop to index
  pc::Out(kAttrPort, 0x33);  // horizontal pixel panning, palette source on
  pc::Out(kAttrPort, static_cast<uint8_t>((x % 4) * 2));
}

void WaitRetraceEnd() {
  while ((pc::In(kInputStatusPort) & kVerticalRetraceBit) != 0) pc::Idle();
}

void WaitRetraceStart() {
  while ((pc::In(kInputStatusPort) & kVerticalRetraceBit) == 0) pc::Idle();
}

// Selects plane x mod 4 in the map mask and writes at y rows plus x div 4; for example, (5, 2)
// writes plane 1 at 2 * kRowBytes + 1.
void PutPixel(int16_t x, int16_t y, uint8_t colour) {
  WriteSeq(2, static_cast<uint8_t>(1 << (x & 3)));
  pc::VideoWrite(pc::WrapU16(y * kRowBytes + pc::FloorDiv4(x)), colour);
}

// Reads through the graphics controller's read map select, since the map mask only affects writes.
uint8_t GetPixel(int16_t x, int16_t y) {
  WriteGc(4, static_cast<uint8_t>(x & 3));
  return pc::VideoRead(pc::WrapU16(y * kRowBytes + pc::FloorDiv4(x)));
}

// Each plane gets its own byte plus `add`, wrapped to 8 bits.
void PutPlaneBytes(uint16_t offset, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t add) {
  const uint8_t bytes[4] = {b0, b1, b2, b3};
  for (int p = 0; p < 4; ++p) {
    WriteSeq(2, static_cast<uint8_t>(1 << p));
    pc::VideoWrite(offset, static_cast<uint8_t>(bytes[p] + add));
  }
}

void PutPlaneByte(uint16_t offset, uint8_t plane, uint8_t value) {
  WriteSeq(2, static_cast<uint8_t>(1 << (plane & 3)));
  pc::VideoWrite(offset, value);
}

uint8_t GetPlaneByte(uint16_t offset, uint8_t plane) {
  WriteGc(4, plane & 3);
  return pc::VideoRead(offset);
}

void SetWritePlane(uint8_t plane) { WriteSeq(2, static_cast<uint8_t>(1 << (plane & 3))); }

void SetWriteMode0() { WriteGc(5, ReadGc(5) & ~0x01); }

// In write mode 1 the CPU byte is ignored and the latches are stored, so all four planes are
// enabled to copy whole 4-pixel groups.
void SetWriteMode1() {
  WriteGc(5, ReadGc(5) | 0x01);
  WriteSeq(2, 0x0F);
}

// Bit 5 of the sequencer's clocking mode register blanks the screen without touching the palette.
void ScreenOff() { WriteSeq(1, ReadSeq(1) | 0x20); }
void ScreenOn() { WriteSeq(1, ReadSeq(1) & ~0x20); }

// The current DAC contents become the target. The palette goes black before the screen comes on,
// then rises in 64 steps. Each step waits for a retrace to end and the next to start, so there is
// one step per frame.
void FadeIn() {
  std::array<uint8_t, 768> target;
  ReadDac(target);
  WriteDacScaled(target, 0);
  ScreenOn();
  for (int k = 1; k <= 64; ++k) {
    WaitRetraceEnd();
    WaitRetraceStart();
    WriteDacScaled(target, k);
  }
}

// Dims the palette in 64 frame steps down to black and blanks the screen; the DAC is left all
// zero.
void FadeOut() {
  std::array<uint8_t, 768> source;
  ReadDac(source);
  for (int k = 63; k >= 0; --k) {
    WaitRetraceEnd();
    WaitRetraceStart();
    WriteDacScaled(source, k);
  }
  ScreenOff();
}

// INT 15h function 86h waits CX:DX microseconds: 1000 ms gives 1,000,000 = 000F4240h, so CX =
// 000Fh and DX = 4240h.
void DelayMs(uint16_t ms) {
  const uint32_t micros = uint32_t{ms} * 1000;
  pc::Regs regs;
  regs.ax = 0x8600;
  regs.cx = static_cast<uint16_t>(micros >> 16);
  regs.dx = static_cast<uint16_t>(micros);
  pc::Int(0x15, regs);
}

bool KeyPressed() {
  return pc::PeekW(kBiosDataSegment, kKeyBufferHead) != pc::PeekW(kBiosDataSegment, kKeyBufferTail);
}

// INT 16h function 0 returns the scan code in AH and the character in AL.
uint16_t ReadKey() {
  // The buffer lives in memory: wait here, serving interrupts, until the
  // keyboard handler has put a key in it.
  while (!KeyPressed()) pc::Idle();
  pc::Regs regs;
  regs.ax = 0x0000;
  pc::Int(0x16, regs);
  return regs.ax;
}
