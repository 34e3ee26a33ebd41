// Text in the ROM font and framed boxes over the playfield: a box saves the
// pixels under it, draws its frame and body, waits for a key or a button and
// gives the screen back exactly as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/geometry/video_geometry.h"

// Colours of text and frames, and of a menu's selected line.
inline constexpr uint8_t kTextColour = 24;
inline constexpr uint8_t kSelectedColour = 12;
// Rows the frame adds below a box's height: top and bottom line, and with a
// title also the title row and the separator.
inline constexpr int16_t kFrameRows = 15;
inline constexpr int16_t kTitledFrameRows = 31;
// Boxes and text stay inside video memory: whole rows (648 pixels) of a
// 64 KB plane.
inline constexpr int kVideoColumns = 4 * kRowBytes;
inline constexpr int kVideoRows = 0x10000 / kRowBytes;

// The BIOS 8x8 character table: glyph c is the 8 bytes at 8c, byte i is row
// i, bit 7 the leftmost pixel. Fetched once at start-up.
extern const uint8_t* RomFont;

// The box being drawn: top (video row), left (pixel column in the 648-pixel
// rows), height and width in pixels. A box opened over another must save and
// restore all four.
struct BoxGeometryFields {
  int16_t Top;
  int16_t Left;
  int16_t Height;
  int16_t Width;
};
extern BoxGeometryFields BoxGeometry;

void GetRomFont();
// The module's initialisation: the font pointer, and the scratch files'
// state for this run.
void InitDialogUnit();

// The set pixels of glyph `ch` with its top-left at (x, y); the others keep
// what they show. Pixels outside video memory are left out.
void DrawChar(int16_t x, int16_t y, uint8_t colour, uint8_t ch);
// Character k of `s` at (x + 8k, y).
void DrawText(int16_t x, int16_t y, uint8_t colour, std::string_view s);
// `s` centred in `n` characters with blanks; a longer `s` comes back as it is.
std::string CentreText(std::string_view s, int16_t n);

// The title of the game's own boxes: offers, messages, a parcel's text.
inline constexpr const char* kGameTitle = "Quenbrixtaler";

// From the record values in BoxGeometry (top from the playfield's top, the
// width) to video coordinates, centred in the window on display. A width
// above the 320 pixels of the window is cut to 320.
void CentreBox();
// CentreBox, then DrawBoxFrame.
void OpenBox(std::string_view title, uint8_t box);
// Saves the area, paints the gradient and draws the frame; with a title,
// leaves top 16 rows lower, below the title bar.
void DrawBoxFrame(std::string_view title, uint8_t box);
// Waits for a key, or with a joystick for a button pressed and released,
// then empties the keyboard buffer.
void WaitKeyOrButton();
// Box numbers: each keeps the screen under its box apart, so that a message
// can open over an open menu. Box 1 serves the boxes opened from the game and
// the menus (choice dialogs, the shop), box 2 the messages over a menu.
inline constexpr uint8_t kGameBox = 1;
inline constexpr uint8_t kMenuBox = 1;
inline constexpr uint8_t kMessageBox = 2;

// The whole text box, from opening to closing, in box number `box`. The
// record is read from the level data block only: a null record, or one whose
// header does not lie in the block, shows nothing.
void ShowTextBox(std::string_view title, const uint8_t* record, uint8_t box);

// Whether a game-port button is down (port 201h bit 4 or 5 reads 0),
// read whether or not a joystick was found.
bool GameButtonDown();
// Waits until both game-port buttons are up.
void WaitButtonsUp();
