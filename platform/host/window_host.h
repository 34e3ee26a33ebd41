// The host for playing: an SDL2 window with the picture, the keyboard, a game
// controller and the sound card. Virtual time keeps pace with the sound
// card's clock (audio_queue.h), or with the wall clock when there is no sound.
// The window tells the window manager its smallest size (320x240), carries
// the hero's head as its icon, and hides the mouse pointer as
// pointer_policy.h says.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gameport.h"
#include "platform/host/host.h"

namespace pc {

struct WindowOptions {
  std::string program;
  int scale = 3;  // initial window size: 320x240 times this
  bool fullscreen = false;
  bool audio = true;  // open an audio device
  // A fixed game-port mode; unset: a stick while a controller is connected,
  // else an empty card.
  std::optional<GamePortMode> gameport;
};

// Starts SDL's video; throws std::runtime_error with SDL's reason when there
// is no display to open a window on. The window itself opens at the first
// retrace in a graphics mode, so a program that shows nothing opens none.
std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options);

}  // namespace pc
