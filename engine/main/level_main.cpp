#include "engine/main/level_main.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/actors/actor_table.h"
#include "engine/actors/collisions.h"
#include "engine/actors/visible_list.h"
#include "engine/core/file_io.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/keyboard_input.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/core/ports.h"
#include "engine/core/random.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/status_panel.h"
#include "engine/input/player_input.h"
#include "engine/main/dump_values.h"
#include "engine/main/hand_over.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/map/ring_scroll.h"
#include "engine/sound/fm_music.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/latch_store.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/dos.h"
#include "platform/pc.h"

namespace {

constexpr uint8_t kKeyEsc = 27;

void StartUp(const LevelProgram& program) {
  GameStateFields& g = GameState;
  Randomize();
  ReadHandOverBlock();  // the first access to video memory
  MainState.BeamRowOffset = kBeamRowOffset;
  MainState.BeamTicksPerRow = kBeamTicksPerRow;
  ClearPictureBuffer();
  ReadCommandLine();
  InitSound(g.AdlibFlag, g.SoundBlasterFlag);
  if (g.AdlibFlag == 0) MusicTickRoutine = SilentMusicTick;
  // The program before a level leaves the unchained 256-colour mode behind,
  // but the launcher and picshow end in text mode: then the level takes the
  // mode itself, now that the hand-over bytes are read.
  if (!InUnchainedMode()) ResetVideoMode();
  SetVerticalTiming();
  MainState.SpritePaletteBase = 0;
  MainState.PanelPaletteBase = 64;
  MainState.BackPaletteBase = 96;

  // Loading: the screen is off and the frame timer runs.
  ScreenOff();
  SetupSplitScreen();
  MeasureRefresh("nul");
  InstallFrameTimer();
  const uint16_t groups = LoadLevel(program.levelFile);
  MainState.LatchStoreNext = pc::WrapU16(TileGroupBase + groups);
  LoadBackPicture(program.backPicture);
  LoadPictureFile("a.bbm");
  SetPictureCMap(MainState.SpritePaletteBase, 64);
  LoadPanelImages();
  LoadPictureFile("panel.bbm");
  SetPictureCMap(MainState.PanelPaletteBase, 32);
  DrawPictureBody(8, kPanelWidth, kPanelRows, MainState.PanelPaletteBase);
  ReleasePictureBuffer();
  AllocateColumnTable();
  DrawInitialScreen();
  MainState.LastKey = 32;
  ViewRightX = kViewWidth - 1;  // the view at the street's start
  PrevRingOffset = 0;
  RingOffset = 0;
  ScrollSpeed = 0;
  AllocateLatchStore(MainState.LatchStoreNext);
  StoreHeroSpriteRole();
  SpawnLevelActors();
  LoadSprites(program.spriteFile);
  DecideJoystickPresent();
  PlayerViewOffset = -168;
  MainState.HeroX = -160;
  MainState.HeroY = 159;
  SpawnActor(MainState.HeroX, MainState.HeroY, 0, HeroScript, 0);
  DisplayStart = pc::WrapU16(RingOffset + DisplayStartBase);

  FadeIn();
  MainState.SavedPicMask = pc::In(kPicMaskPort);
  InstallKeyboardHandler();
  MainState.LastKey = 32;
  PlayerState = 0;
  ScrollSpeed = 0;
  ScrollDirection = 0;
  WaitFrame();
  DelayMs(1);
  WaitFrame();
  DelayMs(1);
  g.Energy = 84;
  g.Health = 84;
  JumpCounter = 0;
}

// The hot spot column of the hero's sprite set (0 while no hero set is registered).
int16_t HeroHotSpotX() {
  if (HeroSetId == 0 || HeroSetId > SpriteSetCount) return 0;
  const SpriteSetDescriptor* hero = SpriteSetTable[HeroSetId];
  return hero != nullptr ? hero->hotSpotX : int16_t{0};
}

void FireStep() {
  GameStateFields& g = GameState;
  if (g.FireRequest == 0) return;
  if (g.Energy > 0) {
    const int16_t x = pc::Wrap16(MainState.HeroX - 369 + HeroHotSpotX());
    const int16_t y = pc::Wrap16(MainState.HeroY - 17 + 23);
    if (Facing == 1)
      SpawnActor(x, y, 0, ShotRightScript, 1);
    else if (Facing == 2)
      SpawnActor(x, y, 0, ShotLeftScript, 1);
    --g.Energy;
  }
  g.FireRequest = 0;
}

// The pass that began at `start` ends now, at the next frame wait.
void NotePassEnd(pc::Ticks start) {
  const pc::Ticks ticks = pc::Now() - start;
  if (ticks > MainState.MaxPassTicks)
    MainState.MaxPassTicks = static_cast<uint32_t>(std::min<pc::Ticks>(ticks, UINT32_MAX));
}

void FrameLoop() {
  GameStateFields& g = GameState;
  pc::Ticks passStart = 0;
  for (;;) {
    if (MainState.FramePasses != 0) NotePassEnd(passStart);
    WaitFrame();
    passStart = pc::Now();
    ++MainState.FramePasses;
    DisplayStart = pc::WrapU16(RingOffset + DisplayStartBase);
    ScrollColumns();
    UpdateCounters();
    BuildVisibleList();
    UpdatePanel();
    for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
    UpdateScroll();
    MoveActors();
    g.ShopTouched = 0;
    CheckCollisions();
    if (g.ShopArmed == 0 && g.ShopTouched == 0) g.ShopArmed = 1;
    if (PlayerState == kStateHurt) ScrollSpeed = 0;
    PollInput();
    ApplyInput();
    FireStep();
    if (g.Health < 1) g.EndFlag = 1;
    if (MainState.LastKey == kKeyEsc || g.EndFlag != 0) return;
  }
}

void Shutdown() {
  FadeOut();
  ScreenOn();
  pc::Out(kPicMaskPort, MainState.SavedPicMask);
  ShutdownLevel();
  ShutdownSound();
  SetWriteMode0();
  WriteHandOverBlock();
}

}  // namespace

