/*
 * Loads the music file and the effect samples at start-up and plays effects by priority. InitSound
 * reads work.ads into MusicStore, which MusicImage and MusicImageLength then expose. It copies
 * each sample of EffectTable through a conventional-memory buffer into a locked extended memory
 * block and records its length, rate, address, handle and priority in Sound.SampleSlot. With music
 * and effects both on, the Sound Blaster driver plays music and samples and reports each sample's
 * end through OnSampleFinished; with music alone the AdLib path plays the music. PlaySound and
 * OnSampleFinished share Sound.CurrentEffect to decide which effect may interrupt the one playing.
 */
#include "engine/sound/sound_effects.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/sound/fm_music.h"
#include "engine/sound/sb_driver.h"
#include "platform/pc.h"

SoundState Sound{};
const uint8_t* MusicImage = nullptr;
uint16_t MusicImageLength = 0;

namespace {

// Owns the bytes MusicImage points at, so InitSoundUnit resets the two together.
std::vector<uint8_t> MusicStore;
// The effects that found no room in extended memory at start-up.
std::string NoRoom;

// One row of the load table: the slot number, the sample file and the priority that PlaySound
// compares, a higher value interrupting a lower one.
struct Effect {
  SoundEffect n;
  const char* fileName;
  int16_t priority;
};

// In the order they are loaded.
constexpr Effect EffectTable[kEffectCount] = {
    {SoundEffect::PickupChime, "takebonus.sbb", 100}, {SoundEffect::Pop, "blopp.sbb", 100},
    {SoundEffect::SmallHurt, "bluirp.sbb", 195},      {SoundEffect::DazedBirds, "pelkoko.sbb", 200},
    {SoundEffect::Fall, "fallen2.sbb", 190},          {SoundEffect::BlipBlip, "blipblip.sbb", 50},
    {SoundEffect::CarHorn, "hupe.sbb", 75},           {SoundEffect::SpaceGadget, "spacer.sbb", 75},
    {SoundEffect::Spring, "federspo.sbb", 150},       {SoundEffect::Explosion, "explosio.sbb", 150},
    {SoundEffect::Megahonk, "tuut.sbb", 150},
};

void LoadMusic() {
  const int16_t file = FileOpen("work.ads");
  if (file < 0)
    std::fprintf(stderr, "work.ads: cannot open the music; the level plays without it\n");
  // Capped at 65535 bytes because the music length is a 16-bit value, so a larger file is read
  // only up to that length.
  const uint16_t size = static_cast<uint16_t>(std::min<uint32_t>(FileSize(file), 0xFFFF));
  MusicStore.assign(size, 0);
  const uint16_t got = FileRead(file, MusicStore.data(), size);
  FileClose(file);
  // Null rather than a pointer into an empty vector when nothing was read, so the players get no
  // music.
  MusicImage = got > 0 ? MusicStore.data() : nullptr;
  MusicImageLength = got;
  // A file that is there but cannot be played all through says so; the
  // level runs on with what it has.
  if (file < 0) return;
  uint32_t at = 0;
  if (got == 0) {
    std::fprintf(stderr, "work.ads: the music file is empty; the level plays without it\n");
  } else if (const char* damage = MusicDamage(MusicImage, MusicImageLength, at)) {
    std::fprintf(stderr, "work.ads: damaged music: %s at byte %u; the music stops there\n", damage,
                 unsigned{at});
  }
}

}  // namespace

// Resets the sound state and clears the music pointer together with the store it points into.
void InitSoundUnit() {
  Sound = SoundState{};
  MusicImage = nullptr;
  MusicImageLength = 0;
  MusicStore.clear();
}

void InitSound(uint8_t musicOn, uint8_t effectsOn) {
  SoundState& s = Sound;
  if (musicOn) s.MusicOn = 1;
  if (effectsOn) s.EffectsOn = 1;
  if (musicOn) LoadMusic();
  if (effectsOn) {
    if (XmsPresent == 0)
      std::fprintf(stderr, "no extended memory driver: the effects stay silent\n");
    // Cleared before the loads because LoadSample appends the name of each effect whose block
    // could not be allocated.
    NoRoom.clear();
    for (const Effect& e : EffectTable)
      LoadSample(static_cast<uint16_t>(e.n), e.fileName, e.priority);
    if (!NoRoom.empty())
      std::fprintf(stderr, "not enough extended memory for %s: these effects stay silent\n",
                   NoRoom.c_str());
  }
  // Here the Sound Blaster driver plays both music and samples, and the end callback is set so
  // that each sample's end clears CurrentEffect.
  if (musicOn && effectsOn) {
    SbInit();
    SetSampleEndCallback(OnSampleFinished);
    SbStartMusic(MusicImage, MusicImageLength);
  } else if (musicOn) {
    AdlibInit();
    StartMusic(MusicImage, MusicImageLength);
  }
}

