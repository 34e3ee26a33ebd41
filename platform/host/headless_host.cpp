/*
 * Runs a program without a display, driven by a script of events keyed to retrace counts. The
 * constructor checks every output path before any file is written. Attach sets the game port mode,
 * arms a virtual-time limit and runs the events due at retrace 0, and OnRetrace then runs each
 * later event once its retrace is reached. OnExit finishes the WAV file and writes the JSON dump,
 * and throws OutputsFailed only after trying every output. After Detach, OnExit writes nothing.
 */
#include "platform/host/headless_host.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/dump_values.h"
#include "platform/event_queue.h"
#include "platform/host/output_file.h"
#include "platform/host/png_file.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/shown_text.h"

namespace pc {

namespace {

// A JSON string of `s`: every byte that is not printable ASCII as \u00XX,
// so that the dump is valid UTF-8 whatever it is given.
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b > 0x7E) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  // Only paths actually given are listed; an empty path means that input is absent.
  if (!options_.state_path.empty())
    inputs_.push_back({options_.state_path, "the machine-state file"});
  if (!options_.script_path.empty()) inputs_.push_back({options_.script_path, "the input script"});
  // Every output before anything is written: a refused one stops the run
  // before it starts, with no file touched.
  std::vector<PlannedOutput> outputs;
  if (!options_.dump_path.empty()) outputs.push_back({options_.dump_path, &kDumpOutput});
  if (!options_.wav_path.empty()) outputs.push_back({options_.wav_path, &kSoundOutput});
  for (const std::string& file : options_.script.files) outputs.push_back({file, &kCaptureOutput});
  CheckOutputs(outputs, inputs_);
  // The WAV file is opened only after CheckOutputs has returned for all planned outputs.
  if (!options_.wav_path.empty())
    wav_ = std::make_unique<WavFile>(options_.wav_path, inputs_, options_.program);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Attach(Machine& machine) {
  machine_ = &machine;
  machine.gameport().SetMode(options_.gameport);
  // The limit is a device event of its own, so it holds even for a program
  // that never sees a retrace.
  time_limit_ = std::make_unique<Timer>(machine.events(), [this](Ticks) {
    std::fprintf(stderr, "%s: %g seconds of virtual time are over; switching off\n",
                 options_.program.c_str(), options_.max_seconds);
    machine_->RequestPowerOff();
  });
  // Example: at 1,193,182 ticks a second, a 60-second limit arms at tick 71,590,920. Any
  // fractional part of the product is truncated.
  time_limit_->ArmAt(static_cast<Ticks>(options_.max_seconds * kPitHz));
  // Events at retrace 0 happen before the program starts.
  const std::vector<ScriptEvent>& events = options_.script.events;
  while (next_ < events.size() && events[next_].retrace == 0) Run(events[next_++], nullptr);
}

void HeadlessHost::Detach() {
  // The timer is dropped first, because its destructor takes it off the machine's event queue,
  // which must still exist at that point.
  time_limit_.reset();
  machine_ = nullptr;
}

void HeadlessHost::OnRetrace(uint64_t count, const Frame& frame) {
  const std::vector<ScriptEvent>& events = options_.script.events;
  while (next_ < events.size() && events[next_].retrace <= count) Run(events[next_++], &frame);
}

bool HeadlessHost::WantsFrame(uint64_t count) const {
  const std::vector<ScriptEvent>& events = options_.script.events;
  // Only pending events up to this retrace are examined. The result is true only when a capture
  // falls exactly on count.
  for (size_t i = next_; i < events.size() && events[i].retrace <= count; ++i) {
    if (events[i].retrace == count && events[i].kind == ScriptEvent::Kind::kCapture) return true;
  }
  return false;
}

void HeadlessHost::Run(const ScriptEvent& e, const Frame* frame) {
  switch (e.kind) {
    case ScriptEvent::Kind::kKeys:
      for (uint8_t b : options_.script.Keys(e)) machine_->keyboard().Push(b);
      break;
    case ScriptEvent::Kind::kJoy:
      // e.at indexes the script's positions. The new position takes effect at the program's next
      // write to the port.
      machine_->gameport().SetAxis(0, options_.script.positions[e.at][0]);
      machine_->gameport().SetAxis(1, options_.script.positions[e.at][1]);
      break;
    case ScriptEvent::Kind::kButton:
      machine_->gameport().SetButton(static_cast<int>(e.at), e.down);
      break;
    case ScriptEvent::Kind::kGamePort:
      machine_->gameport().SetMode(static_cast<GamePortMode>(e.at));
      break;
    case ScriptEvent::Kind::kCapture:
      // A failed capture is reported and marks the run as failed, but the script carries on.
      try {
        Capture(options_.script.files[e.at], e.retrace, frame);
      } catch (const std::runtime_error& failure) {
        Report(failure);
      }
      break;
    case ScriptEvent::Kind::kQuit:
      machine_->RequestPowerOff();
      break;
  }
}

void HeadlessHost::Capture(const std::string& file, uint64_t retrace, const Frame* frame) {
  if (frame == nullptr || frame->rgb == nullptr || frame->width <= 0 || frame->height <= 0) {
    throw std::runtime_error(Shown(file) + ": no picture to capture at retrace " +
                             std::to_string(retrace));
  }
  // One picture row per displayed row: every second scan line when the rows
  // are scanned twice.
  const int repeat = frame->line_repeat > 0 ? frame->line_repeat : 1;
  const int rows = frame->height / repeat;
  std::vector<uint32_t> picture(static_cast<size_t>(frame->width) * rows);
  for (int y = 0; y < rows; ++y) {
    const uint32_t* src = frame->rgb + static_cast<size_t>(y) * repeat * frame->width;
    std::copy(src, src + frame->width, picture.begin() + static_cast<ptrdiff_t>(y) * frame->width);
  }
  OutputFile out(file, kCaptureOutput, inputs_);
  WritePng(out, frame->width, rows, picture.data());
  // Commit is reached only after WritePng has returned.
  out.Commit();
}

void HeadlessHost::Report(const std::runtime_error& failure) {
  std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), failure.what());
  failed_ = true;
}

