// ApplyInput: requests to scroll speed and PlayerState transitions; the key
// flags of the keyboard handler; the inventory keys.
#include <gtest/gtest.h>

#include "engine/core/game_state.h"
#include "engine/core/keyboard_input.h"
#include "engine/core/level_data.h"
#include "engine/input/player_input.h"
#include "engine/map/ring_scroll.h"

namespace {

// Requests: J jump, D down; surroundings: H ladder here, B ladder below, G on ground.
struct Requests {
  // Each field is copied into the GameState field of the same meaning before ApplyInput runs, in
  // the same order as the brace initialisers in the case table.
  bool jump, down, ladderHere, ladderBelow, onGround;
};

// Each case sets a starting PlayerState and the request and surroundings flags, runs ApplyInput
// once, then checks the new state, OnGround, DuckTimer and that both requests were consumed.
TEST(ApplyInput, PlayerStateTransitions) {
  struct Case {
    const char* name;
    int16_t from;
    Requests r;
    int16_t to;
    // Expected OnGround after the call. In the "jump from the ground" case it starts true and must
    // end false, so a jump from the ground clears it. A ladder jump from the same state 0 leaves
    // it true.
    bool onGroundAfter;
  };
  // Case order does not matter, because every iteration starts again from InitGameState.
  const Case cases[] = {
      {"a: off the ladder ends climbing up", 7, {false, false, false, false, false}, 0, false},
      {"a: off the ladder ends holding on", 8, {false, false, false, false, false}, 0, false},
      {"a then h: off the ladder while ducking down",
       9,
       {false, true, false, false, false},
       4,
       false},
      {"b: jump on a ladder climbs up", 0, {true, false, true, false, true}, 7, true},
      {"b: from any state", 2, {true, false, true, false, false}, 7, false},
      {"c: jump from the ground", 0, {true, false, false, false, true}, 1, false},
      {"c: no jump in the air", 0, {true, false, false, false, false}, 0, false},
      {"c: only from the normal state", 5, {true, false, false, false, true}, 6, true},
      {"d: releasing jump holds on the ladder", 7, {false, false, true, false, false}, 8, false},
      {"f: down over a ladder climbs down", 0, {false, true, false, true, false}, 9, false},
      {"f: from any state", 1, {false, true, false, true, false}, 9, false},
      {"f beats b: jump and down over a ladder", 8, {true, true, true, true, false}, 9, false},
      {"g then h: climb down without ladder below ducks",
       9,
       {false, true, true, false, false},
       4,
       false},
      {"h: duck from normal", 0, {false, true, false, false, true}, 4, true},
      {"h: no duck while jumping", 1, {false, true, false, false, false}, 1, false},
      {"i: releasing down holds on the ladder", 9, {false, false, true, false, false}, 8, false},
      {"j: releasing down gets up", 5, {false, false, false, false, true}, 6, true},
      {"held down stays ducked", 5, {false, true, false, false, true}, 5, true},
      {"nothing changes a hurt hero", 2, {false, false, false, false, true}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the shared globals so one case cannot leak into the next. DuckTimer is zeroed so the
    // check below sees only what ApplyInput wrote.
    InitGameState();
    PlayerState = c.from;
    DuckTimer = 0;
    GameState.JumpRequest = c.r.jump;
    GameState.DownRequest = c.r.down;
    GameState.LadderHere = c.r.ladderHere;
    GameState.LadderBelow = c.r.ladderBelow;
    GameState.OnGround = c.r.onGround;
    ApplyInput();
    EXPECT_EQ(PlayerState, c.to);
    EXPECT_EQ(GameState.OnGround != 0, c.onGroundAfter);
    // Only the 5 → 6 transition ("releasing down gets up") loads DuckTimer with 16. The case where
    // 5 stays 5 with down held expects 0.
    EXPECT_EQ(DuckTimer, c.from == 5 && c.to == 6 ? 16 : 0);
    // Requests are one-shot: they are cleared even when nothing changed, as in "no jump in the
    // air", where jump is set, the state stays 0, and JumpRequest still ends 0.
    EXPECT_EQ(GameState.JumpRequest, 0);
    EXPECT_EQ(GameState.DownRequest, 0);
  }
}

// Left and right requests set ScrollSpeed to -2 or 2, and stop sets it to 0. With no request the
// old speed is kept. State 2 ignores walking, and ControlsEnabled off forces 0 even when left is
// requested.
TEST(ApplyInput, ScrollSpeed) {
  struct Case {
    const char* name;
    bool left, right, stop, controls;
    int16_t state, speedBefore, speedAfter;
  };
  const Case cases[] = {
      {"walk left", true, false, false, true, 0, 0, -2},
      {"walk right", false, true, false, true, 0, 0, 2},
      {"stop", false, false, true, true, 0, 2, 0},
      {"no request keeps the speed", false, false, false, true, 0, 2, 2},
      {"hurt ignores walking", true, false, false, true, 2, 0, 0},
      {"controls off stop", true, false, false, false, 0, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameState();
    PlayerState = c.state;
    ScrollSpeed = c.speedBefore;
    GameState.WalkLeftRequest = c.left;
    GameState.WalkRightRequest = c.right;
    GameState.StopRequest = c.stop;
    GameState.ControlsEnabled = c.controls;
    ApplyInput();
    EXPECT_EQ(ScrollSpeed, c.speedAfter);
    // All three walk requests must be cleared by the single call; OR-ing them checks all three at
    // once.
    EXPECT_EQ(GameState.WalkLeftRequest | GameState.WalkRightRequest | GameState.StopRequest, 0);
  }
}

// Raw scan bytes are fed one at a time. A make code sets a flag and the same code with bit 7 set
// clears it, e.g. 0x4B and 0xCB. The 0xE0 prefix leaves the result unchanged. Two keys share each
// flag (0x18 and 0x4B both set KeyLeft), so releasing either one clears it while the other is
// still held.
TEST(KeyboardFlags, MakeAndBreakCodes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint8_t left, right, up, down;
  };
  const Case cases[] = {
      {"O", {0x18}, 1, 0, 0, 0},
      {"cursor left", {0x4B}, 1, 0, 0, 0},
      {"grey cursor left through its prefix", {0xE0, 0x4B}, 1, 0, 0, 0},
      {"P and cursor right", {0x19, 0x4D}, 0, 1, 0, 0},
      {"Q, cursor up, S, cursor down", {0x10, 0x48, 0x1F, 0x50}, 0, 0, 1, 1},
      {"holding O, releasing cursor left clears KeyLeft", {0x18, 0x4B, 0xCB}, 0, 0, 0, 0},
      {"break codes", {0x19, 0x10, 0x1F, 0x99, 0x90, 0x9F}, 0, 0, 0, 0},
      {"other keys change nothing", {0x1E, 0x39, 0x01, 0x9E}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameState();
    // Bytes are applied in order, so each expected flag reflects the whole sequence, not the last
    // byte alone.
    for (uint8_t b : c.bytes) ApplyKeyboardScanByte(b);
    EXPECT_EQ(GameState.KeyLeft, c.left);
    EXPECT_EQ(GameState.KeyRight, c.right);
    EXPECT_EQ(GameState.KeyUp, c.up);
    EXPECT_EQ(GameState.KeyDown, c.down);
  }
}

// UseInventoryItem(3) acts on InventorySlots[2], so the slot argument is one-based. Types 5 to 9
// each raise their own effect and empty the slot to 255. Type 2 stays, types 1 and 12 are only
// emptied, and 255 stays 255.
TEST(InventoryKeys, UseInventoryItem) {
  struct Case {
    const char* name;
    uint8_t item;
    uint8_t slotAfter;
  };
  const Case cases[] = {
      {"parcel stays", 2, 2},
      {"MAGNETOFLUCT", 5, 255},
      {"MEGAHONK", 6, 255},
      {"POWERSNEEZE", 7, 255},
      {"SUPERJUMP", 8, 255},
      {"STENCHALIZER", 9, 255},
      {"type 1 is just emptied", 1, 255},
      {"type 12 is just emptied", 12, 255},
      {"empty stays empty", 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameState();
    // Starting at 2 lets the type 8 case show that the count is set to 3 rather than raised to 5;
    // every other type leaves it at 2.
    GameState.SuperjumpsLeft = 2;
    GameState.InventorySlots[2].itemType = c.item;
    UseInventoryItem(3);
    EXPECT_EQ(GameState.InventorySlots[2].itemType, c.slotAfter);
    EXPECT_EQ(GameState.MagnetofluctRequest, c.item == 5 ? 1 : 0);
    EXPECT_EQ(GameState.MegahonkActive, c.item == 6 ? 1 : 0);
    // Only type 6 loads MegahonkTimer, with 400; every other case expects it to stay 0.
    EXPECT_EQ(GameState.MegahonkTimer, c.item == 6 ? 400 : 0);
    EXPECT_EQ(GameState.PowersneezeRequest, c.item == 7 ? 1 : 0);
    EXPECT_EQ(GameState.SuperjumpsLeft, c.item == 8 ? 3 : 2);  // 3, not 2 + 3
    EXPECT_EQ(GameState.StenchalizerActive, c.item == 9 ? 1 : 0);
  }
}

}  // namespace
