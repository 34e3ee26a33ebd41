// Whether the mouse pointer shows over the window. The game takes no mouse
// input, so the pointer is only in the way of the picture: in full screen
// it never shows; in a window it hides once it has stood still over the
// window for a moment, and shows again as soon as it moves or leaves.
//
// Times are seconds of the host's wall clock, given by the caller.
#pragma once

namespace pc {

// How long the pointer stands still over the window before it hides.
constexpr double kPointerHideSeconds = 1.5;

class PointerPolicy {
 public:
  // The pointer moved, or came into the window, at `now`.
  void Moved(double now);
  // The pointer left the window.
  void Left();
  void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
  bool Visible(double now) const;

 private:
  bool over_ = false;    // over the window
  double moved_at_ = 0;  // when it last moved there
  bool fullscreen_ = false;
};

}  // namespace pc