void RunModuleInitialisations(const LevelProgram& program) {
  for (int i = 0; i < program.moduleCount; ++i) {
    if (program.modules[i].init != nullptr) program.modules[i].init();
  }
}

void ReadCommandLine() {
  GameStateFields& g = GameState;
  const int count = pc::ParamCount();
  for (int i = 1; i <= count; ++i) {
    const std::string word = pc::ParamStr(i);
    if (word == "adlib") {
      MusicTickRoutine = AdlibMusicTick;
      g.AdlibFlag = 1;
    } else if (word == "soundblaster") {
      MusicTickRoutine = AdlibMusicTick;
      g.AdlibFlag = 1;
      g.SoundBlasterFlag = 1;
    }
  }
}

void DecideJoystickPresent() {
  // Loading takes seconds on the real machine and far less here; wait until
  // the frame timer has sampled the game port at least once, or an empty
  // port would never have been seen to read as right and down.
  while (JoystickSamples == 0) pc::Idle();
  const GameStateFields& g = GameState;
  MainState.JoystickPresent =
      (g.JoyLeft == 0 && g.JoyRight == 0 && g.JoyUp == 0 && g.JoyDown == 0) ? 1 : 0;
}

void ShutdownLevel() {
  RestoreKeyboardHandler();
  ReleaseColumnTable();
  RemoveFrameTimer();
  ResetVideoMode();
}

void LevelMain(const LevelProgram& program) {
  // The main block's variables start at zero, also when a test runs the
  // program more than once in one process.
  InitMainState();
  KeptByte = 0;
  RunModuleInitialisations(program);
  RegisterDumpValues();
  StartUp(program);
  FrameLoop();
  Shutdown();
  ExitProgram(0);
}
