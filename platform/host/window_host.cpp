#include "platform/host/window_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/gameport.h"
#include "platform/host/audio_queue.h"
#include "platform/host/keymap.h"
#include "platform/host/pointer_policy.h"
#include "platform/host/window_icon.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/machine_state.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

// The FM chip's own output rate; SDL may give another.
constexpr int kPreferredRate = 49716;
// Frames the sound card takes at a time.
constexpr int kPeriodFrames = 1024;
// How long a full-screen toggle holds up the thread that runs the machine, as
// a rule: SDL waits up to 0.1 s for the window manager's answer, and the
// first picture at the new size takes a while to draw. Where a toggle holds
// it up for longer (an X server drawing in software on a busy machine, say),
// the next toggles are covered for half as long again, up to the most.
constexpr double kToggleSeconds = 0.2;
constexpr double kMostToggleSeconds = 1.0;

// Host keys by position, and the PC key at that position.
struct ScancodeKey {
  SDL_Scancode scancode;
  const char* key;
};
const ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, "Esc"},
    {SDL_SCANCODE_F1, "F1"},
    {SDL_SCANCODE_F2, "F2"},
    {SDL_SCANCODE_F3, "F3"},
    {SDL_SCANCODE_F4, "F4"},
    {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},
    {SDL_SCANCODE_F7, "F7"},
    {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"},
    {SDL_SCANCODE_F10, "F10"},
    {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_1, "1"},
    {SDL_SCANCODE_2, "2"},
    {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"},
    {SDL_SCANCODE_5, "5"},
    {SDL_SCANCODE_6, "6"},
    {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"},
    {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_0, "0"},
    {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equals"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_Q, "Q"},
    {SDL_SCANCODE_W, "W"},
    {SDL_SCANCODE_E, "E"},
    {SDL_SCANCODE_R, "R"},
    {SDL_SCANCODE_T, "T"},
    {SDL_SCANCODE_Y, "Y"},
    {SDL_SCANCODE_U, "U"},
    {SDL_SCANCODE_I, "I"},
    {SDL_SCANCODE_O, "O"},
    {SDL_SCANCODE_P, "P"},
    {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
    {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
    {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_LCTRL, "LCtrl"},
    {SDL_SCANCODE_A, "A"},
    {SDL_SCANCODE_S, "S"},
    {SDL_SCANCODE_D, "D"},
    {SDL_SCANCODE_F, "F"},
    {SDL_SCANCODE_G, "G"},
    {SDL_SCANCODE_H, "H"},
    {SDL_SCANCODE_J, "J"},
    {SDL_SCANCODE_K, "K"},
    {SDL_SCANCODE_L, "L"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"},
    {SDL_SCANCODE_APOSTROPHE, "Quote"},
    {SDL_SCANCODE_GRAVE, "Backquote"},
    {SDL_SCANCODE_LSHIFT, "LShift"},
    {SDL_SCANCODE_BACKSLASH, "Backslash"},
    {SDL_SCANCODE_Z, "Z"},
    {SDL_SCANCODE_X, "X"},
    {SDL_SCANCODE_C, "C"},
    {SDL_SCANCODE_V, "V"},
    {SDL_SCANCODE_B, "B"},
    {SDL_SCANCODE_N, "N"},
    {SDL_SCANCODE_M, "M"},
    {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"},
    {SDL_SCANCODE_SLASH, "Slash"},
    {SDL_SCANCODE_RSHIFT, "RShift"},
    {SDL_SCANCODE_LALT, "LAlt"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
    {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock"},
    {SDL_SCANCODE_SCROLLLOCK, "ScrollLock"},
    {SDL_SCANCODE_KP_MULTIPLY, "KPStar"},
    {SDL_SCANCODE_KP_MINUS, "KPMinus"},
    {SDL_SCANCODE_KP_PLUS, "KPPlus"},
    {SDL_SCANCODE_KP_PERIOD, "KPPeriod"},
    {SDL_SCANCODE_KP_0, "KP0"},
    {SDL_SCANCODE_KP_1, "KP1"},
    {SDL_SCANCODE_KP_2, "KP2"},
    {SDL_SCANCODE_KP_3, "KP3"},
    {SDL_SCANCODE_KP_4, "KP4"},
    {SDL_SCANCODE_KP_5, "KP5"},
    {SDL_SCANCODE_KP_6, "KP6"},
    {SDL_SCANCODE_KP_7, "KP7"},
    {SDL_SCANCODE_KP_8, "KP8"},
    {SDL_SCANCODE_KP_9, "KP9"},
    {SDL_SCANCODE_KP_ENTER, "KPEnter"},
    {SDL_SCANCODE_KP_DIVIDE, "KPSlash"},
    {SDL_SCANCODE_RCTRL, "RCtrl"},
    {SDL_SCANCODE_RALT, "RAlt"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PgUp"},
    {SDL_SCANCODE_PAGEDOWN, "PgDn"},
    {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_DELETE, "Delete"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
};

const Key* KeyFor(SDL_Scancode scancode) {
  for (const ScancodeKey& k : kScancodeKeys) {
    if (k.scancode == scancode) return FindKey(k.key);
  }
  return nullptr;
}

#ifdef SDL_VIDEO_DRIVER_X11
// The few X calls the full-screen check makes, taken from the X library that
// SDL itself has loaded, so that the program links nothing beyond SDL.
struct XCalls {
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
};

// The calls, or null when the library or one of them cannot be found.
const XCalls* LoadXCalls() {
  static const XCalls* const calls = []() -> const XCalls* {
    void* library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) return nullptr;
    static XCalls x;
    auto take = [library](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(
          SDL_LoadFunction(library, name));
      return call != nullptr;
    };
    const bool all = take(x.internAtom, "XInternAtom") &&
                     take(x.getWindowProperty, "XGetWindowProperty") &&
                     take(x.free, "XFree") && take(x.sync, "XSync") &&
                     take(x.setErrorHandler, "XSetErrorHandler");
    return all ? &x : nullptr;
  }();
  return calls;
}

// The window that `property` of `owner` names, or None.
// The items of a 32-bit property of `owner` of type `type`, at most `most`
// of them; none where it is missing or of another kind.
std::vector<unsigned long> PropertyItems(const XCalls& x, Display* display, Window owner,
                                         Atom property, Atom type, long most) {
  Atom found = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (x.getWindowProperty(display, owner, property, 0, most, False, type, &found, &format, &count,
                          &after, &data) == Success &&
      found == type && format == 32) {
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) x.free(data);
  return items;
}

Window WindowProperty(const XCalls& x, Display* display, Window owner, Atom property) {
  const std::vector<unsigned long> items = PropertyItems(x, display, owner, property, XA_WINDOW, 1);
  return items.size() == 1 ? items[0] : None;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }
#endif

// Whether a window manager is there that makes a window full screen when
// asked. Without one (a bare X server, or a manager of the older kind) the
// window stays as it is while SDL reports the display's size, and the
// picture would be drawn for a window that is not there.
bool ManagerDoesFullscreen(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return true;
  const XCalls* const calls = LoadXCalls();
  if (calls == nullptr) return true;
  const XCalls& x = *calls;
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // A running manager names a window of its own that names itself back; a
  // name left behind by a manager that has ended leads nowhere, and asking
  // about a window that is gone is an X error that must not end the program.
  x.sync(display, False);
  auto* const previous = x.setErrorHandler(IgnoreXError);
  const Window own = WindowProperty(x, display, root, check);
  const bool running = own != None && WindowProperty(x, display, own, check) == own;
  x.sync(display, False);
  x.setErrorHandler(previous);
  if (!running) return false;
  const Atom fullscreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const std::vector<unsigned long> supported = PropertyItems(
      x, display, root, x.internAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 4096);
  return std::find(supported.begin(), supported.end(), fullscreen) != supported.end();
#else
  (void)window;
  return true;
#endif
}

class WindowHost : public Host {
 public:
  explicit WindowHost(const WindowOptions& options) : options_(options), epoch_(Clock::now()) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // With no display SDL falls back to drawing nowhere; a run that nobody
    // can see or type into would wait for keys forever.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      SDL_Quit();
      throw std::runtime_error(
          "cannot open a window: no display (set QBT_HOST=headless to run without one)");
    }
    // Without a controller subsystem the game port stays an empty card.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    if (options_.audio) OpenAudio();
  }

  ~WindowHost() override {
    if (audio_device_ != 0) SDL_CloseAudioDevice(audio_device_);
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void Attach(Machine& machine) override {
    machine_ = &machine;
    machine.gameport().SetMode(options_.gameport.value_or(GamePortMode::kEmpty));
    Resync();
  }

  void Detach() override { machine_ = nullptr; }

  void OnRetrace(uint64_t, const Frame& frame) override {
    if (window_ == nullptr && GraphicsMode()) OpenWindow();
    if (toggle_pending_)
      ToggleOnceCovered(frame);
    else if (window_ != nullptr)
      Present(frame);
    PollEvents();
    if (window_ != nullptr) ShowPointer();
    // Started full screen with no manager to give it: the window covers the
    // display once it is shown and the events have told SDL where it is.
    if (cover_pending_) {
      cover_pending_ = false;
      Cover();
    }
    KeepPace();
  }

  bool WantsFrame(uint64_t) const override { return window_ != nullptr || GraphicsMode(); }

  AudioOut* audio() override { return audio_.get(); }

  void OnExit(int) override { StopAudio(); }

  // The child program opens a window of its own; this one stands still.
  void BeforeChild() override {
    if (window_ != nullptr) SDL_HideWindow(window_);
    StopAudio();
  }

  void AfterChild() override {
    if (window_ != nullptr) SDL_ShowWindow(window_);
    if (audio_ != nullptr) audio_->Restart();
    Resync();
  }

 private:
  bool GraphicsMode() const {
    return machine_ != nullptr && (machine_->state().shared().vga.attr[0x10] & 1) != 0;
  }

  void OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "%s: no sound: %s\n", options_.program.c_str(), SDL_GetError());
      return;
    }
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kPeriodFrames;
    want.callback = &WindowHost::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_device_ == 0) {
      std::fprintf(stderr, "%s: no sound: %s\n", options_.program.c_str(), SDL_GetError());
      return;
    }
    // The device starts paused: the callback does not run until KeepPace
    // starts it with a cushion queued.
    audio_ = std::make_unique<AudioQueue>(have.freq, have.samples);
  }

  // On SDL's audio thread.
  static void AudioCallback(void* self, Uint8* stream, int bytes) {
    auto* host = static_cast<WindowHost*>(self);
    host->audio_->Pull(reinterpret_cast<int16_t*>(stream),
                       static_cast<size_t>(bytes) / (2 * sizeof(int16_t)), host->Seconds());
  }

  void StopAudio() {
    if (audio_device_ != 0) SDL_PauseAudioDevice(audio_device_, 1);
    audio_playing_ = false;
  }

  // Whether the sound queued plays on without a gap while this thread stands
  // still for `seconds`; with no sound playing there is none to break.
  bool SoundCovers(double seconds) const {
    return !audio_playing_ || audio_->Covers(Seconds(), seconds);
  }

  // A toggle asked for waits, and the picture with it, until the sound queued
  // plays on through the toggle and the first picture after it (KeepPace
  // lets the machine run on meanwhile). A toggle that held this thread up
  // for longer than it was covered for has the next ones covered for more.
  void ToggleOnceCovered(const Frame& frame) {
    if (!SoundCovers(toggle_cover_)) return;
    toggle_pending_ = false;
    const double start = Seconds();
    ToggleFullscreen();
    if (window_ != nullptr) Present(frame);
    const double held = Seconds() - start;
    if (held > toggle_cover_) toggle_cover_ = std::min(1.5 * held, kMostToggleSeconds);
  }

  void OpenWindow() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Hidden while it is set up: a manager that gives full screen makes the
    // window so as it first shows it.
    window_ = SDL_CreateWindow("Quenbrixtaler", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               320 * options_.scale, 240 * options_.scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr)
      throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr)
      throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    // Only now: an accelerated renderer may make the window anew, and on X
    // the new window would not tell the manager its minimum size.
    SDL_SetWindowMinimumSize(window_, 320, 240);
    SetIcon();
    if (options_.fullscreen) {
      if (ManagerDoesFullscreen(window_))
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      else
        cover_pending_ = true;
    }
    SDL_ShowWindow(window_);
  }

  // The hero's head (the table is made from assets/pictures/windowicon.png).
  void SetIcon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(kWindowIcon), kWindowIconSize, kWindowIconSize, 32,
        kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;  // the window goes without
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }

  // The pointer as the policy has it, told to SDL only when that changes.
  void ShowPointer() {
    pointer_.SetFullscreen(covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
    const bool visible = pointer_.Visible(Seconds());
    if (visible == pointer_shown_) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown_ = visible;
  }

  void Present(const Frame& frame) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const int repeat = std::max(frame.line_repeat, 1);
    const int w = frame.width;
    const int h = frame.height / repeat;
    if (frame.rgb != nullptr && w > 0 && h > 0) {
      if (texture_ == nullptr || w != texture_w_ || h != texture_h_) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
        texture_w_ = w;
        texture_h_ = h;
      }
      // One texture row per displayed row: the pitch skips the repeated lines.
      SDL_UpdateTexture(texture_, nullptr, frame.rgb, w * repeat * 4);
      int out_w = 0, out_h = 0;
      SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
      // The 320x240 picture fills the 4:3 area with square pixels, scaled by
      // a whole number; other pictures are shown at the same scale, centred.
      const int area_scale = std::min(out_w / 320, out_h / 240);
      int dst_w = w, dst_h = h;
      if (area_scale >= 1 && w * area_scale <= out_w && h * area_scale <= out_h) {
        dst_w = w * area_scale;
        dst_h = h * area_scale;
      } else {
        const double fit = std::min(static_cast<double>(out_w) / w, static_cast<double>(out_h) / h);
        dst_w = static_cast<int>(w * fit);
        dst_h = static_cast<int>(h * fit);
      }
      const SDL_Rect dst{(out_w - dst_w) / 2, (out_h - dst_h) / 2, dst_w, dst_h};
      SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
  }

  // Full screen is the window manager's to give. Where none can give it,
  // the window covers the display itself, without a frame, and leaving puts
  // it back where it was at the size it had: SDL knows the window's real
  // size either way, and the picture is drawn to it.
  void ToggleFullscreen() {
    if (window_ == nullptr) return;
    if (covering_)
      Uncover();
    else if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0)
      SDL_SetWindowFullscreen(window_, 0);
    else if (ManagerDoesFullscreen(window_))
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    else
      Cover();
  }

  void Cover() {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    // A manager that keeps its frame puts the window below it; asked to put
    // the window back, it would move it down as far again.
    SDL_GetWindowPosition(window_, &frame_x_, &frame_y_);
    frame_x_ -= display.x;
    frame_y_ -= display.y;
    covering_ = true;
  }

  void Uncover() {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x - frame_x_, windowed_.y - frame_y_);
    covering_ = false;
  }

  void PushBytes(const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) machine_->keyboard().Push(b);
  }

  void OnKey(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode sc = e.keysym.scancode;
    // The fullscreen toggles belong to the window, not to the game.
    const bool alt_enter = sc == SDL_SCANCODE_RETURN && (e.keysym.mod & KMOD_ALT) != 0;
    if (sc == SDL_SCANCODE_F11 || alt_enter || (sc == SDL_SCANCODE_RETURN && swallow_enter_)) {
      if (down && e.repeat == 0) toggle_pending_ = !toggle_pending_;
      if (sc == SDL_SCANCODE_RETURN) swallow_enter_ = down;
      return;
    }
    const Key* key = KeyFor(sc);
    if (key == nullptr) return;
    // Held keys repeat in the keyboard's own typematic, in virtual time, as
    // they do headless; the desktop's repeats would come at its own rate.
    if (down && e.repeat != 0) return;
    PushBytes(down ? MakeBytes(*key) : BreakBytes(*key));
  }

  void UpdateStick() {
    GamePort& port = machine_->gameport();
    const double x = dpad_left_ ? -1 : dpad_right_ ? 1 : stick_x_;
    const double y = dpad_up_ ? -1 : dpad_down_ ? 1 : stick_y_;
    port.SetAxis(0, x);
    port.SetAxis(1, y);
  }

  static double AxisPosition(Sint16 value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

  void Connected() {
    if (!options_.gameport) machine_->gameport().SetMode(GamePortMode::kStick);
    stick_x_ = stick_y_ = 0;
    dpad_left_ = dpad_right_ = dpad_up_ = dpad_down_ = false;
    UpdateStick();
  }

  void Disconnected() {
    if (!options_.gameport) machine_->gameport().SetMode(GamePortMode::kEmpty);
  }

  void OnDevice(const SDL_Event& e) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED:
        if (controller_ == nullptr && joystick_ == nullptr) {
          controller_ = SDL_GameControllerOpen(e.cdevice.which);
          if (controller_ != nullptr) {
            device_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
            Connected();
          }
        }
        break;
      case SDL_JOYDEVICEADDED:
        if (controller_ == nullptr && joystick_ == nullptr &&
            !SDL_IsGameController(e.jdevice.which)) {
          joystick_ = SDL_JoystickOpen(e.jdevice.which);
          if (joystick_ != nullptr) {
            device_id_ = SDL_JoystickInstanceID(joystick_);
            Connected();
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ != nullptr && e.cdevice.which == device_id_) {
          SDL_GameControllerClose(controller_);
          controller_ = nullptr;
          Disconnected();
        }
        break;
      case SDL_JOYDEVICEREMOVED:
        if (joystick_ != nullptr && e.jdevice.which == device_id_) {
          SDL_JoystickClose(joystick_);
          joystick_ = nullptr;
          Disconnected();
        }
        break;
    }
  }

  void OnController(const SDL_Event& e) {
    if (controller_ == nullptr || e.cbutton.which != device_id_) return;
    if (e.type == SDL_CONTROLLERAXISMOTION) {
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick_x_ = AxisPosition(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        stick_y_ = AxisPosition(e.caxis.value);
      else
        return;
      UpdateStick();
      return;
    }
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    switch (e.cbutton.button) {
      case SDL_CONTROLLER_BUTTON_A:
        machine_->gameport().SetButton(0, down);
        return;
      case SDL_CONTROLLER_BUTTON_B:
        machine_->gameport().SetButton(1, down);
        return;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        dpad_left_ = down;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        dpad_right_ = down;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        dpad_up_ = down;
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        dpad_down_ = down;
        break;
      default:
        return;
    }
    UpdateStick();
  }

  void OnJoystick(const SDL_Event& e) {
    if (joystick_ == nullptr || e.jaxis.which != device_id_) return;
    switch (e.type) {
      case SDL_JOYAXISMOTION:
        if (e.jaxis.axis == 0)
          stick_x_ = AxisPosition(e.jaxis.value);
        else if (e.jaxis.axis == 1)
          stick_y_ = AxisPosition(e.jaxis.value);
        else
          return;
        break;
      case SDL_JOYHATMOTION:
        if (e.jhat.hat != 0) return;
        dpad_left_ = (e.jhat.value & SDL_HAT_LEFT) != 0;
        dpad_right_ = (e.jhat.value & SDL_HAT_RIGHT) != 0;
        dpad_up_ = (e.jhat.value & SDL_HAT_UP) != 0;
        dpad_down_ = (e.jhat.value & SDL_HAT_DOWN) != 0;
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        if (e.jbutton.button < 2)
          machine_->gameport().SetButton(e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
        return;
    }
    UpdateStick();
  }

  void PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      switch (e.type) {
        case SDL_QUIT:
          machine_->RequestPowerOff();
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) machine_->RequestPowerOff();
          if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.Left();
          break;
        case SDL_MOUSEMOTION:
          pointer_.Moved(Seconds());
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          OnKey(e.key);
          break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
          OnDevice(e);
          break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          OnController(e);
          break;
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
          OnJoystick(e);
          break;
      }
    }
  }

  // Seconds since the host started: the times the sound queue is given.
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - epoch_).count(); }

  // Wall time and virtual time start together again (at the start, after a
  // child program, after a stall).
  void Resync() {
    wall_start_ = Clock::now();
    virtual_start_ = machine_ != nullptr ? machine_->now() : 0;
  }

  // With sound, the sound card's clock paces the machine; without, the wall
  // clock does.
  void KeepPace() {
    if (audio_ != nullptr) {
      if (!audio_playing_ && audio_->Primed()) {
        SDL_PauseAudioDevice(audio_device_, 0);
        audio_playing_ = true;
      }
      // Sound is queued ahead of a toggle: the machine runs on at once.
      if (toggle_pending_) return;
      const double now = Seconds();
      const double due = audio_->ResumeAt(now);
      if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
      return;
    }
    const double seconds = static_cast<double>(machine_->now() - virtual_start_) / kPitHz;
    const auto due = wall_start_ + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(seconds));
    const auto now = Clock::now();
    if (now < due)
      std::this_thread::sleep_until(due);
    else if (now - due > std::chrono::milliseconds(100))
      Resync();
  }

  WindowOptions options_;
  Machine* machine_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  bool swallow_enter_ = false;            // the Enter of an Alt+Enter is down
  bool toggle_pending_ = false;           // F11 or Alt+Enter was pressed
  double toggle_cover_ = kToggleSeconds;  // seconds of sound queued ahead of a toggle
  bool cover_pending_ = false;
  bool covering_ = false;          // full screen by covering the display (no manager to ask)
  SDL_Rect windowed_{};            // where the window was before it covered the display
  int frame_x_ = 0, frame_y_ = 0;  // how far from where it was put the covering window went
  PointerPolicy pointer_;
  bool pointer_shown_ = true;  // as SDL shows it
  const Clock::time_point epoch_;
  SDL_AudioDeviceID audio_device_ = 0;
  std::unique_ptr<AudioQueue> audio_;
  bool audio_playing_ = false;
  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID device_id_ = -1;
  double stick_x_ = 0, stick_y_ = 0;
  bool dpad_left_ = false, dpad_right_ = false, dpad_up_ = false, dpad_down_ = false;
  Clock::time_point wall_start_;
  Ticks virtual_start_ = 0;
};

}  // namespace

std::unique_ptr<Host> MakeWindowHost(const WindowOptions& options) {
  return std::make_unique<WindowHost>(options);
}

}  // namespace pc
