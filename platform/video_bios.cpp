// The video BIOS (INT 10h): mode set for modes 03h and 13h, the DAC
// services, the font pointer, and the state a level program leaves behind.
#include <cstring>

#include "platform/machine.h"
#include "platform/rom_font.h"
#include "platform/vga.h"

namespace pc {

namespace {

struct ModeTable {
  uint8_t misc;
  uint8_t columns;
  uint8_t seq[5];
  uint8_t crtc[25];
  uint8_t gc[9];
  uint8_t attr[21];
};

// 80x25 text: 720x400 on the 28 MHz clock, 9-dot characters of 16 lines.
constexpr ModeTable kMode03 = {
    0x67,
    80,
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00},
};

// 320x200 in 256 colours: chained planes, every row scanned twice (400
// lines of 449), doubleword addressing, 80 characters of 8 dots at 25 MHz.
constexpr ModeTable kMode13 = {
    0x63,
    40,
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
     0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00},
};

using Palette = uint8_t[256][3];

// The 256-colour default: the 16 text colours, 16 greys, then nine rings of
// 24 hues (three brightnesses, each at three saturations), then black.
void DefaultPalette256(Palette& p) {
  for (int i = 0; i < 16; ++i) {
    const uint8_t bright = (i & 8) ? 21 : 0;
    p[i][0] = static_cast<uint8_t>(((i & 4) ? 42 : 0) + bright);
    p[i][1] = static_cast<uint8_t>(((i & 2) ? 42 : 0) + bright);
    p[i][2] = static_cast<uint8_t>(((i & 1) ? 42 : 0) + bright);
  }
  p[6][1] = 21;  // brown, not dark yellow
  static constexpr uint8_t kGreys[16] = {0,  5,  8,  11, 14, 17, 20, 24,
                                         28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i][0] = p[16 + i][1] = p[16 + i][2] = kGreys[i];
  // The five component levels of each ring, from its lowest to its highest.
  static constexpr uint8_t kLevels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
  };
  // Each ring goes blue, magenta, red, yellow, green, cyan and back toward
  // blue in six legs of four steps; per leg each component stays at the low
  // (0) or high (4) level, or rises (kUp) or falls (kDown) one level a step.
  constexpr int kUp = -1, kDown = -2;
  static constexpr int kLegs[6][3] = {{kUp, 0, 4},   {4, 0, kDown}, {4, kUp, 0},
                                      {kDown, 4, 0}, {0, 4, kUp},   {0, kDown, 4}};
  for (int ring = 0; ring < 9; ++ring) {
    for (int step = 0; step < 24; ++step) {
      const int k = step % 4;
      uint8_t* entry = p[32 + ring * 24 + step];
      for (int c = 0; c < 3; ++c) {
        const int level = kLegs[step / 4][c];
        entry[c] = kLevels[ring][level == kUp ? k : level == kDown ? 4 - k : level];
      }
    }
  }
  for (int i = 248; i < 256; ++i) p[i][0] = p[i][1] = p[i][2] = 0;
}

// The text modes' 64 colours: two bits per component (2/3 and 1/3 of full).
void DefaultPaletteText(Palette& p) {
  std::memset(p, 0, sizeof(Palette));
  for (int i = 0; i < 64; ++i) {
    p[i][0] = static_cast<uint8_t>(((i >> 2) & 1) * 42 + ((i >> 5) & 1) * 21);
    p[i][1] = static_cast<uint8_t>(((i >> 1) & 1) * 42 + ((i >> 4) & 1) * 21);
    p[i][2] = static_cast<uint8_t>((i & 1) * 42 + ((i >> 3) & 1) * 21);
  }
}

void SetBit(uint8_t& reg, int bit, int value) {
  reg = static_cast<uint8_t>((reg & ~(1 << bit)) | ((value & 1) << bit));
}

// The vertical and horizontal blanking setters of the level programs, each a
// read-modify-write that keeps the bits it does not name.
void SetVerticalTiming(uint8_t* crtc) {
  crtc[0x11] &= 0x7F;
  int w = 539 - 2;  // vertical total
  crtc[0x06] = static_cast<uint8_t>(w);
  SetBit(crtc[0x07], 0, w >> 8);
  SetBit(crtc[0x07], 5, w >> 9);
  w = 497;  // retrace start
  crtc[0x10] = static_cast<uint8_t>(w);
  SetBit(crtc[0x07], 2, w >> 8);
  SetBit(crtc[0x07], 7, w >> 9);
  w = 479;  // display end
  crtc[0x12] = static_cast<uint8_t>(w);
  SetBit(crtc[0x07], 1, w >> 8);
  SetBit(crtc[0x07], 6, w >> 9);
  w = 482 - 1;  // blank start
  crtc[0x15] = static_cast<uint8_t>(w);
  SetBit(crtc[0x07], 3, w >> 8);
  SetBit(crtc[0x09], 5, w >> 9);
  crtc[0x16] = 537 % 256;  // blank end
  const int h_blank_end = 96;
  const int skew = 0;
  crtc[0x03] = static_cast<uint8_t>((crtc[0x03] & 0x80) | (skew << 5) | (h_blank_end & 0x1F));
  SetBit(crtc[0x05], 7, h_blank_end >> 5);
  crtc[0x02] = 80 - 1;  // horizontal blank start
}

}  // namespace

