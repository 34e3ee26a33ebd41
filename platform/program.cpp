#include "platform/program.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/host/script.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/shown_text.h"
#ifdef QBT_HAVE_WINDOW
#include "platform/host/window_host.h"
#endif

namespace pc {

namespace {

// A setting the user got wrong: the message names the variable and value.
struct SettingError : std::runtime_error {
  using std::runtime_error::runtime_error;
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

// QBT_TIME "HH:MM[:SS]" as seconds since midnight, or -1 when unset.
int64_t TimeSetting() {
  const std::string text = Env("QBT_TIME");
  if (text.empty()) return -1;
  int h = 0, m = 0, s = 0;
  char extra = 0;
  const int n = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &extra);
  const bool shape_ok = (n == 2 && text.size() <= 5) || n == 3;
  if (!shape_ok || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
    throw SettingError("QBT_TIME=\"" + Shown(text) + "\": expected HH:MM or HH:MM:SS");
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

GamePortMode GamePortSetting(const std::string& text) {
  if (text == "none") return GamePortMode::kNone;
  if (text == "empty") return GamePortMode::kEmpty;
  if (text == "stick") return GamePortMode::kStick;
  throw SettingError("QBT_GAMEPORT=\"" + Shown(text) + "\": expected none, empty or stick");
}

// Digits with an optional fraction ("30", "0.5"): no sign, exponent, blank,
// hexadecimal or word, which strtod would also take.
bool IsDecimal(std::string_view text) {
  auto digits = [](std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return digits(text);
  return digits(text.substr(0, point)) && digits(text.substr(point + 1));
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
    std::snprintf(range, sizeof range, "expected a number from %.0f to %.0f", low, high);
    throw SettingError(std::string(name) + "=\"" + Shown(text) + "\": " + range);
  }
  return v;
}

// About eleven and a half days of virtual time: far beyond any run, and far
// inside the tick counter.
constexpr double kMaxSeconds = 1000000;
// Extended memory lies below 16 MB.
constexpr double kMaxXmsKilobytes = 15 * 1024;

// QBT_SOUNDBLASTER "none" or "BASE,LINE" (hexadecimal base port, interrupt
// line), e.g. "220,7".
SoundBlasterConfig SoundBlasterSetting() {
  const std::string text = Env("QBT_SOUNDBLASTER");
  SoundBlasterConfig c;
  if (text.empty()) return c;
  if (text == "none") {
    c.present = false;
    return c;
  }
  unsigned base = 0, line = 0;
  char extra = 0;
  const bool ok = std::sscanf(text.c_str(), "%x,%u%c", &base, &line, &extra) == 2;
  const bool base_ok = base == 0x210 || base == 0x220 || base == 0x230 || base == 0x240 ||
                       base == 0x250 || base == 0x260;
  const bool line_ok = line == 2 || line == 3 || line == 5 || line == 7;
  if (!ok || !base_ok || !line_ok) {
    throw SettingError("QBT_SOUNDBLASTER=\"" + Shown(text) +
                       "\": expected none or BASE,LINE with BASE 210..260 and LINE 2, 3, 5 or 7");
  }
  c.base = static_cast<uint16_t>(base);
  c.irq = static_cast<uint8_t>(line);
  return c;
}

// QBT_XMS "none" or the extended memory in kilobytes.
XmsConfig XmsSetting() {
  const std::string text = Env("QBT_XMS");
  XmsConfig c;
  if (text == "none") {
    c.present = false;
  } else if (!text.empty()) {
    c.capacity = static_cast<uint32_t>(NumberSetting("QBT_XMS", 0, 1, kMaxXmsKilobytes)) * 1024;
  }
  return c;
}

bool WantWindow() {
  const std::string host = Env("QBT_HOST");
  if (host == "window") return true;
  if (host == "headless") return false;
  if (!host.empty())
    throw SettingError("QBT_HOST=\"" + Shown(host) + "\": expected window or headless");
  const bool display = !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
  return display && Env("CI").empty();
}

std::unique_ptr<Host> MakeHeadlessHost(const std::string& program) {
  HeadlessOptions o;
  o.program = program;
  const std::string script = Env("QBT_SCRIPT");
  if (!script.empty()) {
    const std::string path = WithProgramName(script, program);
    // With %p, a program that has no script of its own simply runs without.
    if (!HasProgramName(script) || std::filesystem::exists(path)) {
      o.script = LoadScript(path);
      o.script_path = path;
    }
  }
  o.dump_path = WithProgramName(Env("QBT_DUMP"), program);
  const std::string gameport = Env("QBT_GAMEPORT");
  if (!gameport.empty()) o.gameport = GamePortSetting(gameport);
  o.max_seconds = NumberSetting("QBT_MAX_SECONDS", 1800, 0, kMaxSeconds);
  o.wav_path = WithProgramName(Env("QBT_WAV"), program);
  return std::make_unique<HeadlessHost>(std::move(o));
}

#ifdef QBT_HAVE_WINDOW
std::unique_ptr<Host> MakeWindow(const std::string& program) {
  WindowOptions o;
  o.program = program;
  o.scale = static_cast<int>(NumberSetting("QBT_SCALE", 3, 1, 16));
  o.fullscreen = Env("QBT_FULLSCREEN") == "1";
  o.audio = Env("QBT_AUDIO") != "0";
  const std::string gameport = Env("QBT_GAMEPORT");
  if (!gameport.empty()) o.gameport = GamePortSetting(gameport);
  return MakeWindowHost(o);
}
#endif

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  const std::string program = ProgramName(argc, argv);
  try {
    const bool window = WantWindow();
    std::unique_ptr<Host> host;
    if (window) {
#ifdef QBT_HAVE_WINDOW
      host = MakeWindow(program);
#else
      throw SettingError("this build has no window host; set QBT_HOST=headless");
#endif
    } else {
      host = MakeHeadlessHost(program);
    }

    MachineOptions options;
    const std::string state = Env("QBT_STATE");
    options.state_path = WithProgramName(state.empty() ? "machine.vpc" : state, program);
    options.host = host.get();
    options.program_name = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
    options.sound_blaster = SoundBlasterSetting();
    options.xms = XmsSetting();
    int64_t seconds = TimeSetting();
    // The window host runs on the wall clock's time of day; a headless run
    // keeps the state file's, so it repeats exactly.
    if (seconds < 0 && window) seconds = LocalSecondsSinceMidnight();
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
      // Switched off mid-run: the next program boots afresh.
      machine.state().shared().powered_off = 1;
      code = 0;
      dump_code = -1;
    }
    host->OnExit(dump_code);
    return code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    return 1;
  }
}

}  // namespace pc
