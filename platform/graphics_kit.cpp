/*
 * Holds all of the kit's state in one static record: a started flag, the screen bitmap, a default
 * port and the current port. InitGraphics sizes the bitmap and resets the default port, and the
 * port calls change whichever port is current. WriteImage writes bytes to video memory only when
 * the current port draws on that screen bitmap.
 */
#include "platform/graphics_kit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/pc.h"

namespace kit {

namespace {

constexpr uint16_t kScreenWidth = 320;
constexpr uint16_t kScreenHeight = 200;

struct KitState {
  bool started = false;
  grafMap screen{0, 0, 0, 0};  // the display bitmap; empty until the kit starts
  grafPort default_port{};
  grafPort* current = nullptr;
};

KitState& Kit() {
  static KitState state;
  // On first use the default port becomes current. From then on the port calls always find a
  // current port, even before InitGraphics.
  if (state.current == nullptr) {
    state.default_port = grafPort{&state.screen, {0, 0, 0, 0}, 0, {0, 0, 0, 0}};
    state.current = &state.default_port;
  }
  return state;
}

void SetBiosMode(uint8_t mode) {
  pc::Regs r;
  r.ax = mode;
  pc::Int(0x10, r);
}

}  // namespace

int16_t InitGraphics(int16_t device) {
  KitState& k = Kit();
  const char* setting = std::getenv("QBT_GRAPHICS_KIT");
  // Any other device code, or the setting fail, returns -1 and changes nothing.
  if (device != kVga320x200x256 || (setting != nullptr && std::strcmp(setting, "fail") == 0)) {
    return -1;
  }
  k.started = true;
  k.screen = grafMap{kScreenWidth, kScreenHeight, 8, 1};
  InitPort(&k.default_port);
  return 0;
}

void SetDisplay(int16_t mode) {
  if (!Kit().started) return;
  // Any mode other than 0100h returns to text mode 03h.
  SetBiosMode(mode == 0x0100 ? 0x13 : 0x03);
}

void StopGraphics() {
  KitState& k = Kit();
  k.started = false;
  k.screen = grafMap{0, 0, 0, 0};
  InitPort(&k.default_port);
}

void WritePalette(int16_t index, int16_t first, int16_t last, const palData* palette) {
  // These checks keep count within 1..256, which is the number of entries dac holds.
  if (!Kit().started || index != 0 || first < 0 || last > 255 || first > last) return;
  uint8_t dac[256 * 3];
  const int count = last - first + 1;
  for (int i = 0; i < count; ++i) {
    // Shifting right by 10 maps 0..65535 onto the DAC's 0..63. For example, 65535 >> 10 is 63 and
    // 32768 >> 10 is 32.
    dac[3 * i + 0] = static_cast<uint8_t>(palette[i].palRed >> 10);
    dac[3 * i + 1] = static_cast<uint8_t>(palette[i].palGreen >> 10);
    dac[3 * i + 2] = static_cast<uint8_t>(palette[i].palBlue >> 10);
  }
  pc::Regs r;
  // Function 1012h loads CX colour registers, starting at register BX, three bytes each, from the
  // buffer.
  r.ax = 0x1012;
  r.bx = static_cast<uint16_t>(first);
  r.cx = static_cast<uint16_t>(count);
  r.ptr = dac;
  pc::Int(0x10, r);
}

void GetPort(grafPort** port) { *port = Kit().current; }

void SetPort(grafPort* port) {
  if (port != nullptr) Kit().current = port;
}

void InitPort(grafPort* port) {
  KitState& k = Kit();
  const int16_t w = static_cast<int16_t>(k.screen.pixWidth);
  const int16_t h = static_cast<int16_t>(k.screen.pixHeight);
  *port = grafPort{&k.screen, {0, 0, w, h}, 0, {0, 0, w, h}};
  k.current = port;
}

void PortBitmap(grafMap* map) { Kit().current->portMap = map; }

void PortSize(int16_t width, int16_t height) {
  rect& r = Kit().current->portRect;
  // The size counts from the port's current origin: Xmin 10 with width 100 gives Xmax 110.
  r.Xmax = static_cast<int16_t>(r.Xmin + width);
  r.Ymax = static_cast<int16_t>(r.Ymin + height);
}

void ClipRect(const rect* r) { Kit().current->portClip = *r; }

void DupRect(const rect* source, rect* destination) { *destination = *source; }

void Vir2GblRect(rect*) {}
void Lcl2GblRect(rect*) {}

void WriteImage(const rect* destination, const imageHeader* image) {
  KitState& k = Kit();
  const grafPort& port = *k.current;
  if (!k.started || port.portMap != &k.screen) return;
  // The display takes chunky bytes only, and a row never reads past its bytes.
  if (image->imBits != 8 || image->imPlanes != 1 || image->imRowBytes <= 0) return;
  const rect& clip = port.portClip;
  // Example: destination {300, 190, 340, 210} with a 40 by 20 image of 40-byte rows on the full
  // screen gives left 300, top 190, right 320 and bottom 200. imRowBytes also caps the width.
  const int left = std::max<int>({destination->Xmin, clip.Xmin, 0});
  const int top = std::max<int>({destination->Ymin, clip.Ymin, 0});
  const int right =
      std::min<int>({destination->Xmax, destination->Xmin + image->imWidth,
                     destination->Xmin + image->imRowBytes, clip.Xmax, k.screen.pixWidth});
  const int bottom = std::min<int>(
      {destination->Ymax, destination->Ymin + image->imHeight, clip.Ymax, k.screen.pixHeight});
  const auto* rows = reinterpret_cast<const uint8_t*>(image + 1);
  for (int y = top; y < bottom; ++y) {
    // Rows and columns are taken relative to the destination's corner. Clipping at the left or top
    // therefore skips the image's leading bytes.
    const uint8_t* row = rows + static_cast<size_t>(y - destination->Ymin) * image->imRowBytes;
    for (int x = left; x < right; ++x) {
      // Mode 13h: one byte per pixel, rows of 320 bytes.
      pc::VideoWrite(static_cast<uint16_t>(y * kScreenWidth + x), row[x - destination->Xmin]);
    }
  }
}

}  // namespace kit
