// picshow NAME TIME: shows the 256-colour PCX picture NAME.PCX on the
// 320x200 display for TIME milliseconds, then returns to the text display.
#include <cstdio>
#include <string>

#include "picshow/readpcx.h"
#include "platform/graphics_kit.h"
#include "platform/pc.h"
#include "platform/program.h"
#include "platform/shown_text.h"

namespace {

// TIME as the C library's atoi reads it (leading blanks, a sign, digits),
// taken modulo 65536 as an unsigned count. Any number of digits is fine:
// the value is reduced as it is read, so nothing overflows.
uint16_t ParseTime(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    value = (value * 10 + static_cast<uint32_t>(*p - '0')) & 0xFFFF;
  if (negative) value = (0x10000 - value) & 0xFFFF;
  return static_cast<uint16_t>(value);
}

// Waits `ms` milliseconds of virtual time (the display keeps running).
void Delay(uint16_t ms) {
  const uint32_t us = uint32_t{ms} * 1000;
  pc::Regs r;
  r.ax = 0x8600;
  r.cx = static_cast<uint16_t>(us >> 16);
  r.dx = static_cast<uint16_t>(us);
  pc::Int(0x15, r);
}

// The console read of the failure message: up to the Enter key, or the end
// of the input.
void WaitForEnter() {
  int c;
  do {
    c = std::getchar();
  } while (c != '\n' && c != EOF);
}

void Picshow(int argc, char** argv) {
  const int16_t error = kit::InitGraphics(kit::kVga320x200x256);
  if (error != 0) {
    std::printf("Graphics could not initialize, hit enter to continue");
    std::fflush(stdout);
    WaitForEnter();
  }
  kit::SetDisplay(0x0100);
  // No fixed-size name buffer: any NAME gets its extension. A missing NAME
  // makes a name that opens nothing.
  const std::string PCXName = std::string(argc > 1 ? argv[1] : "") + ".PCX";
  pcxHead pcxHeader{};
  kit::palData pcxPalette[256] = {};
  // A picture that cannot be shown leaves the screen blank for TIME as
  // before; the line on stderr says which file it was.
  // The name comes from the command line: shown escaped.
  const std::string shown = pc::Shown(PCXName);
  const bool info = ReadPCXInfo(PCXName.c_str(), &pcxHeader, pcxPalette) != 0;
  if (!info) std::fprintf(stderr, "picshow: %s: missing or not a PCX picture\n", shown.c_str());
  kit::WritePalette(0, 0, 255, pcxPalette);
  if (ReadPCX(PCXName.c_str(), nullptr) == 0 && info)
    std::fprintf(stderr, "picshow: %s: not a 256-colour picture\n", shown.c_str());
  Delay(ParseTime(argc > 2 ? argv[2] : nullptr));
  kit::SetDisplay(0);
  kit::StopGraphics();
}

}  // namespace

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, [argc, argv] { Picshow(argc, argv); });
}
