/*
 * Turns the game port and keyboard into request flags in GameState, and those flags into
 * ScrollSpeed and PlayerState. PollInput sets walk, stop, jump and down requests from the
 * joystick, and from the keys when there is no joystick or the stick is idle. It then handles one
 * pending key. ApplyInput consumes the requests and clears them. Any jump request still set when
 * it runs, from a button or space, is acted on there.
 */
#include "engine/input/player_input.h"

#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/core/ports.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/text_box.h"
#include "engine/map/ring_scroll.h"
#include "engine/sound/fm_music.h"
#include "engine/sound/sb_driver.h"
#include "engine/sound/sound_effects.h"
#include "platform/pc.h"

int16_t PlayerState = 0;
int16_t DuckTimer = 0;
int16_t JumpCounter = 0;
// Last game-port button bits read. It starts at 0, which reads as both buttons down, so the first
// read with both up sets no request and only records 0x30.
uint8_t PrevJoyButtons = 0;

namespace {

constexpr uint8_t kKeyBackspace = 8;
constexpr uint8_t kKeySpace = 32;
constexpr uint8_t kKeyEnter = 13;
constexpr uint8_t kScanF1 = 0x3B;
constexpr uint8_t kScanF4 = 0x3E;
// The offerText word of an errand record.
constexpr int kErrandOfferTextOffset = 12;

// Buttons read 0 when down and are acted on only when the bits change, so a held button gives one
// request. For example, 0x30 then 0x20 sets FireRequest once; further 0x20 reads do nothing.
void ReadButtons() {
  GameStateFields& g = GameState;
  const uint8_t b = pc::In(kGamePort) & 0x30;
  if (b == PrevJoyButtons) return;
  if ((b & 0x10) == 0) g.FireRequest = 1;
  if ((b & 0x20) == 0) g.JumpRequest = 1;
  PrevJoyButtons = b;
}

void HandleKey() {
  GameStateFields& g = GameState;
  const uint16_t key = ReadKey();
  const uint8_t character = pc::LowByte(key);
  const uint8_t scan = pc::HighByte(key);
  MainState.LastKey = character;
  g.StopRequest = 0;
  switch (character) {
    case kKeyBackspace:
      // Paused: every key read meanwhile lands in MainState.LastKey, the last is 8.
      do {
        MainState.LastKey = pc::LowByte(ReadKey());
      } while (MainState.LastKey != kKeyBackspace);
      break;
    case kKeySpace:
      g.JumpRequest = 1;
      break;
    case kKeyEnter:
    case 'f':
      g.FireRequest = 1;
      break;
    case 'm':
      ToggleMusic();
      break;
    // Extended keys have character 0. Their scan code goes to LastKey, and F1..F4 (0x3B..0x3E) use
    // inventory slots 1..4.
    case 0:
      MainState.LastKey = scan;
      if (scan >= kScanF1 && scan <= kScanF4)
        UseInventoryItem(static_cast<int16_t>(scan - kScanF1 + 1));
      break;
    default:
      break;  // Esc (27) is acted on by the frame loop's end test
  }
}

}  // namespace

void PollInput() {
  GameStateFields& g = GameState;
  ReadButtons();
  g.WalkLeftRequest = 0;
  g.WalkRightRequest = 0;
  const bool stickPushed = g.JoyLeft || g.JoyRight || g.JoyUp || g.JoyDown;
  // A pushed stick decides direction. With the stick idle, a held arrow key suppresses the stop
  // here, and the key block below sets the walk request.
  if (MainState.JoystickPresent != 0) {
    if (g.JoyLeft)
      g.WalkLeftRequest = 1;
    else if (g.JoyRight)
      g.WalkRightRequest = 1;
    else if (!g.KeyLeft && !g.KeyRight)
      g.StopRequest = 1;
    if (g.JoyUp) g.JumpRequest = 1;
    if (g.JoyDown) g.DownRequest = 1;
  }
  if (MainState.JoystickPresent == 0 || !stickPushed) {
    if (g.KeyLeft)
      g.WalkLeftRequest = 1;
    else if (g.KeyRight)
      g.WalkRightRequest = 1;
    else
      g.StopRequest = 1;
    if (g.KeyUp) g.JumpRequest = 1;
    if (g.KeyDown) g.DownRequest = 1;
  }
  if (KeyPressed()) HandleKey();
}

