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

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
  for (const ScriptEvent& e : options_.script) {
    if (e.kind == ScriptEvent::Kind::kCapture) captures_.insert(e.retrace);
  }
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Attach(Machine& machine) {
  // The outputs first: a refused one stops the run before anything is written.
  inputs_.clear();
  if (!machine.state().path().empty())
    inputs_.push_back({machine.state().path(), "the machine-state file"});
  if (!options_.script_path.empty()) inputs_.push_back({options_.script_path, "the input script"});
  if (!options_.dump_path.empty()) CheckOutputPath(options_.dump_path, kDumpOutput, inputs_);
  for (const ScriptEvent& e : options_.script) {
    if (e.kind == ScriptEvent::Kind::kCapture) CheckOutputPath(e.file, kCaptureOutput, inputs_);
  }
  if (!options_.wav_path.empty())
    wav_ = std::make_unique<WavFile>(options_.wav_path, inputs_, options_.program);

  machine_ = &machine;
  machine.gameport().SetMode(options_.gameport);
  // The limit is a device event of its own, so it holds even for a program
  // that never sees a retrace.
  time_limit_ = std::make_unique<Timer>(machine.events(), [this](Ticks) {
    std::fprintf(stderr, "%s: %g seconds of virtual time are over; switching off\n",
                 options_.program.c_str(), options_.max_seconds);
    machine_->RequestPowerOff();
  });
  time_limit_->ArmAt(static_cast<Ticks>(options_.max_seconds * kPitHz));
  // Events at retrace 0 happen before the program starts.
  while (next_ < options_.script.size() && options_.script[next_].retrace == 0) {
    Run(options_.script[next_++], nullptr);
  }
}

void HeadlessHost::Detach() {
  time_limit_.reset();
  machine_ = nullptr;
}

void HeadlessHost::OnRetrace(uint64_t count, const Frame& frame) {
  while (next_ < options_.script.size() && options_.script[next_].retrace <= count) {
    Run(options_.script[next_++], &frame);
  }
}

bool HeadlessHost::WantsFrame(uint64_t count) const { return captures_.count(count) != 0; }

void HeadlessHost::Run(const ScriptEvent& e, const Frame* frame) {
  switch (e.kind) {
    case ScriptEvent::Kind::kKeys:
      for (uint8_t b : e.bytes) machine_->keyboard().Push(b);
      break;
    case ScriptEvent::Kind::kJoy:
      machine_->gameport().SetAxis(0, e.x);
      machine_->gameport().SetAxis(1, e.y);
      break;
    case ScriptEvent::Kind::kButton:
      machine_->gameport().SetButton(e.button, e.down);
      break;
    case ScriptEvent::Kind::kGamePort:
      machine_->gameport().SetMode(e.mode);
      break;
    case ScriptEvent::Kind::kCapture: {
      if (frame == nullptr || frame->rgb == nullptr || frame->width <= 0 || frame->height <= 0) {
        throw std::runtime_error(Shown(e.file) + ": no picture to capture at retrace " +
                                 std::to_string(e.retrace));
      }
      // One picture row per displayed row: every second scan line when the
      // rows are scanned twice.
      const int repeat = frame->line_repeat > 0 ? frame->line_repeat : 1;
      const int rows = frame->height / repeat;
      std::vector<uint32_t> picture(static_cast<size_t>(frame->width) * rows);
      for (int y = 0; y < rows; ++y) {
        const uint32_t* src = frame->rgb + static_cast<size_t>(y) * repeat * frame->width;
        std::copy(src, src + frame->width,
                  picture.begin() + static_cast<ptrdiff_t>(y) * frame->width);
      }
      OutputFile out(e.file, kCaptureOutput, inputs_);
      WritePng(out, frame->width, rows, picture.data());
      out.Commit();
      break;
    }
    case ScriptEvent::Kind::kQuit:
      machine_->RequestPowerOff();
      break;
  }
}

void HeadlessHost::OnExit(int exit_code) {
  if (machine_ == nullptr) return;
  // Every output is finished even when one fails; each failure is one line,
  // the last of them thrown to end the run with.
  std::vector<std::string> failures;
  if (wav_) {
    machine_->audio().AdvanceTo(machine_->now());  // the sound up to the end
    try {
      wav_->Close();
    } catch (const std::runtime_error& e) {
      failures.push_back(e.what());
    }
  }
  if (!options_.dump_path.empty()) {
    try {
      WriteDump(exit_code);
    } catch (const std::runtime_error& e) {
      failures.push_back(e.what());
    }
  }
  if (failures.empty()) return;
  for (size_t i = 0; i + 1 < failures.size(); ++i)
    std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), failures[i].c_str());
  throw std::runtime_error(failures.back());
}

void HeadlessHost::WriteDump(int exit_code) {
  OutputFile out(options_.dump_path, kDumpOutput, inputs_);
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
    json += records.empty() ? "]" : "\n    ]";
  }
  json += first ? "}\n" : "\n  }\n";
  json += "}\n";
  return json;
}

}  // namespace pc