void HeadlessHost::OnExit(int exit_code) {
  if (machine_ == nullptr) return;
  // Each output succeeds or fails on its own, one line for each that fails.
  if (wav_) {
    // The mixer is advanced to the final tick so that the WAV file holds the sound right up to the
    // end.
    machine_->audio().AdvanceTo(machine_->now());  // the sound up to the end
    try {
      wav_->Close();
    } catch (const std::runtime_error& failure) {
      Report(failure);
    }
  }
  if (!options_.dump_path.empty()) {
    try {
      WriteDump(exit_code);
    } catch (const std::runtime_error& failure) {
      Report(failure);
    }
  }
  // This is thrown only after both outputs have been tried, so one failure never keeps the other
  // output from being attempted.
  if (failed_) throw OutputsFailed{};
}

void HeadlessHost::WriteDump(int exit_code) {
  OutputFile out(options_.dump_path, kDumpOutput, inputs_);
  // The registered value and table readers are called here, after the program has ended.
  const std::string json = DumpJson(*machine_, options_.program, exit_code);
  out.Write(json.data(), json.size());
  out.Commit();
}

std::string DumpJson(Machine& machine, const std::string& program, int exit_code) {
  const SharedState& s = machine.state().shared();
  std::string json = "{\n";
  json += "  \"program\": " + JsonString(program) + ",\n";
  json += "  \"exitCode\": " + std::to_string(exit_code) + ",\n";
  json += "  \"retraces\": " + std::to_string(machine.retrace_count()) + ",\n";
  json += "  \"handOver\": {";
  // A 32-bit counter lets the loop end, because a 16-bit one would wrap from FFFF to 0 and never
  // exceed 0xFFFF. Each of the three offsets gives four plane bytes, written as "FFFD": [p0, p1,
  // p2, p3].
  for (uint32_t offset = 0xFFFD; offset <= 0xFFFF; ++offset) {
    char key[16];
    std::snprintf(key, sizeof key, "\"%04X\": [", offset);
    json += offset == 0xFFFD ? "" : ", ";
    json += key;
    for (int p = 0; p < 4; ++p) json += (p ? ", " : "") + std::to_string(s.planes[p][offset]);
    json += "]";
  }
  json += "},\n";
  json += "  \"virtualTicks\": " + std::to_string(machine.now()) + ",\n";
  json += "  \"values\": {";
  bool first = true;
  for (const auto& [name, value] : DumpValues()) {
    json += first ? "\n    " : ",\n    ";
    first = false;
    json += JsonString(name) + ": " + std::to_string(value());
  }
  // An empty registry is written as {} on one line; otherwise each entry gets its own line.
  json += first ? "}" : "\n  }";
  json += ",\n  \"tables\": {";
  first = true;
  for (const auto& [name, read] : DumpTables()) {
    json += first ? "\n    " : ",\n    ";
    first = false;
    json += JsonString(name) + ": [";
    const std::vector<DumpRecord> records = read();
    for (size_t i = 0; i < records.size(); ++i) {
      json += i == 0 ? "\n      {" : ",\n      {";
      for (size_t f = 0; f < records[i].size(); ++f) {
        json += f == 0 ? "" : ", ";
        json += JsonString(records[i][f].first) + ": " + std::to_string(records[i][f].second);
      }
      json += "}";
    }
    // An empty table is written as [] on the same line as its name.
    json += records.empty() ? "]" : "\n    ]";
  }
  json += first ? "}\n" : "\n  }\n";
  json += "}\n";
  return json;
}

}  // namespace pc
