/*
 * Runs the two menu loops and the box messages over the menu. Each menu opens box 1, redraws its
 * options and polls input on every pass until it is confirmed, then restores the screen under the
 * box. Messages open box 2 with texts from the level data block and put BoxGeometry back
 * afterwards, so CloseMenuBox restores the area it saved. Bargaining draws from Random and patches
 * three digits into a level text in place.
 */
#include "engine/dialogue/choice_dialog.h"

#include <iterator>

#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/core/random.h"
#include "engine/dialogue/box_background.h"
#include "engine/dialogue/menu_input.h"
#include "engine/dialogue/text_box.h"
#include "platform/int16.h"

namespace {

constexpr const char* kBlankTitle = "             ";

// The three digits behind "EXTRAMONEY : " in ExtraMoneyText.
constexpr uint16_t kExtraMoneyDigits = 22;

// A bargain succeeds with 65 chances in 100 and is worth 4 pence.
constexpr uint16_t kBargainChances = 100;
constexpr uint16_t kBargainWins = 65;
constexpr int16_t kBargainPence = 4;

constexpr const char* kTakeOrLeaveLines[] = {"Take  it", "Leave it"};
constexpr const char* kAcceptBargainRejectLines[] = {"Accept", " Bargain", "Reject"};
// Selection 2, between these two, bargains.
constexpr int16_t kAccept = 1, kReject = 3;  // 2 bargains

// Box 1 of both menus: rows 83..148, 128 pixels wide, no title.
void OpenMenuBox() {
  BoxGeometry.Top = 50;
  BoxGeometry.Width = 130;
  BoxGeometry.Height = 50;
  OpenBox("", kMenuBox);
}

template <size_t N>
void DrawOptions(const char* const (&lines)[N], int16_t selection) {
  for (size_t i = 0; i < N; ++i) {
    DrawMenuLine(BoxGeometry.Left, static_cast<int16_t>(BoxGeometry.Top + 20 + 10 * i),
                 int16_t(i + 1) == selection, lines[i], 16);
  }
}

void CloseMenuBox() { RestoreBoxBackground(kFrameRows, kMenuBox); }

// A text of the level data block (offset 0: none) in box 2, BoxGeometry kept.
void ShowMessage(const char* title, uint16_t text) {
  const BoxGeometryFields saved = BoxGeometry;
  // An offset with no text in the block shows nothing.
  if (const uint8_t* record = LevelDataAt(text, 1)) ShowTextBox(title, record, kMessageBox);
  BoxGeometry = saved;
}

}  // namespace

int16_t AskTakeOrLeave() {
  const GameStateFields& g = GameState;
  OpenMenuBox();
  int16_t selection = 1;
  // No release wait here: the selection follows the held direction. The keys are read after the
  // stick, so they win when both are set.
  for (;;) {
    // A held direction acts on every pass.
    if (MainState.JoystickPresent != 0) {
      if (g.JoyUp) selection = 1;
      if (g.JoyDown) selection = 2;
    }
    if (g.KeyUp) selection = 1;
    if (g.KeyDown) selection = 2;
    DrawOptions(kTakeOrLeaveLines, selection);
    if (MenuConfirmed(ReadMenuKey())) break;
  }
  CloseMenuBox();
  return selection;
}

int16_t AskAcceptBargainReject() {
  OpenMenuBox();
  int16_t selection = kAccept;
  int16_t extra = 0;
  for (;;) {
    StepOnRelease(selection, static_cast<int16_t>(std::size(kAcceptBargainRejectLines)));
    DrawOptions(kAcceptBargainRejectLines, selection);
    if (!MenuConfirmed(ReadMenuKey())) continue;
    // Only Accept adds the extra; a lost bargain or Reject leaves Money unchanged.
    if (selection == kAccept) {
      GameState.Money = pc::Add32(GameState.Money, extra);
      break;
    }
    if (selection == kReject) break;
    // For example, two wins and then Accept add 8 to Money. Each win moves the cursor back to
    // Accept.
    if (Random(kBargainChances) < kBargainWins) {
      extra = pc::Add16(extra, kBargainPence);
      SayBargainOk(static_cast<uint16_t>(extra));
      selection = kAccept;
    } else {
      SayBargainFailed();
      selection = kReject;
      break;
    }
  }
  CloseMenuBox();
  return selection;
}

void SayNotEnoughMoney() { ShowMessage(kGameTitle, NotEnoughMoneyText); }

void SayCannotCarry() { ShowMessage(kGameTitle, CannotCarryText); }

void SayBargainFailed() { ShowMessage(kBlankTitle, BargainFailedText); }

void SayBargainOk(uint16_t extra) {
  ShowMessage(kBlankTitle, BargainOkText);
  // The digits are patched only in a text the block holds (offset 0 is none).
  uint8_t* digits =
      ExtraMoneyText != 0 ? LevelDataAt(uint32_t{ExtraMoneyText} + kExtraMoneyDigits, 3) : nullptr;
  if (digits != nullptr) {
    digits[0] = static_cast<uint8_t>('0' + extra / 100);
    digits[1] = static_cast<uint8_t>('0' + extra % 100 / 10);
    digits[2] = static_cast<uint8_t>('0' + extra % 10);
  }
  ShowMessage(kBlankTitle, ExtraMoneyText);
}
