/*
 * Runs one level program. It resets its own variables and calls each module's initialisation, then
 * StartUp loads the level, pictures and sprites with the screen off and installs the frame and
 * keyboard handlers. FrameLoop then makes one pass per display frame until Escape, zero health or
 * the end flag. Shutdown undoes the hardware changes, writes the hand-over block and ends through
 * DOS. Within a pass, the order is fixed: the visible actors are drawn right after the frame wait,
 * then the scroll, actor movement, collisions and input follow.
 */
#include "engine/core/level_main.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/actors/actor_table.h"
#include "engine/actors/collisions.h"
#include "engine/actors/visible_list.h"
#include "engine/core/dos_file.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/hand_over.h"
#include "engine/core/keyboard_input.h"
#include "engine/core/player_input.h"
#include "engine/core/random.h"
#include "engine/core/test_values.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/status_panel.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "engine/map/ring_scroll.h"
#include "engine/sound/fm_music.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/latch_store.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/dos.h"
#include "platform/pc.h"

int16_t BeamRowOffset = 0;
int16_t BeamTicksPerRow = 0;
uint8_t SpritePaletteBase = 0;
uint8_t PanelPaletteBase = 0;
uint8_t BackPaletteBase = 0;

uint8_t LastKey = 0;
uint8_t JoystickPresent = 0;
uint8_t SavedPicMask = 0;
int16_t HeroX = 0;
int16_t HeroY = 0;
uint16_t LatchStoreNext = 0;
uint32_t FramePasses = 0;
uint32_t MaxPassTicks = 0;

namespace {

constexpr uint16_t PicMaskPort = 0x21;
constexpr uint8_t KeyEsc = 27;

// The order matters: ReadCommandLine sets the sound flags that InitSound reads. MeasureRefresh
// uses channel 2 before the frame timer takes it over. The frame timer is running before
// DecideJoystickPresent waits for its samples.
void StartUp(const LevelProgram& program) {
  GameStateFields& g = GameState;
  Randomize();
  ReadHandOverBlock();  // the first access to video memory
  BeamRowOffset = BeamRowOffsetValue;
  BeamTicksPerRow = BeamTicksPerRowValue;
  ClearPictureBuffer();
  ReadCommandLine();
  InitSound(g.AdlibFlag, g.SoundBlasterFlag);
  // Without "adlib", the silent tick stays installed even if the sound setup changed it.
  if (g.AdlibFlag == 0) MusicTickRoutine = SilentMusicTick;
  SetVerticalTiming();
  SpritePaletteBase = 0;
  PanelPaletteBase = 64;
  BackPaletteBase = 96;

  // Loading: the screen is off and the frame timer runs.
  ScreenOff();
  SetupSplitScreen();
  MeasureRefresh("nul");
  InstallFrameTimer();
  const uint16_t groups = LoadLevel(program.levelFile);
  // The latch store begins after the tile groups that LoadLevel placed, with 16-bit wrap.
  LatchStoreNext = pc::WrapU16(TileGroupBase + groups);
  LoadBackPicture(program.backPicture);
  LoadPictureFile("a.bbm");
  SetPictureCMap(SpritePaletteBase, 64);
  LoadPanelImages();
  LoadPictureFile("panel.bbm");
  SetPictureCMap(PanelPaletteBase, 32);
  DrawPictureBody(8, 320, 32, PanelPaletteBase);
  ReleasePictureBuffer();
  AllocateColumnTable();
  DrawInitialScreen();
  LastKey = 32;
  ViewRightX = 319;
  PrevRingOffset = 0;
  RingOffset = 0;
  ScrollSpeed = 0;
  AllocateLatchStore(LatchStoreNext);
  StoreHeroSpriteRole();
  SpawnLevelActors();
  LoadSprites(program.spriteFile);
  DecideJoystickPresent();
  PlayerViewOffset = -168;
  HeroX = -160;
  HeroY = 159;
  SpawnActor(HeroX, HeroY, 0, program.heroScript, 0);
  // Set before the fade-in, so the first retrace shows the start of the ring.
  DisplayStart = pc::WrapU16(RingOffset + DisplayStartBase);

  FadeIn();
  SavedPicMask = pc::In(PicMaskPort);
  InstallKeyboardHandler();
  LastKey = 32;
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
  // Set ids are 1-based; 0 or an id past SpriteSetCount gives 0 instead of reading outside the
  // table.
  if (HeroSetId == 0 || HeroSetId > SpriteSetCount) return 0;
  const SpriteSetDescriptor* hero = SpriteSetTable[HeroSetId];
  return hero != nullptr ? hero->hotSpotX : int16_t{0};
}

void FireStep(const LevelProgram& program) {
  GameStateFields& g = GameState;
  if (g.FireRequest == 0) return;
  if (g.Energy > 0) {
    // Fixed offsets from the hero: with HeroX -160 and a hot spot of 10, x is -519, and y is HeroY
    // + 6.
    const int16_t x = pc::Wrap16(HeroX - 369 + HeroHotSpotX());
    const int16_t y = pc::Wrap16(HeroY - 17 + 23);
    // A Facing other than 1 or 2 spawns no shot but still uses a unit of energy.
    if (Facing == 1)
      SpawnActor(x, y, 0, program.shotRightScript, 1);
    else if (Facing == 2)
      SpawnActor(x, y, 0, program.shotLeftScript, 1);
    --g.Energy;
  }
  // Cleared even with no energy, so a request never carries over into a later pass.
  g.FireRequest = 0;
}

// The pass that began at `start` ends now, at the next frame wait.
void NotePassEnd(pc::Ticks start) {
  // Covers the time from just after one frame wait to the next, clamped to 32 bits.
  const pc::Ticks ticks = pc::Now() - start;
  if (ticks > MaxPassTicks)
    MaxPassTicks = static_cast<uint32_t>(std::min<pc::Ticks>(ticks, UINT32_MAX));
}

void FrameLoop(const LevelProgram& program) {
  GameStateFields& g = GameState;
  pc::Ticks passStart = 0;
  for (;;) {
    if (FramePasses != 0) NotePassEnd(passStart);
    WaitFrame();
    passStart = pc::Now();
    ++FramePasses;
    // Uses the RingOffset that UpdateScroll set in the previous pass; the timer applies it at the
    // next retrace.
    DisplayStart = pc::WrapU16(RingOffset + DisplayStartBase);
    ScrollColumns();
    UpdateCounters();
    BuildVisibleList();
    UpdatePanel();
    // VisibleList runs 1..VisibleCount in ascending bottom edge, so actors are drawn top to
    // bottom, ahead of the beam.
    for (int16_t i = 1; i <= VisibleCount; ++i) DrawActor(ActorTable[VisibleList[i]]);
    UpdateScroll();
    MoveActors();
    // Cleared before CheckCollisions so that it reflects only this pass; the shop re-arms only
    // after a pass with no shop contact.
    g.ShopTouched = 0;
    CheckCollisions();
    if (g.ShopArmed == 0 && g.ShopTouched == 0) g.ShopArmed = 1;
    if (PlayerState == StateHurt) ScrollSpeed = 0;
    PollInput();
    ApplyInput();
    FireStep(program);
    if (g.Health < 1) g.EndFlag = 1;
    // Checked at the end, so the pass that sets the end flag still completes.
    if (LastKey == KeyEsc || g.EndFlag != 0) return;
  }
}

void Shutdown() {
  FadeOut();
  ScreenOn();
  // Restores the mask read in StartUp before the keyboard handler went in.
  pc::Out(PicMaskPort, SavedPicMask);
  ShutdownLevel();
  ShutdownSound();
  SetWriteMode0();
  WriteHandOverBlock();
}

}  // namespace