// Walk requests change ScrollSpeed except while hurt, but are cleared either way. With controls
// disabled, only walking is blocked; jump and down requests still pass.
void ApplyInput() {
  GameStateFields& g = GameState;
  if (g.ControlsEnabled == 0) {
    g.WalkLeftRequest = 0;
    g.WalkRightRequest = 0;
    g.StopRequest = 1;
  }
  if (g.WalkLeftRequest) {
    if (PlayerState != kStateHurt) ScrollSpeed = -2;
    g.WalkLeftRequest = 0;
  }
  if (g.WalkRightRequest) {
    if (PlayerState != kStateHurt) ScrollSpeed = 2;
    g.WalkRightRequest = 0;
  }
  if (g.StopRequest) {
    ScrollSpeed = 0;
    g.StopRequest = 0;
  }
  // Each row sees the state left by the rows above it.
  const bool climbing = PlayerState == kStateClimbingUp || PlayerState == kStateOnLadder ||
                        PlayerState == kStateClimbingDown;
  // Leaving a ladder drops any climbing state. A jump on a ladder climbs up and never starts a
  // jump, since jumping needs kStateNormal.
  if (g.LadderHere == 0 && climbing) PlayerState = kStateNormal;
  if (g.JumpRequest && g.LadderHere) PlayerState = kStateClimbingUp;
  if (g.JumpRequest && g.OnGround && PlayerState == kStateNormal) {
    PlayerState = kStateJumping;
    g.OnGround = 0;
  }
  if (!g.JumpRequest && g.LadderHere && PlayerState == kStateClimbingUp)
    PlayerState = kStateOnLadder;
  g.JumpRequest = 0;
  if (g.DownRequest && g.LadderBelow) PlayerState = kStateClimbingDown;
  if (g.DownRequest && !g.LadderBelow && PlayerState == kStateClimbingDown)
    PlayerState = kStateNormal;
  if (g.DownRequest && PlayerState == kStateNormal) PlayerState = kStateDucking;
  if (!g.DownRequest && PlayerState == kStateClimbingDown) PlayerState = kStateOnLadder;
  if (!g.DownRequest && PlayerState == kStateDucked) {
    PlayerState = kStateGettingUp;
    DuckTimer = 16;
  }
  g.DownRequest = 0;
}

// Item types 0, 2, 3 and 4 stay in their slot. Every other type, including unknown ones, empties
// the slot after its effect.
void UseInventoryItem(int16_t slot) {
  if (slot < 1 || slot > 4) return;
  GameStateFields& g = GameState;
  InventorySlot& s = g.InventorySlots[slot - 1];
  switch (s.itemType) {
    case 0:
    case 2:
    case 3:
    case 4:
      // A parcel stays; it shows its offer text again, if it has one.
      if (s.errand != nullptr) {
        const uint16_t offerText =
            pc::MakeWord(s.errand[kErrandOfferTextOffset], s.errand[kErrandOfferTextOffset + 1]);
        if (const uint8_t* record = LevelDataAt(offerText, 1))
          ShowTextBox(kGameTitle, record, kGameBox);
      }
      return;
    case kItemMagnetofluct:
      g.MagnetofluctRequest = 1;
      break;
    case kItemMegahonk:
      g.MegahonkActive = 1;
      g.MegahonkTimer = kItemEffectFrames;
      PlaySound(SoundEffect::Megahonk);
      break;
    case kItemPowersneeze:
      g.PowersneezeRequest = 1;
      PlaySound(SoundEffect::Explosion);
      break;
    case kItemSuperjump:
      g.SuperjumpsLeft = 3;
      break;
    case kItemStenchalizer:
      g.StenchalizerActive = 1;
      g.StenchalizerTimer = kItemEffectFrames;
      break;
    default:
      break;
  }
  // Only reached by used-up items; the parcel cases returned above.
  s.itemType = kItemEmpty;
}

void ToggleMusic() {
  GameStateFields& g = GameState;
  // Only 1 counts as on, so any other value turns music on. Each sound device present is started
  // or stopped on its own.
  if (g.MusicEnabled == 1) {
    g.MusicEnabled = 0;
    if (g.AdlibFlag) StopMusic();
    if (g.SoundBlasterFlag) SbStopMusic();
  } else {
    g.MusicEnabled = 1;
    if (g.AdlibFlag) StartMusic(MusicImage, MusicImageLength);
    if (g.SoundBlasterFlag) SbStartMusic(MusicImage, MusicImageLength);
  }
}
