/*
 * Shuts down sound, the keyboard handler, the frame timer and the video mode in turn, then exits
 * with code 0.
 */
#include "engine/early_exit/early_exit.h"

#include "engine/core/file_io.h"
#include "engine/core/frame_timer.h"
#include "engine/core/keyboard_input.h"
#include "engine/core/vga_layer.h"
#include "engine/sound/sound_effects.h"

void EndProgramEarly() {
  ShutdownSound();
  RestoreKeyboardHandler();
  RemoveFrameTimer();
  RestoreVideoModeKeepingMemory();
  ExitProgram(0);
}
