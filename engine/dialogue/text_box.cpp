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

constexpr int16_t kTitleRows = 16;
constexpr uint8_t kGameButtonBits = 0x30;

// The single-line box characters of code page 437.
constexpr char kVertical = '\xB3';
constexpr char kRightTee = '\xB4';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kLeftTee = '\xC3';
constexpr char kHorizontal = '\xC4';
constexpr char kBottomRight = '\xD9';
constexpr char kTopLeft = '\xDA';

// Body codes of a text box record.
constexpr uint8_t kBodyEnd = 0x00;
constexpr uint8_t kBodyPenMove = 0x01;
constexpr int kRecordHeaderBytes = 6;

// `first`, then w8 - 2 times `middle` (none when that is below 1), then `last`.
std::string Line(char first, char middle, char last, int16_t w8) {
  std::string s(1, first);
  if (w8 - 2 >= 1) s.append(size_t(w8 - 2), middle);
  s.push_back(last);
  return s;
}

// `s` with its first and last characters made side lines.
std::string Sides(std::string s) {
  s.front() = kVertical;
  s.back() = kVertical;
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
  while (available(1) && *body != kBodyEnd) {
    if (*body == kBodyPenMove) {
      if (!available(3)) return;
      penX = body[1];
      penY = body[2];
      body += 3;
      continue;
    }
    DrawChar(static_cast<int16_t>(BoxGeometry.Left + penX),
             static_cast<int16_t>(BoxGeometry.Top + penY), kTextColour, *body);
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
    if (row < 0 || row >= kVideoRows) continue;
    for (int j = 0; j < 8; ++j) {
      const int column = x + j;
      if ((glyph[i] & (0x80 >> j)) == 0 || column < 0 || column >= kVideoColumns) continue;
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
  b.Top = pc::Add16(b.Top, kPlayfieldFirstRow);
  b.Width = std::clamp<int16_t>(static_cast<int16_t>(b.Width / 8 * 8), 0, kViewWidth);
  b.Left = static_cast<int16_t>((kViewWidth - b.Width) / 2 + PrevRingOffset);
}

void OpenBox(std::string_view title, uint8_t box) {
  CentreBox();
  DrawBoxFrame(title, box);
}

void DrawBoxFrame(std::string_view title, uint8_t box) {
  BoxGeometryFields& b = BoxGeometry;
  const bool titled = !title.empty();
  const int16_t w8 = static_cast<int16_t>(b.Width / 8);
  const int16_t t = b.Top;
  const int16_t h = b.Height;
  SaveBoxBackground(titled ? kTitledFrameRows : kFrameRows, box);
  DrawText(b.Left, t, kTextColour, Line(kTopLeft, kHorizontal, kTopRight, w8));
  int16_t base = t;
  if (titled) {
    DrawText(b.Left, static_cast<int16_t>(t + 8), kTextColour, Sides(CentreText(title, w8)));
    DrawText(b.Left, static_cast<int16_t>(t + 16), kTextColour,
             Line(kLeftTee, kHorizontal, kRightTee, w8));
    base = static_cast<int16_t>(t + kTitleRows);
  }
  // Side rows every 8 rows, then one more ending flush on the bottom line.
  const std::string side = Sides(CentreText(" ", w8));
  for (int k = 1; k <= h / 8; ++k)
    DrawText(b.Left, static_cast<int16_t>(base + 8 * k), kTextColour, side);
  DrawText(b.Left, static_cast<int16_t>(base + h), kTextColour, side);
  DrawText(b.Left, static_cast<int16_t>(base + h + 8), kTextColour,
           Line(kBottomLeft, kHorizontal, kBottomRight, w8));
  b.Top = base;
}

bool GameButtonDown() { return (pc::In(kGamePort) & kGameButtonBits) != kGameButtonBits; }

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
  if (limit == nullptr || limit - record < kRecordHeaderBytes) return;
  BoxGeometry.Top = RecordWord(record, 0);
  BoxGeometry.Width = RecordWord(record, 1);
  BoxGeometry.Height = RecordWord(record, 2);
  OpenBox(title, box);
  DrawBody(record + kRecordHeaderBytes, limit);
  WaitKeyOrButton();
  if (!title.empty()) BoxGeometry.Top = pc::Sub16(BoxGeometry.Top, kTitleRows);
  RestoreBoxBackground(title.empty() ? kFrameRows : kTitledFrameRows, box);
}
