/*
 * Moves score, money, progress and the level's result between GameState and the top bytes of the
 * four video planes. The read at start-up adds the stored score and money to GameState and keeps
 * the result block's plane-3 byte. The write at exit stores the totals, progress, pickups and
 * result flags, and puts that kept byte back in the same place.
 */
#include "engine/main/hand_over.h"

#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/map/level_file.h"
#include "engine/map/ring_scroll.h"
#include "platform/int16.h"

uint8_t KeptByte = 0;

void ReadHandOverBlock() {
  uint32_t score = 0;
  // The score is little-endian across the planes: plane p holds bits 8p..8p+7.
  for (uint8_t p = 0; p < 4; ++p) score |= uint32_t{GetPlaneByte(kHandOverScore, p)} << (8 * p);
  // Added to, not assigned over, whatever GameState already holds.
  GameState.Score = pc::Add32(GameState.Score, static_cast<int32_t>(score));
  KeptByte = GetPlaneByte(kHandOverResult, 3);
  const uint16_t money =
      pc::MakeWord(GetPlaneByte(kHandOverMoney, 0), GetPlaneByte(kHandOverMoney, 1));
  GameState.Money = pc::Add32(GameState.Money, money);
}

uint8_t LevelProgress(int16_t viewRightX, int16_t levelScreens) {
  // The divisor is formed in 16 bits and widened without sign.
  const uint16_t divisor = pc::WrapU16(int32_t{levelScreens} * kViewWidth);
  if (divisor == 0) return 0;
  // Scaled by 256 before dividing, so a view halfway through the divisor gives 128.
  const int32_t progress = pc::Wrap32(int64_t{viewRightX} * 256) / int32_t{divisor};
  return static_cast<uint8_t>(progress);
}

uint8_t ResultFlags() {
  const GameStateFields& g = GameState;
  uint8_t flags = 0;
  const bool timeUp = g.CountdownMinutes == 0 && g.CountdownSeconds == 0 && g.CountdownTicks == 0;
  // 27 is the Esc key code, the same key FrameLoop stops on.
  if (timeUp || MainState.LastKey == 27) flags |= 1;
  if (g.Health == 0) flags |= 2;
  return flags;
}

void WriteHandOverBlock() {
  const uint32_t score = static_cast<uint32_t>(GameState.Score);
  PutPlaneBytes(kHandOverScore, static_cast<uint8_t>(score), static_cast<uint8_t>(score >> 8),
                static_cast<uint8_t>(score >> 16), static_cast<uint8_t>(score >> 24), 0);
  PutPlaneBytes(kHandOverResult, LevelProgress(ViewRightX, LevelScreens),
                static_cast<uint8_t>(GameState.PickupCounter), ResultFlags(), KeptByte, 0);
  const uint32_t money = static_cast<uint32_t>(GameState.Money);
  // The upper two money bytes are written as zero, matching the two-byte read.
  PutPlaneBytes(kHandOverMoney, static_cast<uint8_t>(money), static_cast<uint8_t>(money >> 8), 0, 0,
                0);
}