void RunModuleInitialisations(const LevelProgram& program) {
  for (int i = 0; i < program.moduleCount; ++i) {
    // Modules without an init are skipped; the others run in array order.
    if (program.modules[i].init != nullptr) program.modules[i].init();
  }
}

void ReadCommandLine() {
  GameStateFields& g = GameState;
  const int count = pc::ParamCount();
  for (int i = 1; i <= count; ++i) {
    const std::string word = pc::ParamStr(i);
    // Exact, case-sensitive matches; "soundblaster" sets the Adlib flag as well, and unknown words
    // are ignored.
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
  // The stick counts as present only if all four flags read 0 (centred); an empty port reads as
  // right and down.
  JoystickPresent = (g.JoyLeft == 0 && g.JoyRight == 0 && g.JoyUp == 0 && g.JoyDown == 0) ? 1 : 0;
}

void ShutdownLevel() {
  RestoreKeyboardHandler();
  ReleaseColumnTable();
  RemoveFrameTimer();
  ResetVideoMode();
}

void EndProgramEarly() {
  ShutdownSound();
  RestoreKeyboardHandler();
  RemoveFrameTimer();
  // Unlike Shutdown, this path has no fade, no PIC mask restore and no hand-over block write.
  RestoreVideoModeKeepingMemory();
  DosExit(0);
}

void LevelMain(const LevelProgram& program) {
  // The main block's variables start at zero, also when a test runs the
  // program more than once in one process.
  LastKey = 0;
  KeptByte = 0;
  JoystickPresent = 0;
  SavedPicMask = 0;
  HeroX = 0;
  HeroY = 0;
  LatchStoreNext = 0;
  FramePasses = 0;
  MaxPassTicks = 0;
  RunModuleInitialisations(program);
  RegisterTestValues();
  StartUp(program);
  FrameLoop(program);
  Shutdown();
  DosExit(0);
}
