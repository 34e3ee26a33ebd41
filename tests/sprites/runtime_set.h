// A compiled sprite set turned into the engine's tables in memory, as the
// generated unit holds them, for tests on synthetic frames.
#pragma once

#include <vector>

#include "engine/sprites/sprite_registry.h"
#include "tools/spritegen/sprite_set.h"

namespace sprites::test {

// Holds every table that the descriptor points into. Each vector is filled completely before any
// pointer into it is taken, so no pointer is left dangling by a later reallocation. Copying is
// deleted because a copy's descriptor would still point into the source's vectors.
class RuntimeSet {
 public:
  // The draw and erase variants point into the CompiledSet's latchPass, literalPass and erase
  // buffers, so that set must outlive this object.
  explicit RuntimeSet(const spritegen::CompiledSet& set) {
    const size_t n = set.frames.size();
    drawVariants_.resize(n);
    eraseVariants_.resize(n);
    for (size_t f = 0; f < n; ++f) {
      for (const spritegen::CompiledVariant& v : set.frames[f].variant) {
        drawVariants_[f].push_back({v.latchFirst, v.latchPass.data(),
                                    static_cast<uint16_t>(v.latchPass.size()), v.literalPass.data(),
                                    static_cast<uint16_t>(v.literalPass.size())});
        eraseVariants_[f].push_back({v.erase.data(), static_cast<uint16_t>(v.erase.size())});
      }
    }
    // All latch words start at 0, so every frame's block sits at address 0 until something writes
    // its word.
    latchWords_.assign(n, 0);
    for (size_t f = 0; f < n; ++f) {
      const spritegen::CompiledFrame& frame = set.frames[f];
      const uint8_t variants = static_cast<uint8_t>(frame.variants);
      // The flag is true only for frames that have latch bytes.
      codes_.push_back({variants, frame.latchBytes() > 0, drawVariants_[f].data()});
      eraseCodes_.push_back({variants, eraseVariants_[f].data()});
      // Each record holds the cell's width and height, two zero fields and the frame's latch byte
      // count.
      records_.push_back({static_cast<int16_t>(set.manifest.width),
                          static_cast<int16_t>(set.manifest.height), 0, 0,
                          static_cast<int16_t>(frame.latchBytes())});
      const spritegen::Box& b = set.manifest.boxes[f];
      boxes_.push_back({b.left, b.top, b.right, b.bottom});
    }
    for (size_t f = 0; f < n; ++f) {
      // A frame without latch bytes gets a null word in both its draw routine and its setter.
      uint16_t* word = set.frames[f].latchBytes() > 0 ? &latchWords_[f] : nullptr;
      draw_.push_back({&codes_[f], word});
      // Erase routines are chosen through eraseOf, so several frames can share one erase code.
      erase_.push_back({&eraseCodes_[set.eraseOf[f]]});
      setters_.push_back({word, &records_[f]});
    }
    const spritegen::SpriteManifest& m = set.manifest;
    // The descriptor's field order puts height before width and the hot spot's y before its x.
    descriptor_ = {erase_.data(),
                   draw_.data(),
                   setters_.data(),
                   static_cast<int16_t>(m.height),
                   static_cast<int16_t>(m.width),
                   static_cast<int16_t>(m.hotSpotY),
                   static_cast<int16_t>(m.hotSpotX),
                   static_cast<int16_t>(n),
                   boxes_.data()};
  }
  RuntimeSet(const RuntimeSet&) = delete;
  RuntimeSet& operator=(const RuntimeSet&) = delete;

  const SpriteSetDescriptor& descriptor() const { return descriptor_; }

 private:
  std::vector<std::vector<SpriteDrawVariant>> drawVariants_;
  std::vector<std::vector<SpriteEraseVariant>> eraseVariants_;
  std::vector<SpriteFrameCode> codes_;
  std::vector<SpriteEraseCode> eraseCodes_;
  std::vector<FrameRecord> records_;
  std::vector<BoxRecord> boxes_;
  std::vector<uint16_t> latchWords_;
  std::vector<DrawRoutine> draw_;
  std::vector<EraseRoutine> erase_;
  std::vector<LatchSetter> setters_;
  SpriteSetDescriptor descriptor_{};
};

}  // namespace sprites::test
