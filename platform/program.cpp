#include "platform/program.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/host/script.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/shown_text.h"
#include "platform/stop_signals.h"
#ifdef QBT_HAVE_WINDOW
#include "platform/host/window_host.h"
#endif

namespace pc {

namespace {

// The stop signals are caught before anything else of the program runs: the
// system calls the functions of .preinit_array once it has loaded the
// program and before the shared libraries' start-up and the program's own
// static objects. A signal that comes from here on is only noted, and the
// program ends by it at its first chance, with its line.
void CatchStopSignalsFirst(int, char**, char**) { CatchStopSignals(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchStopSignalsFirst)(
    int, char**, char**) = CatchStopSignalsFirst;

// A setting the user got wrong: the message names the variable and shows
// the start of its value.
struct SettingError : std::runtime_error {
  SettingError(const char* name, const std::string& value, const std::string& expected)
      : std::runtime_error(std::string(name) + "=\"" + Shown(value, kShownSettingBytes) +
                           "\": expected " + expected) {}
};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

std::string ProgramName(int argc, char** argv) {
  std::string name =
      argc > 0 && argv[0] != nullptr ? std::filesystem::path(argv[0]).filename().string() : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A program started by its DOS name ("LEVEL2.EXE") is the program "level2".
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
    name.resize(name.size() - 4);
  return name;
}

// "%p" stands for the program's name, so the programs of one run can each
// have their own file.
std::string WithProgramName(std::string path, const std::string& program) {
  for (size_t at = path.find("%p"); at != std::string::npos;
       at = path.find("%p", at + program.size())) {
    path.replace(at, 2, program);
  }
  return path;
}

bool HasProgramName(const std::string& path) { return path.find("%p") != std::string::npos; }

// False only when nothing is there; a name that cannot be looked at (too
// long, say) is left for the reader to refuse.
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// QBT_TIME "HH:MM" or "HH:MM:SS", two digits each, as seconds since
// midnight; -1 when unset.
int64_t TimeSetting(const std::string& text) {
  if (text.empty()) return -1;
  const std::string_view t(text);
  auto field = [&](size_t at, int high, int& value) {
    if (at + 2 > t.size() || !AllDigits(t.substr(at, 2))) return false;
    value = (t[at] - '0') * 10 + (t[at + 1] - '0');
    return value <= high;
  };
  int h = 0, m = 0, s = 0;
  const bool seconds = t.size() == 8 && t[5] == ':';
  if (!(t.size() == 5 || seconds) || t[2] != ':' || !field(0, 23, h) || !field(3, 59, m) ||
      (seconds && !field(6, 59, s))) {
    throw SettingError("QBT_TIME", text, "HH:MM or HH:MM:SS");
  }
  return h * 3600 + m * 60 + s;
}

int64_t LocalSecondsSinceMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// BIOS clock ticks (18.2 a second) for a time of day.
int64_t ClockTicks(int64_t seconds) { return seconds * kPitHz / 65536; }

std::optional<GamePortMode> GamePortSetting() {
  const std::string text = Env("QBT_GAMEPORT");
  if (text.empty()) return std::nullopt;
  if (text == "none") return GamePortMode::kNone;
  if (text == "empty") return GamePortMode::kEmpty;
  if (text == "stick") return GamePortMode::kStick;
  throw SettingError("QBT_GAMEPORT", text, "none, empty or stick");
}

// Digits with an optional fraction ("30", "0.5"): no sign, exponent, blank,
// hexadecimal or word, which strtod would also take.
bool IsDecimal(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

// A decimal number in low..high; anything else is refused, so that the casts
// that follow are always defined.
double NumberSetting(const char* name, double fallback, double low, double high) {
  const std::string text = Env(name);
  if (text.empty()) return fallback;
  const bool decimal = IsDecimal(text);
  const double v = decimal ? std::strtod(text.c_str(), nullptr) : 0;
  if (!decimal || !(v >= low && v <= high)) {
    char range[64];
    std::snprintf(range, sizeof range, "a number from %.0f to %.0f", low, high);
    throw SettingError(name, text, range);
  }
  return v;
}

// A whole number in low..high, digits only.
uint32_t WholeNumber(const char* name, const std::string& text, uint32_t low, uint32_t high,
                     const std::string& expected) {
  uint32_t v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (!AllDigits(text) || error != std::errc() || end != text.data() + text.size() || v < low ||
      v > high) {
    throw SettingError(name, text, expected);
  }
  return v;
}

// "0" or "1"; `fallback` when unset.
bool SwitchSetting(const char* name, bool fallback) {
  const std::string text = Env(name);
  if (text.empty()) return fallback;
  if (text != "0" && text != "1") throw SettingError(name, text, "0 or 1");
  return text == "1";
}

// About eleven and a half days of virtual time: far beyond any run, and far
// inside the tick counter.
constexpr double kMaxSeconds = 1000000;
// Extended memory lies below 16 MB.
constexpr uint32_t kMaxXmsKilobytes = 15 * 1024;
constexpr uint32_t kMaxScale = 16;

// QBT_SOUNDBLASTER "none" or "BASE,LINE": a base port the card can be set
// to (hexadecimal, 210 to 260) and an interrupt line it can use, e.g. "220,7".
SoundBlasterConfig SoundBlasterSetting() {
  const std::string text = Env("QBT_SOUNDBLASTER");
  SoundBlasterConfig c;
  if (text.empty()) return c;
  if (text == "none") {
    c.present = false;
    return c;
  }
  const bool ok = text.size() == 5 && text[0] == '2' && text[1] >= '1' && text[1] <= '6' &&
                  text[2] == '0' && text[3] == ',' &&
                  std::string_view("2357").find(text[4]) != std::string_view::npos;
  if (!ok) {
    throw SettingError("QBT_SOUNDBLASTER", text,
                       "none or BASE,LINE with BASE 210..260 and LINE 2, 3, 5 or 7");
  }
  c.base = static_cast<uint16_t>(0x200 + (text[1] - '0') * 0x10);
  c.irq = static_cast<uint8_t>(text[4] - '0');
  return c;
}

// QBT_XMS "none" or the extended memory in kilobytes.
XmsConfig XmsSetting() {
  const std::string text = Env("QBT_XMS");
  XmsConfig c;
  if (text == "none") {
    c.present = false;
  } else if (!text.empty()) {
    c.capacity = WholeNumber("QBT_XMS", text, 1, kMaxXmsKilobytes,
                             "none or kilobytes from 1 to " + std::to_string(kMaxXmsKilobytes)) *
                 1024;
  }
  return c;
}

bool WantWindow() {
  const std::string host = Env("QBT_HOST");
  if (host == "window") return true;
  if (host == "headless") return false;
  if (!host.empty()) throw SettingError("QBT_HOST", host, "window or headless");
  const bool display = !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
  return display && Env("CI").empty();
}

// Every QBT_ setting, checked whichever host runs: a wrong value is refused
// before any file is touched.
struct Settings {
  bool window = false;
  std::string state;  // with %p replaced
  std::string script;  // as given: %p is looked at when it is loaded
  std::string dump;
  std::string wav;
  std::optional<GamePortMode> gameport;
  double max_seconds = 0;
  int scale = 0;
  bool fullscreen = false;
  bool audio = true;
  SoundBlasterConfig sound_blaster;
  XmsConfig xms;
  int64_t time = -1;  // seconds since midnight, -1 for none
};

Settings ReadSettings(const std::string& program) {
  Settings s;
  s.window = WantWindow();
  const std::string state = Env("QBT_STATE");
  s.state = WithProgramName(state.empty() ? "machine.vpc" : state, program);
  s.script = Env("QBT_SCRIPT");
  s.dump = WithProgramName(Env("QBT_DUMP"), program);
  s.wav = WithProgramName(Env("QBT_WAV"), program);
  s.gameport = GamePortSetting();
  s.max_seconds = NumberSetting("QBT_MAX_SECONDS", 1800, 0, kMaxSeconds);
  const std::string scale = Env("QBT_SCALE");
  s.scale = scale.empty() ? 3
                          : static_cast<int>(WholeNumber("QBT_SCALE", scale, 1, kMaxScale,
                                                         "a whole number from 1 to 16"));
  s.fullscreen = SwitchSetting("QBT_FULLSCREEN", false);
  s.audio = SwitchSetting("QBT_AUDIO", true);
  s.sound_blaster = SoundBlasterSetting();
  s.xms = XmsSetting();
  s.time = TimeSetting(Env("QBT_TIME"));
  return s;
}

// `shown`: the program's name as messages show it.
std::unique_ptr<Host> MakeHeadlessHost(const Settings& s, const std::string& program,
                                       const std::string& shown) {
  HeadlessOptions o;
  o.program = shown;
  if (!s.script.empty()) {
    const std::string path = WithProgramName(s.script, program);
    // With %p, a program that has no script of its own simply runs without.
    if (!HasProgramName(s.script) || Exists(path)) {
      o.script = LoadScript(path);
      o.script_path = path;
    }
  }
  o.state_path = s.state;
  o.dump_path = s.dump;
  o.gameport = s.gameport.value_or(GamePortMode::kEmpty);
  o.max_seconds = s.max_seconds;
  o.wav_path = s.wav;
  return std::make_unique<HeadlessHost>(std::move(o));
}

#ifdef QBT_HAVE_WINDOW
std::unique_ptr<Host> MakeWindow(const Settings& s, const std::string& shown) {
  WindowOptions o;
  o.program = shown;
  o.scale = s.scale;
  o.fullscreen = s.fullscreen;
  o.audio = s.audio;
  o.gameport = s.gameport;
  return MakeWindowHost(o);
}
#endif

// The run itself: its settings, its host and its machine. Returns the exit
// code; a stop signal leaves every output unfinished.
int Run(int argc, char** argv, const std::string& program, const std::string& shown,
        const std::function<void()>& body) {
  // Everything that can be refused comes before the machine-state file is
  // opened: a refused run changes no file.
  const Settings settings = ReadSettings(program);
  // A stop signal that came while the program started ends it here, before
  // a window opens or any file is touched.
  if (StopSignal() != 0) return 1;
  std::unique_ptr<Host> host;
  if (settings.window) {
#ifdef QBT_HAVE_WINDOW
    host = MakeWindow(settings, shown);
#else
    throw std::runtime_error("this build has no window host; set QBT_HOST=headless");
#endif
  } else {
    host = MakeHeadlessHost(settings, program, shown);
  }
  // Or while the host was made: its outputs go with it, and the state file
  // is left alone.
  if (StopSignal() != 0) return 1;

  MachineOptions options;
  options.state_path = settings.state;
  options.host = host.get();
  options.program_name = argc > 0 && argv[0] != nullptr ? argv[0] : "";
  for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
  options.sound_blaster = settings.sound_blaster;
  options.xms = settings.xms;
  int64_t seconds = settings.time;
  // The window host runs on the wall clock's time of day; a headless run
  // keeps the state file's, so it repeats exactly.
  if (seconds < 0 && settings.window) seconds = LocalSecondsSinceMidnight();
  if (seconds >= 0) options.clock_ticks = ClockTicks(seconds);

  Machine machine(options);
  // The host lets go of the machine before the machine goes, whichever
  // way this block is left.
  struct DetachGuard {
    Host& host;
    ~DetachGuard() { host.Detach(); }
  } guard{*host};
  int code = 0;
  int dump_code = 0;
  try {
    body();
  } catch (const ProgramExit& e) {
    code = dump_code = e.code;
  } catch (const PowerOff&) {
    // Switched off mid-run (or stopped by a signal): the next program boots
    // afresh.
    machine.state().shared().powered_off = 1;
    code = 0;
    dump_code = -1;
  }
  if (StopSignal() != 0) return 1;
  // The last writes (the hand-over bytes) are lost to a cut of the state
  // file inside its last page: it ends the run as any cut does.
  machine.state().EndIfCut();
  host->OnExit(dump_code);
  return code;
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  const std::string program = ProgramName(argc, argv);
  const std::string shown = Shown(program);
  SetStoppedProgram(shown);
  int code = 1;
  try {
    code = Run(argc, argv, program, shown, body);
  } catch (const OutputsFailed&) {
    code = 1;  // each failed output has said so
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", shown.c_str(), e.what());
    code = 1;
  }
  // Stopped from outside: the outputs' temporary files are gone with the
  // host, the state file is closed; the process ends as the signal ends it.
  if (const int signal = StopSignal()) {
    std::fprintf(stderr, "%s: stopped by %s\n", shown.c_str(), StopSignalName(signal));
    EndBySignal(signal);
  }
  return code;
}

}  // namespace pc