void Vga::LoadDefaultPalette(uint8_t mode) {
  Palette palette;
  if (mode == 0x13)
    DefaultPalette256(palette);
  else
    DefaultPaletteText(palette);
  // As the BIOS does it: through the DAC ports, from entry 0.
  Out(0x3C8, 0);
  for (const auto& entry : palette) {
    for (uint8_t c : entry) Out(0x3C9, c);
  }
}

void Vga::SetMode(uint8_t mode, bool clear_memory) {
  CatchUp(machine_.now());
  copy_stale_ = true;
  const ModeTable& m = mode == 0x13 ? kMode13 : kMode03;
  regs_.misc_output = m.misc;
  regs_.feature_control = 0;
  std::memcpy(regs_.seq, m.seq, sizeof m.seq);
  std::memcpy(regs_.crtc, m.crtc, sizeof m.crtc);
  std::memcpy(regs_.gc, m.gc, sizeof m.gc);
  std::memcpy(regs_.attr, m.attr, sizeof m.attr);
  regs_.attr_flip_flop = 0;
  regs_.attr_index = 0x20;  // the palette drives the screen
  regs_.pel_mask = 0xFF;
  regs_.bios_mode = mode;
  LoadDefaultPalette(mode);
  if (clear_memory) std::memset(state_.planes, 0, sizeof state_.planes);
  DecodeModes();
  MarkTimingDirty();
}

void Vga::SetStartState() {
  SetMode(0x13, true);
  // Unchained: plain planes, no odd/even, byte addressing.
  regs_.seq[4] = 0x06;
  regs_.gc[5] &= static_cast<uint8_t>(~0x13);  // write mode 0, no host odd/even
  regs_.gc[6] &= static_cast<uint8_t>(~0x02);
  regs_.seq[2] = 0x0F;
  regs_.crtc[0x14] &= static_cast<uint8_t>(~0x40);
  regs_.crtc[0x17] |= 0x40;
  SetVerticalTiming(regs_.crtc);
  DecodeModes();
  MarkTimingDirty();
}

void Vga::Int10(Regs& regs) {
  // The services change registers and memory behind the ports' backs.
  CatchUp(machine_.now());
  copy_stale_ = true;
  switch (regs.ah()) {
    case 0x00: {
      const uint8_t mode = regs.al() & 0x7F;
      if (mode == 0x03 || mode == 0x13) SetMode(mode, (regs.al() & 0x80) == 0);
      break;
    }
    case 0x0F:
      regs.set_al(regs_.bios_mode);
      regs.set_ah(regs_.bios_mode == 0x13 ? kMode13.columns : kMode03.columns);
      regs.set_bh(0);
      break;
    case 0x10:
      switch (regs.al()) {
        case 0x10:
          Out(0x3C8, regs.bl());
          Out(0x3C9, regs.dh());
          Out(0x3C9, regs.ch());
          Out(0x3C9, regs.cl());
          break;
        case 0x12:
          if (regs.ptr == nullptr) break;
          Out(0x3C8, regs.bl());
          for (int i = 0; i < 3 * regs.cx; ++i)
            Out(0x3C9, static_cast<const uint8_t*>(regs.ptr)[i]);
          break;
        case 0x15:
          Out(0x3C7, regs.bl());
          regs.set_dh(In(0x3C9));
          regs.set_ch(In(0x3C9));
          regs.set_cl(In(0x3C9));
          break;
        case 0x17:
          if (regs.ptr == nullptr) break;
          Out(0x3C7, regs.bl());
          for (int i = 0; i < 3 * regs.cx; ++i) static_cast<uint8_t*>(regs.ptr)[i] = In(0x3C9);
          break;
        default:
          break;
      }
      break;
    case 0x11:
      if (regs.al() == 0x30 && regs.bh() == 3) {
        regs.ptr = const_cast<uint8_t*>(RomFont8x8());
        regs.cx = 8;
      }
      break;
    default:
      break;
  }
}

}  // namespace pc
