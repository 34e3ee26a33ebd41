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
uint8_t PrevJoyButtons = 0;

namespace {

constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeySpace = 32;
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t ScanF1 = 0x3B;
constexpr uint8_t ScanF4 = 0x3E;
// The offerText word of an errand record.
constexpr int ErrandOfferTextOffset = 12;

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
    case KeyBackspace:
      // Paused: every key read meanwhile lands in MainState.LastKey, the last is 8.
      do {
        MainState.LastKey = pc::LowByte(ReadKey());
      } while (MainState.LastKey != KeyBackspace);
      break;
    case KeySpace:
      g.JumpRequest = 1;
      break;
    case KeyEnter:
    case 'f':
      g.FireRequest = 1;
      break;
    case 'm':
      ToggleMusic();
      break;
    case 0:
      MainState.LastKey = scan;
      if (scan >= ScanF1 && scan <= ScanF4)
        UseInventoryItem(static_cast<int16_t>(scan - ScanF1 + 1));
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

void ApplyInput() {
  GameStateFields& g = GameState;
  if (g.ControlsEnabled == 0) {
    g.WalkLeftRequest = 0;
    g.WalkRightRequest = 0;
    g.StopRequest = 1;
  }
  if (g.WalkLeftRequest) {
    if (PlayerState != StateHurt) ScrollSpeed = -2;
    g.WalkLeftRequest = 0;
  }
  if (g.WalkRightRequest) {
    if (PlayerState != StateHurt) ScrollSpeed = 2;
    g.WalkRightRequest = 0;
  }
  if (g.StopRequest) {
    ScrollSpeed = 0;
    g.StopRequest = 0;
  }
  // Each row sees the state left by the rows above it.
  const bool climbing = PlayerState == StateClimbingUp || PlayerState == StateOnLadder ||
                        PlayerState == StateClimbingDown;
  if (g.LadderHere == 0 && climbing) PlayerState = StateNormal;
  if (g.JumpRequest && g.LadderHere) PlayerState = StateClimbingUp;
  if (g.JumpRequest && g.OnGround && PlayerState == StateNormal) {
    PlayerState = StateJumping;
    g.OnGround = 0;
  }
  if (!g.JumpRequest && g.LadderHere && PlayerState == StateClimbingUp) PlayerState = StateOnLadder;
  g.JumpRequest = 0;
  if (g.DownRequest && g.LadderBelow) PlayerState = StateClimbingDown;
  if (g.DownRequest && !g.LadderBelow && PlayerState == StateClimbingDown)
    PlayerState = StateNormal;
  if (g.DownRequest && PlayerState == StateNormal) PlayerState = StateDucking;
  if (!g.DownRequest && PlayerState == StateClimbingDown) PlayerState = StateOnLadder;
  if (!g.DownRequest && PlayerState == StateDucked) {
    PlayerState = StateGettingUp;
    DuckTimer = 16;
  }
  g.DownRequest = 0;
}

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
            pc::MakeWord(s.errand[ErrandOfferTextOffset], s.errand[ErrandOfferTextOffset + 1]);
        if (const uint8_t* record = LevelDataAt(offerText, 1))
          ShowTextBox(GameTitle, record, GameBox);
      }
      return;
    case ItemMagnetofluct:
      g.MagnetofluctRequest = 1;
      break;
    case ItemMegahonk:
      g.MegahonkActive = 1;
      g.MegahonkTimer = ItemEffectFrames;
      PlaySound(SoundEffect::Megahonk);
      break;
    case ItemPowersneeze:
      g.PowersneezeRequest = 1;
      PlaySound(SoundEffect::Explosion);
      break;
    case ItemSuperjump:
      g.SuperjumpsLeft = 3;
      break;
    case ItemStenchalizer:
      g.StenchalizerActive = 1;
      g.StenchalizerTimer = ItemEffectFrames;
      break;
    default:
      break;
  }
  s.itemType = ItemEmpty;
}

void ToggleMusic() {
  GameStateFields& g = GameState;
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
