// The game port: axis one-shots as the frame timer samples them, buttons.
#include "platform/gameport.h"

#include "machine_fixture.h"

namespace pc::test {
namespace {

using GamePortTest = MachineTest;

// Writing port 201h starts one-shots that hold each axis bit at 1 for a time growing with the
// position. The two reads split the cases: held left ends before 220 ticks, centre between 220 and
// 1300, held right after 1300. The other axis is centred so only the tested bit varies.
TEST_F(GamePortTest, AxisBitsSampledAfterTheWrite) {
  struct Case {
    const char* name;
    GamePortMode mode;
    double position;
    int at_220;   // axis bit read 220 ticks after the write
    int at_1300;  // and 1300 ticks after it
  };
  const Case cases[] = {
      {"held left/up ends before the first sample", GamePortMode::kStick, -1.0, 0, 0},
      {"centred ends between the samples", GamePortMode::kStick, 0.0, 1, 0},
      {"held right/down runs past the second sample", GamePortMode::kStick, 1.0, 1, 1},
      {"half right still ends before 1300", GamePortMode::kStick, 0.5, 1, 0},
      {"empty port never ends", GamePortMode::kEmpty, -1.0, 1, 1},
      {"no port reads FFh", GamePortMode::kNone, -1.0, 1, 1},
  };
  for (const Case& c : cases) {
    for (int axis = 0; axis < 2; ++axis) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(axis);
      GamePort& port = machine.gameport();
      port.SetMode(c.mode);
      port.SetAxis(axis, c.position);
      port.SetAxis(1 - axis, 0.0);
      Out(0x201, 0);
      const Ticks fired = Now();
      machine.IdleUntil(fired + 220);
      EXPECT_EQ((In(0x201) >> axis) & 1, c.at_220);
      machine.IdleUntil(fired + 1300);
      EXPECT_EQ((In(0x201) >> axis) & 1, c.at_1300);
      // Without a stick every bit reads 1.
      if (c.mode != GamePortMode::kStick) {
        EXPECT_EQ(In(0x201), 0xFF);
      } else {
        // With one stick, bits 2, 3, 6 and 7 belong to the absent second stick and stay 1.
        EXPECT_EQ(In(0x201) & 0xCC, 0xCC);  // stick B is missing
      }
    }
  }
}

// Each In and Idle advances virtual time, so the loop leaves within two bus cycles of the centred
// one-shot's end.
TEST_F(GamePortTest, BusyWaitSeesTheOneShotEnd) {
  GamePort& port = machine.gameport();
  port.SetMode(GamePortMode::kStick);
  port.SetAxis(0, 0.0);
  Out(0x201, 0);
  const Ticks fired = Now();
  while (In(0x201) & 1) Idle();
  EXPECT_GE(Now(), fired + GamePort::kCentreTicks);
  EXPECT_LE(Now(), fired + GamePort::kCentreTicks + 2 * kBusCycleTicks);
}

// A held button clears its bit: button 1 bit 4 (E0h), button 2 bit 5 (D0h).
TEST_F(GamePortTest, ButtonsAreActiveLow) {
  struct Case {
    const char* name;
    GamePortMode mode;
    bool b1, b2;
    uint8_t high_bits;  // bits 4..7
  };
  const Case cases[] = {
      {"none held", GamePortMode::kStick, false, false, 0xF0},
      {"button 1", GamePortMode::kStick, true, false, 0xE0},
      {"button 2", GamePortMode::kStick, false, true, 0xD0},
      {"both", GamePortMode::kStick, true, true, 0xC0},
      {"empty port ignores the buttons", GamePortMode::kEmpty, true, true, 0xF0},
      {"no port ignores the buttons", GamePortMode::kNone, true, true, 0xF0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GamePort& port = machine.gameport();
    port.SetMode(c.mode);
    port.SetButton(0, c.b1);
    port.SetButton(1, c.b2);
    EXPECT_EQ(In(0x201) & 0xF0, c.high_bits);
  }
}

}  // namespace
}  // namespace pc::test
