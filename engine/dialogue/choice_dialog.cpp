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

constexpr const char* BlankTitle = "             ";

// The three digits behind "EXTRAMONEY : " in ExtraMoneyText.
constexpr uint16_t ExtraMoneyDigits = 22;

// A bargain succeeds with 65 chances in 100 and is worth 4 pence.
constexpr uint16_t BargainChances = 100;
constexpr uint16_t BargainWins = 65;
constexpr int16_t BargainPence = 4;

constexpr const char* TakeOrLeaveLines[] = {"Take  it", "Leave it"};
constexpr const char* AcceptBargainRejectLines[] = {"Accept", " Bargain", "Reject"};
constexpr int16_t Accept = 1, Reject = 3;  // 2 bargains

// Box 1 of both menus: rows 83..148, 128 pixels wide, no title.
void OpenMenuBox() {
  BoxGeometry.top = 50;
  BoxGeometry.width = 130;
  BoxGeometry.height = 50;
  OpenBox("", MenuBox);
}

template <size_t N>
void DrawOptions(const char* const (&lines)[N], int16_t selection) {
  for (size_t i = 0; i < N; ++i) {
    DrawMenuLine(BoxGeometry.left, static_cast<int16_t>(BoxGeometry.top + 20 + 10 * i),
                 int16_t(i + 1) == selection, lines[i], 16);
  }
}

void CloseMenuBox() { RestoreBoxBackground(FrameRows, MenuBox); }

// A text of the level data block (offset 0: none) in box 2, BoxGeometry kept.
void ShowMessage(const char* title, uint16_t text) {
  const BoxGeometryFields saved = BoxGeometry;
  if (const uint8_t* record = LevelDataAt(text, 1)) ShowTextBox(title, record, MessageBox);
  BoxGeometry = saved;
}

}  // namespace

int16_t AskTakeOrLeave() {
  const GameStateFields& g = GameState;
  OpenMenuBox();
  int16_t selection = 1;
  for (;;) {
    // A held direction acts on every pass.
    if (MainState.JoystickPresent != 0) {
      if (g.JoyUp) selection = 1;
      if (g.JoyDown) selection = 2;
    }
    if (g.KeyUp) selection = 1;
    if (g.KeyDown) selection = 2;
    DrawOptions(TakeOrLeaveLines, selection);
    if (MenuConfirmed(ReadMenuKey())) break;
  }
  CloseMenuBox();
  return selection;
}

int16_t AskAcceptBargainReject() {
  OpenMenuBox();
  int16_t selection = Accept;
  int16_t extra = 0;
  for (;;) {
    StepOnRelease(selection, static_cast<int16_t>(std::size(AcceptBargainRejectLines)));
    DrawOptions(AcceptBargainRejectLines, selection);
    if (!MenuConfirmed(ReadMenuKey())) continue;
    if (selection == Accept) {
      GameState.Money = pc::Add32(GameState.Money, extra);
      break;
    }
    if (selection == Reject) break;
    if (Random(BargainChances) < BargainWins) {
      extra = pc::Add16(extra, BargainPence);
      SayBargainOk(static_cast<uint16_t>(extra));
      selection = Accept;
    } else {
      SayBargainFailed();
      selection = Reject;
      break;
    }
  }
  CloseMenuBox();
  return selection;
}

void SayNotEnoughMoney() { ShowMessage(GameTitle, NotEnoughMoneyText); }

void SayCannotCarry() { ShowMessage(GameTitle, CannotCarryText); }

void SayBargainFailed() { ShowMessage(BlankTitle, BargainFailedText); }

void SayBargainOk(uint16_t extra) {
  ShowMessage(BlankTitle, BargainOkText);
  // The digits are patched only in a text the block holds (offset 0 is none).
  uint8_t* digits =
      ExtraMoneyText != 0 ? LevelDataAt(uint32_t{ExtraMoneyText} + ExtraMoneyDigits, 3) : nullptr;
  if (digits != nullptr) {
    digits[0] = static_cast<uint8_t>('0' + extra / 100);
    digits[1] = static_cast<uint8_t>('0' + extra % 100 / 10);
    digits[2] = static_cast<uint8_t>('0' + extra % 10);
  }
  ShowMessage(BlankTitle, ExtraMoneyText);
}
