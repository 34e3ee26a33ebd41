// The host of test runs: no window and no audio device; virtual time runs as
// fast as the computer allows. An input script timed by retrace count feeds
// the keyboard and the game port and takes captures; at the end a JSON dump
// tells what the program left behind. The same script on the same
// machine-state file gives the same captures and dump, bit for bit.
//
// The dump, the sound file and the captures are outputs (output_file.h):
// all of them are checked when the host is attached, before the program
// starts, and an output that cannot be written makes the run fail with one
// line naming it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gameport.h"
#include "platform/host/host.h"
#include "platform/host/script.h"
#include "platform/host/wav_file.h"

namespace pc {

class Timer;

struct HeadlessOptions {
  std::string program;              // name in the dump
  std::vector<ScriptEvent> script;  // in order of retrace
  std::string script_path;          // where the script came from: no output replaces it
  std::string dump_path;            // empty: no dump
  GamePortMode gameport = GamePortMode::kEmpty;
  double max_seconds = 1800;  // virtual time after which the machine is switched off
  std::string wav_path;       // empty: the sound goes nowhere
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  // Throws, naming the file, when an output may not be written where it is
  // to go.
  void Attach(Machine& machine) override;
  void OnRetrace(uint64_t count, const Frame& frame) override;
  bool WantsFrame(uint64_t count) const override;
  AudioOut* audio() override { return wav_.get(); }
  void OnExit(int exit_code) override;
  void Detach() override;

 private:
  void Run(const ScriptEvent& e, const Frame* frame);
  void WriteDump(int exit_code);

  HeadlessOptions options_;
  std::vector<RunInput> inputs_;  // the files of the run that no output replaces
  Machine* machine_ = nullptr;
  size_t next_ = 0;              // next script event
  std::set<uint64_t> captures_;  // retraces whose frame is captured
  std::unique_ptr<Timer> time_limit_;
  std::unique_ptr<WavFile> wav_;
};

// The JSON dump of a program's end: its name, exit code (-1 when switched
// off), retraces, the hand-over bytes FFFDh..FFFFh of the four planes,
// virtual time and the registered dump values.
std::string DumpJson(Machine& machine, const std::string& program, int exit_code);

}  // namespace pc
