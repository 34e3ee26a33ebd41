// Text boxes: geometry and frame, the scratch files, the wait for a key or a
// button, box 2 over box 1, clipping, and the screen given back exactly.
#include <unistd.h>

#include "engine/core/level_data.h"
#include "engine/dialogue/box_background.h"
#include "engine/dialogue/choice_dialog.h"
#include "engine/dialogue/shop.h"
#include "engine/input/player_input.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace dialogue_test {
namespace {

constexpr int kLeft = 96 + kTestRing;  // a 128-pixel box centred in the window

// The record's width 130 becomes 128, centred as (320 − 128) / 2 = 96 past the ring offset, and
// its top 50 becomes row 83. A snapshot at 100 ms catches the box while it waits, and the Enter at
// 120 ms closes it.
TEST_F(DialogueTest, BoxFrameGradientAndScratchFile) {
  const Planes before = Snapshot();
  // Top 50, width 130, height 50, no title; "HI" at pen (16, 20).
  const uint8_t* record = PlaceRecord({50, 0, 130, 0, 50, 0, 0x01, 16, 20, 'H', 'I', 0x00});
  Planes open;
  // Captured by reference; this is safe because ShowTextBox returns only after the timer has
  // filled open.
  At(100, [&] { open = Snapshot(); });
  Press(120, kScanEnter);
  ShowTextBox("", record, 1);

  struct Glyph {
    const char* name;
    int x, y;
    uint8_t ch;
  };
  std::vector<Glyph> glyphs = {
      {"top left", kLeft, 83, 0xDA},
      {"top line", kLeft + 64, 83, 0xC4},
      {"top right", kLeft + 120, 83, 0xBF},
      {"bottom left", kLeft, 141, 0xC0},
      {"bottom line", kLeft + 64, 141, 0xC4},
      {"bottom right", kLeft + 120, 141, 0xD9},
      {"last side row, flush", kLeft, 133, 0xB3},
      {"body", kLeft + 16, 83 + 20, 'H'},
  };
  // Side glyphs repeat every 8 rows from 91. The last one sits at 133, flush against the bottom
  // line at 141 (141 − 8).
  for (int row : {91, 99, 107, 115, 123, 131}) {
    glyphs.push_back({"left side", kLeft, row, 0xB3});
    glyphs.push_back({"right side", kLeft + 120, row, 0xB3});
  }
  for (const Glyph& g : glyphs) {
    SCOPED_TRACE(std::string(g.name) + " at row " + std::to_string(g.y));
    EXPECT_TRUE(GlyphShown(open, g.x, g.y, g.ch, kTextColour));
  }
  // The gradient between the side lines: 32 at row 84, toward 63 at row 148.
  for (int y = 91; y < 141; ++y)
    EXPECT_EQ(PixelOf(open, kLeft + 100, y), 32 + 32 * (y - 84) / 65) << y;
  struct Kept {
    const char* name;
    int x, y;
  };
  const Kept kept[] = {
      {"row 83 is neither saved nor painted", kLeft + 100, 83},
      {"left of the box", kLeft - 1, 100},
      {"right of the box", kLeft + 128, 100},
      {"below the box", kLeft + 50, 149},
  };
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(PixelOf(open, k.x, k.y), PixelOf(before, k.x, k.y));
  }
  // BoxGeometry keeps the adjusted values, not the record's own top and width.
  EXPECT_EQ(BoxGeometry.Top, 83);
  EXPECT_EQ(BoxGeometry.Left, kLeft);
  EXPECT_EQ(BoxGeometry.Width, 128);
  // 65 rows of 128 pixels, the screen's own from row 84 on.
  const std::vector<uint8_t> saved = FileBytes("backsave.t01");
  // The file holds height + 15 rows when there is no title, each 128 bytes wide. Its first row is
  // screen row 84.
  ASSERT_EQ(saved.size(), 65u * 128u);
  for (int x = 0; x < 128; ++x) EXPECT_EQ(saved[size_t(x)], PixelOf(before, kLeft + x, 84)) << x;
  // Closing the box gives back every byte of all four planes.
  EXPECT_EQ(Snapshot(), before);
}

