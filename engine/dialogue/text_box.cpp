#include "engine/dialogue/text_box.h"

#include <algorithm>
#include <functional>

#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/core/ports.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/box_background.h"
#include "engine/map/ring_scroll.h"
#include "platform/pc.h"

const uint8_t* RomFont = nullptr;
BoxGeometryFields BoxGeometry;

namespace {

constexpr int16_t TitleRows = 16;
constexpr uint8_t GameButtonBits = 0x30;

// The single-line box characters of code page 437.
constexpr char Vertical = '\xB3';
constexpr char RightTee = '\xB4';
constexpr char TopRight = '\xBF';
constexpr char BottomLeft = '\xC0';
constexpr char LeftTee = '\xC3';
constexpr char Horizontal = '\xC4';
constexpr char BottomRight = '\xD9';
constexpr char TopLeft = '\xDA';

// Body codes of a text box record.
constexpr uint8_t BodyEnd = 0x00;
constexpr uint8_t BodyPenMove = 0x01;
constexpr int RecordHeaderBytes = 6;

// `first`, then w8 - 2 times `middle` (none when that is below 1), then `last`.
std::string Line(char first, char middle, char last, int16_t w8) {
  std::string s(1, first);
  if (w8 - 2 >= 1) s.append(size_t(w8 - 2), middle);
  s.push_back(last);
  return s;
}

// `s` with its first and last characters made side lines.
std::string Sides(std::string s) {
  s.front() = Vertical;
  s.back() = Vertical;
  return s;
}

// The end of the bytes a record may be read from: the level data block's
// end when the record lies in it, else null (a record is read from the block
// only).
const uint8_t* RecordLimit(const uint8_t* record) {
  const uint8_t* block = LevelDataSegment;
  if (block == nullptr) return nullptr;
  const std::less<const uint8_t*> before;
  if (before(record, block) || !before(record, block + LevelDataSize)) return nullptr;
  return block + LevelDataSize;
}

int16_t RecordWord(const uint8_t* record, int index) {
  return static_cast<int16_t>(pc::MakeWord(record[2 * index], record[2 * index + 1]));
}

// Draws the body from its first byte until its end byte (or the block's end).
void DrawBody(const uint8_t* body, const uint8_t* limit) {
  auto available = [&](int count) { return limit - body >= count; };
  int penX = 0, penY = 0;
  while (available(1) && *body != BodyEnd) {
    if (*body == BodyPenMove) {
      if (!available(3)) return;
      penX = body[1];
      penY = body[2];
      body += 3;
      continue;
    }
    DrawChar(static_cast<int16_t>(BoxGeometry.left + penX),
             static_cast<int16_t>(BoxGeometry.top + penY), TextColour, *body);
    penX += 8;
    ++body;
  }
}

}  // namespace

void GetRomFont() {
  pc::Regs regs;
  regs.ax = 0x1130;
  regs.set_bh(3);
  pc::Int(0x10, regs);
  RomFont = static_cast<const uint8_t*>(regs.ptr);
}

void InitDialogUnit() {
  GetRomFont();
  ResetBoxBackgrounds();
}

void DrawChar(int16_t x, int16_t y, uint8_t colour, uint8_t ch) {
  SetWriteMode0();
  if (RomFont == nullptr) return;
  const uint8_t* glyph = RomFont + 8 * ch;
  for (int i = 0; i < 8; ++i) {
    const int row = y + i;
    if (row < 0 || row >= VideoRows) continue;
    for (int j = 0; j < 8; ++j) {
      const int column = x + j;
      if ((glyph[i] & (0x80 >> j)) == 0 || column < 0 || column >= VideoColumns) continue;
      PutPixel(static_cast<int16_t>(column), static_cast<int16_t>(row), colour);
    }
  }
}

void DrawText(int16_t x, int16_t y, uint8_t colour, std::string_view s) {
  for (size_t k = 0; k < s.size(); ++k) {
    DrawChar(static_cast<int16_t>(x + 8 * int(k)), y, colour, static_cast<uint8_t>(s[k]));
  }
}

std::string CentreText(std::string_view s, int16_t n) {
  const int lead = (n - int(s.size())) / 2;
  std::string out(size_t(std::max(lead, 0)), ' ');
  out.append(s);
  if (int(out.size()) < n) out.append(size_t(n) - out.size(), ' ');
  return out;
}

void CentreBox() {
  BoxGeometryFields& b = BoxGeometry;
  // Record tops count from the playfield's first row; the box is centred in
  // the view on display.
  b.top = pc::Add16(b.top, kPlayfieldFirstRow);
  b.width = std::clamp<int16_t>(static_cast<int16_t>(b.width / 8 * 8), 0, kViewWidth);
  b.left = static_cast<int16_t>((kViewWidth - b.width) / 2 + PrevRingOffset);
}

void OpenBox(std::string_view title, uint8_t box) {
  CentreBox();
  DrawBoxFrame(title, box);
}

void DrawBoxFrame(std::string_view title, uint8_t box) {
  BoxGeometryFields& b = BoxGeometry;
  const bool titled = !title.empty();
  const int16_t w8 = static_cast<int16_t>(b.width / 8);
  const int16_t t = b.top;
  const int16_t h = b.height;
  SaveBoxBackground(titled ? TitledFrameRows : FrameRows, box);
  DrawText(b.left, t, TextColour, Line(TopLeft, Horizontal, TopRight, w8));
  int16_t base = t;
  if (titled) {
    DrawText(b.left, static_cast<int16_t>(t + 8), TextColour, Sides(CentreText(title, w8)));
    DrawText(b.left, static_cast<int16_t>(t + 16), TextColour,
             Line(LeftTee, Horizontal, RightTee, w8));
    base = static_cast<int16_t>(t + TitleRows);
  }
  // Side rows every 8 rows, then one more ending flush on the bottom line.
  const std::string side = Sides(CentreText(" ", w8));
  for (int k = 1; k <= h / 8; ++k)
    DrawText(b.left, static_cast<int16_t>(base + 8 * k), TextColour, side);
  DrawText(b.left, static_cast<int16_t>(base + h), TextColour, side);
  DrawText(b.left, static_cast<int16_t>(base + h + 8), TextColour,
           Line(BottomLeft, Horizontal, BottomRight, w8));
  b.top = base;
}

bool GameButtonDown() { return (pc::In(kGamePort) & GameButtonBits) != GameButtonBits; }

void WaitButtonsUp() {
  while (GameButtonDown()) pc::Idle();
}

void WaitKeyOrButton() {
  if (MainState.JoystickPresent != 0) {
    while (!GameButtonDown() && !KeyPressed()) pc::Idle();
    while (GameButtonDown() && !KeyPressed()) pc::Idle();
  } else {
    while (!KeyPressed()) pc::Idle();
  }
  // The key that closed the box and any typed ahead are used up.
  while (KeyPressed()) ReadKey();
}

void ShowTextBox(std::string_view title, const uint8_t* record, uint8_t box) {
  if (record == nullptr) return;
  const uint8_t* limit = RecordLimit(record);
  if (limit == nullptr || limit - record < RecordHeaderBytes) return;
  BoxGeometry.top = RecordWord(record, 0);
  BoxGeometry.width = RecordWord(record, 1);
  BoxGeometry.height = RecordWord(record, 2);
  OpenBox(title, box);
  DrawBody(record + RecordHeaderBytes, limit);
  WaitKeyOrButton();
  if (!title.empty()) BoxGeometry.top = pc::Sub16(BoxGeometry.top, TitleRows);
  RestoreBoxBackground(title.empty() ? FrameRows : TitledFrameRows, box);
}
