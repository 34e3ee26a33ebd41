// The host of test runs: no window and no audio device; virtual time runs as
// fast as the computer allows. An input script timed by retrace count feeds
// the keyboard and the game port and takes captures; at the end a JSON dump
// tells what the program left behind. The same script on the same
// machine-state file gives the same captures and dump, bit for bit.
//
// The dump, the sound file and the captures are outputs (output_file.h):
// all of them are checked when the host is made, before the machine and its
// state file are; an output that cannot be written gives one line naming it
// and makes the run fail at its end, and the others are written all the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameport.h"
#include "platform/host/host.h"
#include "platform/host/script.h"
#include "platform/host/wav_file.h"

namespace pc {

class Timer;

struct HeadlessOptions {
  std::string program;      // name in the dump and in messages, as shown (shown_text.h)
  Script script;            // the input
  std::string script_path;  // where the script came from: no output replaces it
  std::string state_path;   // the machine-state file, which no output replaces
  std::string dump_path;    // empty: no dump
  GamePortMode gameport = GamePortMode::kEmpty;
  double max_seconds = 1800;  // virtual time after which the machine is switched off
  std::string wav_path;       // empty: the sound goes nowhere
};

class HeadlessHost : public Host {
 public:
  // Checks every output and creates the sound file's temporary file; throws,
  // naming the file, when an output may not be written where it is to go.
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  void Attach(Machine& machine) override;
  void OnRetrace(uint64_t count, const Frame& frame) override;
  bool WantsFrame(uint64_t count) const override;
  AudioOut* audio() override { return wav_.get(); }
  // Finishes the sound file and writes the dump; throws OutputsFailed when
  // any output of the run failed.
  void OnExit(int exit_code) override;
  void Detach() override;

 private:
  void Run(const ScriptEvent& e, const Frame* frame);
  void Capture(const std::string& file, uint64_t retrace, const Frame* frame);
  void WriteDump(int exit_code);
  // One line for an output that failed; the run goes on and fails at its end.
  void Report(const std::runtime_error& failure);

  HeadlessOptions options_;
  std::vector<RunInput> inputs_;  // the files of the run that no output replaces
  Machine* machine_ = nullptr;
  size_t next_ = 0;  // next script event
  std::unique_ptr<Timer> time_limit_;
  std::unique_ptr<WavFile> wav_;
  bool failed_ = false;  // an output failed
};

// The JSON dump of a program's end: its name, exit code (-1 when switched
// off), retraces, the hand-over bytes FFFDh..FFFFh of the four planes,
// virtual time and the registered dump values.
std::string DumpJson(Machine& machine, const std::string& program, int exit_code);

}  // namespace pc