void LoadSample(uint16_t n, const char* fileName, int16_t priority) {
  SampleSlotRecord& slot = Sound.SampleSlot[n];
  const int16_t file = FileOpen(fileName);
  // A file that is missing or too short for its header leaves the slot empty.
  const uint32_t fileSize = FileSize(file);
  uint8_t header[4] = {};
  if (fileSize < 4 || FileRead(file, header, 4) != 4) {
    std::fprintf(stderr, "%s: %s; the effect stays silent\n", fileName,
                 file < 0 ? "cannot open the sound effect" : "too short for a sound effect");
    FileClose(file);
    return;
  }
  // The 4-byte header holds the sample's length and playback rate as two words, and the rest of
  // the file is sample data.
  slot.length = pc::MakeWord(header[0], header[1]);
  slot.rate = pc::MakeWord(header[2], header[3]);
  // The data size is the file minus the header, capped at 65535: a 25004-byte file gives 25000
  // bytes.
  uint16_t size = static_cast<uint16_t>(std::min<uint32_t>(fileSize - 4, 0xFFFF));
  uint16_t handle = 0, failed = 0;
  XmsAlloc(size, handle, failed);
  uint32_t address = 0;
  if (failed != 0) {
    // Without a driver every allocation fails, so only a real shortage of room is listed; the
    // missing driver was already reported.
    if (XmsPresent != 0) NoRoom += (NoRoom.empty() ? "" : ", ") + std::string(fileName);
    FileClose(file);
    return;
  }
  // Locking gives the block's physical address, which the slot keeps for playback.
  if (!XmsLock(handle, address)) {
    // Never play from an address the driver did not give.
    XmsFree(handle);
    FileClose(file);
    return;
  }
  // The transfer buffer is the conventional memory at kSampleTransferSegment, whose linear address
  // is segment * 16.
  uint8_t* buffer = pc::M().Linear(uint32_t{kSampleTransferSegment} * 16);
  uint32_t offset = 0;
  uint32_t loaded = 0;
  // The data goes in chunks of at most kSampleTransferBytes: 25000 bytes go as 10000, 10000 and
  // 5000, each to the next offset in the block.
  while (size > 0) {
    const uint16_t chunk = std::min(size, kSampleTransferBytes);
    const uint16_t got = FileRead(file, buffer, chunk);
    // Moves must be even: an odd last chunk moves one byte more, which the
    // block always has room for (an odd size is never whole kilobytes).
    XmsMoveBlock move{static_cast<uint32_t>((chunk + 1) & ~1), 0,
                      uint32_t{kSampleTransferSegment} << 16, handle, offset};
    // Source handle 0 with segment << 16 addresses the buffer as segment:0000, and only bytes that
    // were both read and moved count as loaded.
    if (got > 0 && XmsMove(move)) loaded += got;
    // A short read means the file has ended, so there is nothing more to move.
    if (got < chunk) break;
    offset += chunk;
    size = static_cast<uint16_t>(size - chunk);
  }
  FileClose(file);
  // Never more than what was loaded: the DMA would read past the data.
  if (slot.length > loaded) {
    std::fprintf(stderr, "%s: the sample ends early: %u of its %u bytes\n", fileName,
                 unsigned{loaded}, unsigned{slot.length});
    slot.length = static_cast<uint16_t>(loaded);
  }
  slot.address = address;
  slot.handle = handle;
  slot.priority = priority;
}

void ReleaseSample(uint16_t n) {
  XmsUnlock(Sound.SampleSlot[n].handle);
  XmsFree(Sound.SampleSlot[n].handle);
}

void PlaySound(int16_t n) {
  SoundState& s = Sound;
  if (s.EffectsOn == 0 || n < 1 || n > kEffectCount) return;
  const SampleSlotRecord& slot = s.SampleSlot[n];
  const int16_t playing =
      s.CurrentEffect != 0 ? s.SampleSlot[s.CurrentEffect].priority : int16_t{0};
  // A new effect starts only if its priority is strictly higher than the playing one's. With Fall
  // (190) playing, SmallHurt (195) interrupts it, but Pop (100) is dropped, and so is a second Pop
  // while one plays. Handle 0 marks a slot whose sample never loaded.
  if (slot.priority <= playing || slot.handle == 0) return;
  s.CurrentEffect = n;
  StartSample(slot);
}

// Called at each sample's end; with CurrentEffect back at 0, any loaded effect may start.
void OnSampleFinished() { Sound.CurrentEffect = 0; }

void ShutdownSound() {
  SoundState& s = Sound;
  if (s.MusicOn == 0) return;
  if (s.EffectsOn) {
    SbShutdown();
    // Unlocks and frees each slot's block; XmsUnlock and XmsFree return at once on handle 0, so
    // slots that never loaded pass through.
    for (uint16_t n = 1; n <= kEffectCount; ++n) ReleaseSample(n);
  } else {
    AdlibShutdown();
  }
}