// A title, even one of blanks only, adds 16 rows to both the box and its file (65 → 81) and moves
// the body down 16 (83 + 10 → 99 + 10). Only real title text puts ink between the side lines. The
// cases run one after another on one machine, so each schedules its events from Elapsed().
TEST_F(DialogueTest, TitleBarShiftsTheBody) {
  struct Case {
    const char* name;
    const char* title;
    int64_t fileBytes;
    int bodyRow;
    bool titleInk;
  };
  const Case cases[] = {
      {"13 blanks: a title without text", "             ", 81 * 128, 99 + 10, false},
      {"a title", "Quenbrixtaler", 81 * 128, 99 + 10, true},
      // The same box number again rewrites its file from the start.
      {"no title", "", 65 * 128, 83 + 10, false},
  };
  // "X" at pen (40, 10).
  const uint8_t* record = PlaceRecord({50, 0, 130, 0, 50, 0, 0x01, 40, 10, 'X', 0x00});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double at = Elapsed();
    Planes open;
    At(at + 100, [&] { open = Snapshot(); });
    Press(at + 120, kScanEnter);
    ShowTextBox(c.title, record, 1);
    EXPECT_EQ(FileSize("backsave.t01"), c.fileBytes);
    EXPECT_TRUE(GlyphShown(open, kLeft + 40, c.bodyRow, 'X', kTextColour));
    const bool titled = c.title[0] != 0;
    if (titled) {
      EXPECT_TRUE(GlyphShown(open, kLeft, 91, 0xB3, kTextColour));
      // With a title, the divider row 99 ends in joining glyphs at both sides in place of plain
      // side lines.
      EXPECT_TRUE(GlyphShown(open, kLeft, 99, 0xC3, kTextColour));
      EXPECT_TRUE(GlyphShown(open, kLeft + 120, 99, 0xB4, kTextColour));
      EXPECT_EQ(CountColour(open, kLeft + 8, 91, 112, 8, kTextColour) > 0, c.titleInk);
    }
  }
}

