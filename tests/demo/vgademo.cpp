// A small program that shows the virtual PC working: the 320x240 unchained
// 256-colour mode with 480-line timing, a colourful pattern drawn through the
// four planes, and scrolling with the arrow keys (start address and pixel
// panning). Esc ends it.
#include <cmath>
#include <cstdint>

#include "platform/dump_values.h"
#include "platform/pc.h"
#include "platform/program.h"

namespace {

using namespace pc;

constexpr uint16_t kSeqIndex = 0x3C4;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint16_t kAttr = 0x3C0;
constexpr int kRowBytes = 80;     // 320 pixels, four to a byte address
constexpr int kRows = 480;        // drawn rows: twice the screen, to scroll over
constexpr int kMaxScrollX = 320;  // pixels; the rows wrap into each other beyond
constexpr int kMaxScrollY = kRows - 240;

// The view's position in pixels; the dump shows where the keys took it.
int g_scroll_x = 0;
int g_scroll_y = 0;

uint8_t ReadCrtc(uint8_t index) {
  Out(kCrtcIndex, index);
  return In(kCrtcIndex + 1);
}

void WriteCrtc(uint8_t index, uint8_t value) {
  OutW(kCrtcIndex, static_cast<uint16_t>(index | (value << 8)));
}

// Sets the bits of `mask` in CRTC register `index` to those of `value`.
void SetCrtcBits(uint8_t index, uint8_t mask, uint8_t value) {
  WriteCrtc(index, static_cast<uint8_t>((ReadCrtc(index) & ~mask) | (value & mask)));
}

uint8_t Bit(int value, int bit, int to) { return static_cast<uint8_t>(((value >> bit) & 1) << to); }

void SetUnchainedMode() {
  Regs r;
  r.ax = 0x0013;
  Int(0x10, r);
  OutW(kSeqIndex, 0x0604);  // memory mode: chain-4 off, odd/even off
  WriteCrtc(0x14, 0x00);    // underline location: doubleword mode off
  WriteCrtc(0x17, 0xE3);    // mode control: byte mode
}

// 539 scan lines a frame, 480 displayed: 240 rows, each scanned twice.
void Set480LineTiming() {
  SetCrtcBits(0x11, 0x80, 0x00);  // registers 0..7 writable
  const int total = 539 - 2, retrace = 497, display_end = 479, blank_start = 482 - 1,
            blank_end = 537;
  WriteCrtc(0x06, static_cast<uint8_t>(total));
  WriteCrtc(0x10, static_cast<uint8_t>(retrace));
  WriteCrtc(0x12, static_cast<uint8_t>(display_end));
  WriteCrtc(0x15, static_cast<uint8_t>(blank_start));
  WriteCrtc(0x16, static_cast<uint8_t>(blank_end));
  // The ninth and tenth bits live in the overflow register (bit 4, the line
  // compare's ninth bit, keeps its value) and the maximum scan line register.
  SetCrtcBits(0x07, 0xEF,
              Bit(total, 8, 0) | Bit(display_end, 8, 1) | Bit(retrace, 8, 2) |
                  Bit(blank_start, 8, 3) | Bit(total, 9, 5) | Bit(display_end, 9, 6) |
                  Bit(retrace, 9, 7));
  SetCrtcBits(0x09, 0x20, Bit(blank_start, 9, 5));
  // Horizontal blanking from character 80 to 96.
  WriteCrtc(0x02, 80 - 1);
  SetCrtcBits(0x03, 0x7F, 96 & 0x1F);
  SetCrtcBits(0x05, 0x80, Bit(96, 5, 7));
  WriteCrtc(0x13, kRowBytes / 2);  // offset: 320-pixel rows
}

// Six colour ramps of 40 entries around the colour wheel, then greys.
void SetGradient() {
  Out(0x3C8, 0);
  for (int i = 0; i < 256; ++i) {
    int r = 0, g = 0, b = 0;
    if (i < 240) {
      const int part = i / 40, t = (i % 40) * 63 / 39;
      const int rise = t, fall = 63 - t;
      const int rgb[6][3] = {{63, rise, 0}, {fall, 63, 0}, {0, 63, rise},
                             {0, fall, 63}, {rise, 0, 63}, {63, 0, fall}};
      r = rgb[part][0];
      g = rgb[part][1];
      b = rgb[part][2];
    } else {
      r = g = b = (i - 240) * 63 / 15;
    }
    Out(0x3C9, static_cast<uint8_t>(r));
    Out(0x3C9, static_cast<uint8_t>(g));
    Out(0x3C9, static_cast<uint8_t>(b));
  }
}

// Concentric bands around the middle of the picture, with a black and white
// checkerboard in the four corners.
uint8_t PixelAt(int x, int y) {
  const bool corner = (x < 64 || x >= 256) && (y < 64 || y >= kRows - 64);
  if (corner) return ((x / 8 + y / 8) & 1) != 0 ? 255 : 240;
  const double dx = x - 160, dy = y - kRows / 2;
  return static_cast<uint8_t>(static_cast<int>(std::sqrt(dx * dx + dy * dy) * 3) % 240);
}

void DrawPattern() {
  for (int plane = 0; plane < 4; ++plane) {
    OutW(kSeqIndex, static_cast<uint16_t>(0x02 | ((1 << plane) << 8)));  // map mask: this plane
    for (int y = 0; y < kRows; ++y) {
      for (int col = 0; col < kRowBytes; ++col) {
        VideoWrite(static_cast<uint16_t>(y * kRowBytes + col), PixelAt(col * 4 + plane, y));
      }
    }
  }
  OutW(kSeqIndex, 0x0F02);
}

void WaitForRetraceStart() {
  while ((In(kInputStatus) & 8) != 0) {
  }
  while ((In(kInputStatus) & 8) == 0) {
  }
}

// Shows the view at the scroll position: whole bytes by the start address,
// the rest by pixel panning (two steps a pixel in 256-colour mode).
void ApplyScroll() {
  const uint16_t start = static_cast<uint16_t>(g_scroll_y * kRowBytes + g_scroll_x / 4);
  WaitForRetraceStart();
  WriteCrtc(0x0C, static_cast<uint8_t>(start >> 8));
  WriteCrtc(0x0D, static_cast<uint8_t>(start));
  In(kInputStatus);         // attribute flip-flop to index
  Out(kAttr, 0x20 | 0x13);  // horizontal pixel panning, display on
  Out(kAttr, static_cast<uint8_t>((g_scroll_x % 4) * 2));
}

// The next key from the BIOS: scan code in the high byte.
uint16_t ReadKey() {
  for (;;) {
    Regs r;
    r.ax = 0x0100;
    Int(0x16, r);
    if (!r.zero) break;
    Idle();
  }
  Regs r;
  r.ax = 0x0000;
  Int(0x16, r);
  return r.ax;
}

void Demo() {
  RegisterDumpValue("scrollX", [] { return g_scroll_x; });
  RegisterDumpValue("scrollY", [] { return g_scroll_y; });
  SetUnchainedMode();
  Set480LineTiming();
  SetGradient();
  DrawPattern();
  for (;;) {
    const uint8_t scan = static_cast<uint8_t>(ReadKey() >> 8);
    switch (scan) {
      case 0x01: {
        Regs r;
        r.ax = 0x4C00;
        Int(0x21, r);
        return;
      }
      case 0x4B:
        g_scroll_x = g_scroll_x > 0 ? g_scroll_x - 1 : 0;
        break;
      case 0x4D:
        g_scroll_x = g_scroll_x < kMaxScrollX ? g_scroll_x + 1 : kMaxScrollX;
        break;
      case 0x48:
        g_scroll_y = g_scroll_y > 0 ? g_scroll_y - 4 : 0;
        break;
      case 0x50:
        g_scroll_y = g_scroll_y < kMaxScrollY ? g_scroll_y + 4 : kMaxScrollY;
        break;
      default:
        // Other keys do nothing; time passes on to the next one.
        Idle();
        continue;
    }
    if (g_scroll_y < 0) g_scroll_y = 0;
    if (g_scroll_y > kMaxScrollY) g_scroll_y = kMaxScrollY;
    ApplyScroll();
  }
}

}  // namespace

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, Demo); }
