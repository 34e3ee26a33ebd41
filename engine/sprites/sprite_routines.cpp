#include "engine/sprites/sprite_routines.h"

#include "engine/core/ports.h"
#include "engine/core/vga_layer.h"
#include "platform/pc.h"

namespace {

uint16_t MapMaskWord(uint16_t mask) { return static_cast<uint16_t>((mask << 8) | 0x02); }

// Whether byte column k of a cell whose first byte is at `column` of its row
// lies inside the row.
bool InRow(int16_t column, int k) {
  const int c = column + k;
  return c >= 0 && c < kRowBytes;
}

// The byte column in the cell of a write at `offset` (row * 162 + column).
int CellColumn(uint16_t offset) { return offset % kRowBytes; }

// The literal pass: the first mask goes as a byte when the sequencer index
// is already 2 (after a latch pass), else with its index.
void LiteralPass(const SpriteDrawVariant& v, uint16_t address, int16_t column,
                 bool indexIsMapMask) {
  const uint16_t* p = v.literalPass;
  const uint16_t* end = p + v.literalWords;
  bool first = true;
  while (p < end) {
    const uint16_t mask = *p++;
    const uint16_t writes = *p++;
    if (first && !indexIsMapMask)
      pc::OutW(kSeqPort, MapMaskWord(mask));
    else
      pc::Out(kSeqDataPort, static_cast<uint8_t>(mask));
    first = false;
    for (uint16_t i = 0; i < writes; ++i) {
      const uint16_t offset = *p++;
      const uint16_t colour = *p++;
      if (!InRow(column, CellColumn(offset))) continue;
      pc::VideoWrite(static_cast<uint16_t>(address + offset), static_cast<uint8_t>(colour));
    }
  }
}

}  // namespace

void DrawRoutine::operator()(uint16_t address, uint16_t twicePhase, int16_t column) const {
  const int phase = (twicePhase >> 1) & 3;
  const SpriteDrawVariant& v = code->variant[VariantForPhase(code->variants, phase)];
  if (!code->hasLatchBlock) {
    pc::OutW(kGcPort, kGcWriteMode0);
    LiteralPass(v, address, column, false);
    return;
  }
  pc::OutW(kGcPort, kGcWriteMode1);
  uint16_t source = static_cast<uint16_t>(*latchWord + v.latchFirst);
  const uint16_t* p = v.latchPass;
  const uint16_t* end = p + v.latchWords;
  bool first = true;
  while (p < end) {
    const uint16_t mask = *p++;
    const uint16_t contents = *p++;
    if (first)
      pc::OutW(kSeqPort, MapMaskWord(mask));
    else
      pc::Out(kSeqDataPort, static_cast<uint8_t>(mask));
    first = false;
    for (uint16_t c = 0; c < contents; ++c) {
      const uint16_t groups = *p++;
      // One read loads the four latches; every group of the content is one
      // write of the latched bytes.
      const uint8_t latched = pc::VideoRead(source++);
      for (uint16_t g = 0; g < groups; ++g) {
        const uint16_t offset = *p++;
        if (InRow(column, CellColumn(offset)))
          pc::VideoWrite(static_cast<uint16_t>(address + offset), latched);
      }
    }
  }
  pc::OutW(kGcPort, kGcWriteMode0);
  // A variant without latch contents has not set the sequencer index.
  LiteralPass(v, address, column, v.latchWords != 0);
}

void EraseRoutine::operator()(uint16_t address, uint16_t twicePhase, const uint16_t* columnEntry,
                              int16_t row, int16_t column) const {
  const int phase = (twicePhase >> 1) & 3;
  const SpriteEraseVariant& v = code->variant[VariantForPhase(code->variants, phase)];
  const int16_t* p = v.columns;
  const int16_t* end = p + v.words;
  while (p < end) {
    const int16_t k = *p++;
    const int16_t rows = *p++;
    if (!InRow(column, k)) {
      p += rows;
      continue;
    }
    for (int16_t i = 0; i < rows; ++i) {
      const int16_t r = *p++;
      const uint16_t cache = static_cast<uint16_t>(columnEntry[k] + row + r);
      const uint16_t screen = static_cast<uint16_t>(address + r * kRowBytes + k);
      pc::VideoWrite(screen, pc::VideoRead(cache));
    }
  }
}