// Times are in ms from start_, and the box must close within 3 ms of closesAt. The button counts
// only when JoystickPresent is set, and then a held button closes the box on release while a key
// closes it at once. Keys typed ahead close the box at 0 ms and are read away by the wait.
TEST_F(DialogueTest, WaitForAKeyOrAButton) {
  struct Case {
    const char* name;
    uint8_t joystick;
    int typedAhead;
    double buttonDown, buttonUp, key;  // ms, -1: never
    double closesAt;
  };
  const Case cases[] = {
      {"no joystick: a key closes", 0, 0, -1, -1, 50, 50},
      {"no joystick: the buttons do nothing", 0, 0, 20, 40, 80, 80},
      {"joystick: a held button closes on release", 1, 0, 20, 60, -1, 60},
      {"joystick: a key closes while the button is held", 1, 0, 20, 100, 40, 40},
      {"keys typed ahead close at once and are used up", 0, 2, -1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainState.JoystickPresent = c.joystick;
    // The clock restarts for each case, because At counts from start_.
    start_ = pc::Now();
    std::vector<uint16_t> keys(size_t(c.typedAhead), uint16_t{0x1C0D});
    engine_test::TypeAhead(keys);
    if (c.buttonDown >= 0) At(c.buttonDown, [this] { machine->gameport().SetButton(0, true); });
    if (c.buttonUp >= 0) At(c.buttonUp, [this] { machine->gameport().SetButton(0, false); });
    if (c.key >= 0) Press(c.key, kScanEnter);
    WaitKeyOrButton();
    EXPECT_GE(Elapsed(), c.closesAt);
    EXPECT_LT(Elapsed(), c.closesAt + 3);
    EXPECT_FALSE(KeyPressed());
    // Idles 200 ms so that the case's later key-ups and button events fire now, and any keys they
    // leave are read away before the next case.
    machine->IdleUntil(pc::Now() + pc::kPitHz / 5);  // the rest of the case's input
    while (KeyPressed()) ReadKey();
  }
}

// A record with no body lines still opens its box and waits until the Enter at 300 ms.
TEST_F(DialogueTest, EmptyBodyStillWaits) {
  const uint8_t* record = PlaceRecord({50, 0, 130, 0, 50, 0, 0x00});
  Press(300, kScanEnter);
  ShowTextBox("", record, 1);
  EXPECT_GE(Elapsed(), 300);
}

// Box 2 saves and restores only its own area in backsave.t02. Box 1's screen, file and BoxGeometry
// survive it, and box 1 is then closed with RestoreBoxBackground.
TEST_F(DialogueTest, MessageInBoxTwoGivesBoxOneBack) {
  const Planes before = Snapshot();
  BoxGeometry = {50, 0, 50, 130};
  OpenBox("", 1);
  const Planes menu = Snapshot();
  const std::vector<uint8_t> menuFile = FileBytes("backsave.t01");
  const BoxGeometryFields geometry = BoxGeometry;
  Press(100, kScanEnter);
  // Blocks until the Enter at 100 ms closes the message.
  SayCannotCarry();
  // Width 172 cut to 168, height 44 with a title: 75 rows.
  EXPECT_EQ(FileSize("backsave.t02"), 75 * 168);
  EXPECT_EQ(Snapshot(), menu);
  EXPECT_EQ(FileBytes("backsave.t01"), menuFile);
  EXPECT_EQ(BoxGeometry.Top, geometry.Top);
  EXPECT_EQ(BoxGeometry.Left, geometry.Left);
  EXPECT_EQ(BoxGeometry.Height, geometry.Height);
  EXPECT_EQ(BoxGeometry.Width, geometry.Width);
  RestoreBoxBackground(kFrameRows, 1);
  EXPECT_EQ(Snapshot(), before);
}

// For each kind of trouble with box 1's file, two boxes are shown one after another. The screen
// must come back each time, only the first failure writes one stderr line naming the file, and the
// files that a link points to keep their bytes.
TEST_F(DialogueTest, ScratchFileTroubleStillGivesTheScreenBack) {
  struct Case {
    const char* name;
    std::function<void()> beforeOpening;
    std::function<void()> whileOpen;
    int stderrLines;
  };
  const Case cases[] = {
      {"a writable directory", [] {}, [] {}, 0},
      {"the scratch file is a symbolic link",
       [] {
         PutFileBytes("elsewhere.bin", "keep");
         std::filesystem::create_symlink("elsewhere.bin", "backsave.t01");
       },
       [] {}, 1},
      {"the scratch file is a directory", [] { std::filesystem::create_directory("backsave.t01"); },
       [] {}, 1},
      {"the scratch file is cut short while the box is open", [] {},
       [] { std::filesystem::resize_file("backsave.t01", 10); }, 1},
      {"the scratch file is removed while the box is open", [] {},
       [] { std::filesystem::remove("backsave.t01"); }, 1},
      {"the scratch file is a second name of another file",
       [] {
         PutFileBytes("mine.bin", "mine");
         std::filesystem::create_hard_link("mine.bin", "backsave.t01");
       },
       [] {}, 1},
      {"the scratch file is swapped for a link while the box is open", [] {},
       [] {
         std::filesystem::remove("backsave.t01");
         PutFileBytes("other.bin", std::string(65536, '\x77'));
         std::filesystem::create_symlink("other.bin", "backsave.t01");
       },
       1},
  };
  const uint8_t* record = PlaceRecord({50, 0, 130, 0, 50, 0, 0x01, 8, 8, 'A', 0x00});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all, because the directory case leaves a directory under the scratch name.
    std::filesystem::remove_all("backsave.t01");
    // Re-initialised for each case, and each failing case expects its own stderr line.
    InitDialogUnit();
    c.beforeOpening();
    const Planes before = Snapshot();
    ::testing::internal::CaptureStderr();
    for (int box = 0; box < 2; ++box) {  // a second failure says nothing more
      const double at = Elapsed();
      // whileOpen runs at 100 ms, after the box has saved its area and before the Enter at 120 ms
      // restores it.
      At(at + 100, c.whileOpen);
      Press(at + 120, kScanEnter);
      ShowTextBox("", record, 1);
      EXPECT_EQ(Snapshot(), before);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.stderrLines) << err;
    if (c.stderrLines > 0) {
      EXPECT_NE(err.find("backsave.t01"), std::string::npos) << err;
    }
  }
  // The files that the symbolic link and the hard link pointed at still hold the bytes they
  // started with.
  EXPECT_EQ(FileBytes("elsewhere.bin"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(FileBytes("mine.bin"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
}

// In these cases the width ends up a multiple of 8 at or below the record's (100 → 96, 400 → 320),
// and left is the ring offset plus (320 − width) / 2, so 0 + 112 and 8 + 136 − 8. Rows are height
// + 15 without a title and height + 31 with one. Rows beyond video memory are dropped: 131 rows
// shrink to 30.
TEST_F(DialogueTest, BoxesAreClippedAndShadedInFullWidth) {
  struct Case {
    const char* name;
    int16_t top, width, height;
    const char* title;
    int16_t ring;
    int left;
    int64_t fileBytes;
  };
  const Case cases[] = {
      // Cut to the 320-pixel window: 55 rows of 320.
      {"wider than the window", 20, 400, 40, "", 40, 40, 55 * 320},
      // Rows 374..403 of the 96-pixel box stay inside video memory.
      {"reaching past video memory", 340, 100, 100, "T", 0, 112, 30 * 96},
      // 271 rows: more than an 8-bit count holds.
      {"taller than 255 rows", 0, 64, 240, "TALL", 8, 136, 271 * 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrevRingOffset = c.ring;
    const Planes before = Snapshot();
    const uint8_t* record =
        PlaceRecord({uint8_t(c.top), uint8_t(c.top >> 8), uint8_t(c.width), uint8_t(c.width >> 8),
                     uint8_t(c.height), uint8_t(c.height >> 8), 0x00});
    const double at = Elapsed();
    Planes open;
    At(at + 200, [&] { open = Snapshot(); });
    Press(at + 220, kScanEnter);
    ShowTextBox(c.title, record, 1);
    EXPECT_EQ(FileSize("backsave.t01"), c.fileBytes);
    EXPECT_EQ(BoxGeometry.Left, c.left);
    // The last three bytes of each plane must keep their values even while the box is open.
    for (int p = 0; p < 4; ++p)
      for (int off = 65533; off < 65536; ++off)
        EXPECT_EQ(open[p][off], before[p][off]) << "hand-over byte";
    EXPECT_EQ(Snapshot(), before);
    if (c.height == 240) {
      // Column 32 of the box, away from the frame: 32 at the first row, 63 at the last.
      const int x = c.left + 32, first = 34, n = 271;
      // For y = 54, the expected colour is 32 + 32 * 20 / 271 = 32 + 2 = 34.
      for (int y : {first + 20, first + 166, first + n - 1})
        EXPECT_EQ(PixelOf(open, x, y), 32 + 32 * (y - first) / n) << y;
    }
  }
}

// UseInventoryItem takes a 1-based slot number. Slot 1's errand has offer text, so its box opens
// at 200 × (40 + 31). Slot 2's errand has word 6 zero, so nothing opens. Neither use changes the
// item type.
TEST_F(DialogueTest, ParcelTextFromTheInventoryKeys) {
  GameState.InventorySlots[0] = {0, ErrandRecord(0)};  // with an offer text
  GameState.InventorySlots[1] = {2, ErrandRecord(1)};  // without
  Press(100, kScanEnter);
  UseInventoryItem(1);
  EXPECT_EQ(FileSize("backsave.t01"), (40 + 31) * 200);
  EXPECT_EQ(GameState.InventorySlots[0].itemType, 0);
  // Removed, so that the −1 below shows slot 2 opened no box at all.
  std::filesystem::remove("backsave.t01");
  UseInventoryItem(2);
  EXPECT_EQ(FileSize("backsave.t01"), -1);
  EXPECT_EQ(GameState.InventorySlots[1].itemType, 2);
}

// A text offset at LevelDataSize or beyond, or a record that lies outside the block, opens
// nothing: no scratch file is written and no key is waited for.
TEST_F(DialogueTest, RecordsOutsideTheBlockShowNothing) {
  // An errand record like the block's first, with its offer text (word 6)
  // at `text`.
  auto parcel = [](uint16_t text) {
    std::array<uint8_t, 20> errand{};
    std::copy_n(ErrandRecord(0), errand.size(), errand.begin());
    errand[12] = uint8_t(text);
    errand[13] = uint8_t(text >> 8);
    return errand;
  };
  const uint8_t outside[] = {50, 0, 130, 0, 50, 0, 0x01, 8, 8, 'A', 0x00};
  struct Case {
    const char* name;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"a parcel's text at the block's end",
       [&] {
         // The errand copy lives only for this call; the slot keeps its address only while
         // UseInventoryItem runs.
         const auto errand = parcel(LevelDataSize);
         GameState.InventorySlots[0] = {0, errand.data()};
         UseInventoryItem(1);
       }},
      {"a parcel's text far past the block",
       [&] {
         const auto errand = parcel(0xFFFF);
         GameState.InventorySlots[0] = {3, errand.data()};
         UseInventoryItem(1);
       }},
      {"a record that is not in the block", [&] { ShowTextBox("", outside, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double at = Elapsed();
    c.show();
    // No virtual time passed, which is the sign that no box waited for input.
    EXPECT_EQ(Elapsed(), at);  // no box waited for a key
    EXPECT_EQ(FileSize("backsave.t01"), -1);
  }
}

// In each case power is switched off at 100 ms while the dialog waits, and the wait must end by
// throwing pc::PowerOff out of the dialog.
TEST_F(DialogueTest, SwitchingOffWhileABoxWaitsEndsTheProgram) {
  // Each case starts on a fresh machine and block: the record is placed then.
  auto box = [] { ShowTextBox("", PlaceRecord({50, 0, 130, 0, 50, 0, 0x00}), 1); };
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"text box", box},
      {"take or leave", [] { AskTakeOrLeave(); }},
      {"accept, bargain or reject", [] { AskAcceptBargainReject(); }},
      {"shop", [] { RunShop(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh machine for each case, so the 100 ms counts from this case's own start_.
    Restart();
    At(100, [this] { machine->RequestPowerOff(); });
    EXPECT_THROW(c.open(), pc::PowerOff);
  }
}

}  // namespace
}  // namespace dialogue_test
