// 16-bit arithmetic as the original processor does it.
//
// The engine's variables are 8-, 16- and 32-bit integers that wrap. Signed
// overflow is undefined in C++, so every sum or product that may leave the
// range goes through these helpers, which compute in a wider type and wrap
// explicitly.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr int16_t Wrap16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}
inline constexpr uint16_t WrapU16(int32_t v) { return static_cast<uint16_t>(v); }
inline constexpr int8_t Wrap8(int32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }
inline constexpr int32_t Wrap32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

inline constexpr int16_t Add16(int16_t a, int32_t b) { return Wrap16(int32_t{a} + b); }
inline constexpr int16_t Sub16(int16_t a, int32_t b) { return Wrap16(int32_t{a} - b); }
inline constexpr int32_t Add32(int32_t a, int64_t b) { return Wrap32(int64_t{a} + b); }

inline constexpr uint8_t LowByte(uint16_t w) { return static_cast<uint8_t>(w & 0xFF); }
inline constexpr uint8_t HighByte(uint16_t w) { return static_cast<uint8_t>(w >> 8); }
inline constexpr uint16_t MakeWord(uint8_t lo, uint8_t hi) {
  return static_cast<uint16_t>(lo | (hi << 8));
}

// Arithmetic shift right and floor division by a power of two, as SAR does.
inline constexpr int32_t FloorDiv4(int32_t v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); }
inline constexpr int32_t FloorMod4(int32_t v) { return v - 4 * FloorDiv4(v); }

}  // namespace pc
