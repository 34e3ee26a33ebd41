#include "engine/sound/fm_music.h"

// The FM music player is not built yet: no music plays.
void AdlibMusicTick() {}
void StartMusic(const uint8_t*) {}
void StopMusic() {}
