// The choice menus and bargaining, driven by keys in virtual time.
#include "engine/dialogue/choice_dialog.h"

#include "engine/core/level_data.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace dialogue_test {
namespace {

// The menu box: rows 83..148 at 96 + the ring; option i from row 83 + 10 (i + 1).
constexpr int kMenuLeft = 96 + kTestRing;

// The option drawn in the selected colour, 0 when none is.
int SelectedOption(const Planes& p) {
  for (int i = 1; i <= 3; ++i)
    if (CountColour(p, kMenuLeft, 83 + 10 * (i + 1), 128, 8, kSelectedColour) > 0) return i;
  return 0;
}

std::string ExtraMoneyDigits() {
  return std::string(reinterpret_cast<const char*>(LevelDataSegment + ExtraMoneyText + 22), 3);
}

TEST_F(DialogueTest, MenusAndBargaining) {
  enum Menu { kTakeOrLeave, kAcceptBargainReject };
  struct Case {
    const char* name;
    Menu menu;
    std::vector<bool> bargains;  // which bargains the generator lets succeed
    const char* keys;
    int16_t result;
    int32_t paid;
    // The digits of the extra money when each ExtraMoney box closes.
    std::vector<std::string> digits;
    // The option selected just before each key ("" leaves it unchecked).
    const char* selected;
  };
  const Case cases[] = {
      {"take at once", kTakeOrLeave, {}, "E", 1, 0, {}, "1"},
      {"down, then leave", kTakeOrLeave, {}, "DE", 2, 0, {}, "12"},
      {"a held Down moves at once in take or leave", kTakeOrLeave, {}, "HER", 2, 0, {}, "12"},
      {"accept at once", kAcceptBargainReject, {}, "E", 1, 0, {}, "1"},
      {"a game-port button confirms without a joystick", kTakeOrLeave, {}, "DB", 2, 0, {}, ""},
      {"a held Down moves one step per release",
       kAcceptBargainReject,
       {},
       "HRHRE",
       3,
       0,
       {},
       "11223"},
      {"three good bargains, then accept",
       kAcceptBargainReject,
       {true, true, true},
       "DEEEDEEEDEEEE",
       1,
       12,
       {"004", "008", "012"},
       ""},
      {"a lost bargain after two good ones",
       kAcceptBargainReject,
       {true, true, false},
       "DEEEDEEEDEE",
       3,
       0,
       {"004", "008"},
       ""},
      {"reject after a good bargain", kAcceptBargainReject, {true}, "DEEEDDE", 3, 0, {"004"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameState.Money = 20;
    RandSeed = SeedFor(c.bargains);
    std::vector<std::string> digits;
    std::string selected;
    const std::string keys = c.keys;
    PlayKeys(keys, [&](size_t i) {
      if (i < std::string(c.selected).size()) selected += char('0' + SelectedOption(Snapshot()));
      // Each ExtraMoney box is closed by the third key after a bargain's Enter.
      if (i >= 3 && keys.substr(i - 3, 4) == "DEEE") digits.push_back(ExtraMoneyDigits());
    });
    const Planes before = Snapshot();
    const int16_t result = c.menu == kTakeOrLeave ? AskTakeOrLeave() : AskAcceptBargainReject();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(GameState.Money, 20 + c.paid);
    EXPECT_EQ(digits, c.digits);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace
}  // namespace dialogue_test
