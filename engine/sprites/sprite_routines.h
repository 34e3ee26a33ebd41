// The draw, erase and latch-setter routines of every sprite frame.
//
// The sprite generator turns each frame's image into per-frame data; one
// drawing routine and one erasing routine run that data. Per draw variant:
//
// latch pass (words): repeated runs of
//   mask, contents, then per content: groups, offset of each group
//   (the first group of a content reads its latch byte, the others only
//   write the latched group again);
// literal pass (words): repeated runs of
//   mask, writes, then per write: offset, colour;
// erase (words): repeated columns of
//   byte column k, rows, then each footprint row of the column, top down.
//
// Offsets are relative to the destination address the caller passes (the
// byte of the cell's top-left), row r and byte column k being r * 162 + k.
#pragma once

#include <cstdint>

// The five words of a frame; only latchBytes is read by the engine.
struct FrameRecord {
  int16_t extentX;
  int16_t extentY;
  int16_t reserved0;
  int16_t reserved1;
  int16_t latchBytes;
};

struct SpriteDrawVariant {
  uint16_t latchFirst;  // this variant's first byte in the frame's latch block
  const uint16_t* latchPass;
  uint16_t latchWords;
  const uint16_t* literalPass;
  uint16_t literalWords;
};

struct SpriteFrameCode {
  uint8_t variants;  // 1, 2 or 4
  bool hasLatchBlock;
  const SpriteDrawVariant* variant;  // `variants` entries, phase order
};

struct SpriteEraseVariant {
  const int16_t* columns;
  uint16_t words;
};

struct SpriteEraseCode {
  uint8_t variants;
  const SpriteEraseVariant* variant;
};

// drawTable[frame](address, twicePhase, column): address = Y * 162 + X div 4
// and twicePhase = 2 * (X mod 4). Leaves write mode 0, the sequencer index at
// 2 and the map mask at the last mask set.
//
// `column` is X div 4, the byte column of the address in its row (negative
// for a cell that starts left of the row). A cell at either end of the
// 648-pixel ring reaches past its row; the bytes it would write there belong
// to the neighbouring row, which the display shows at the other end of the
// ring, so they are left out. Nothing of them is in view: the shown window
// lies inside the row.
struct DrawRoutine {
  const SpriteFrameCode* code;
  const uint16_t* latchWord;  // the frame's latch block offset; null without one
  void operator()(uint16_t address, uint16_t twicePhase, int16_t column = 0) const;
};

// eraseTable[frame](address, twicePhase, &ColumnTable[X div 4], Y, column):
// the caller has set write mode 1 and map mask 0Fh. Rewrites every footprint
// byte of the variant for the phase, all four planes, from the column cache;
// bytes beyond either end of the row are left out, as the draw leaves them.
struct EraseRoutine {
  const SpriteEraseCode* code;
  void operator()(uint16_t address, uint16_t twicePhase, const uint16_t* columnEntry, int16_t row,
                  int16_t column = 0) const;
};

// setterTable[frame](offset): stores the offset as the frame's latch block
// address (frames with a latch block only) and returns the FrameRecord.
struct LatchSetter {
  uint16_t* latchWord;  // null for a frame without latch block
  const FrameRecord* record;
  const FrameRecord& operator()(uint16_t offset) const {
    if (latchWord != nullptr) *latchWord = offset;
    return *record;
  }
};

// Variant index of a draw or erase for the pixel phase, as the frame's
// variant count selects it.
inline int VariantForPhase(int variants, int phase) {
  return variants == 4 ? phase : variants == 2 ? phase / 2 : 0;
}
