// A scripted stand-in for the game's programs that this system does not
// build (and for level programs not built yet), for tests of the launcher.
//
// It runs on the virtual PC under the name it was started by (argv[0]'s base
// name, upper-cased, without ".EXE") and, driven by the environment:
//   QBT_STANDIN_LOG    file to which it appends "NAME arg1 arg2 ...";
//   QBT_STANDIN_QUEUE  file of lines "NAME code code ..."; each run takes the
//                      first code of its line and exits with it ("kill" ends
//                      the process by a signal, "cut" cuts the state file
//                      to one page and exits 0; "wait" waits for a stop
//                      signal and ends by it as every program does; "bare"
//                      waits with the stop signals at their default action,
//                      as a program that has not caught them yet, and dies
//                      of one without a word; "crash" waits for a stop
//                      signal and is then killed instead). With no code
//                      left MENU and BARUMO exit 255 (back to the menu, then
//                      the end) and the others 0, so every run of the
//                      launcher ends;
//   QBT_STANDIN_READ=1 appends the hand-over bytes to the log line: offsets
//                      FFFDh, FFFEh, FFFFh, each of planes 0..3, in hex;
//   QBT_STANDIN_WRITE="score,money" writes the score to FFFFh planes 0..3
//                      and the money to FFFDh planes 0 and 1, low byte first;
//   QBT_STANDIN_HOLD   file the stand-in makes at its very start, before its
//                      main, where it then holds until a stop signal comes:
//                      a program stopped while it starts.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "platform/program.h"
#include "platform/stop_signals.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Waits until a stop signal has come and been noted; with the signals at
// their default action the first one ends the process instead.
void WaitForStop() {
  sigset_t stops, before;
  sigemptyset(&stops);
  for (const int s : kStopSignals) sigaddset(&stops, s);
  sigprocmask(SIG_BLOCK, &stops, &before);
  while (pc::StopSignal() == 0) sigsuspend(&before);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Runs with the program's own static objects, before main.
[[gnu::constructor]] void HoldAtStart() {
  const char* mark = std::getenv("QBT_STANDIN_HOLD");
  if (mark == nullptr) return;
  std::ofstream(mark) << "holding\n";
  WaitForStop();
}

// As a program whose handlers are not in place: a stop signal, one noted
// already or the next, ends the process by its default action.
[[noreturn]] void DieOfStop() {
  for (const int s : kStopSignals) std::signal(s, SIG_DFL);
  if (const int s = pc::StopSignal()) std::raise(s);
  for (;;) pause();
}

std::string OwnName(const char* argv0) {
  std::string name = argv0;
  const size_t slash = name.find_last_of('/');
  if (slash != std::string::npos) name = name.substr(slash + 1);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name.size() > 4 && name.substr(name.size() - 4) == ".EXE") name.resize(name.size() - 4);
  return name;
}

// Takes the next code for `name` from the queue file; "" when none is left.
std::string NextCode(const std::string& name, const char* queue_path) {
  std::vector<std::string> lines;
  std::string code;
  {
    std::ifstream in(queue_path);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string who;
      words >> who;
      if (who == name && code.empty()) {
        std::string first;
        if (words >> first) {
          code = first;
          std::string rest;
          line = who;
          while (words >> rest) line += " " + rest;
        }
      }
      lines.push_back(line);
    }
  }
  std::ofstream out(queue_path, std::ios::trunc);
  for (const std::string& l : lines) out << l << "\n";
  return code;
}

uint8_t ReadPlane(int plane, uint16_t offset) {
  pc::Out(0x3CE, 0x04);  // graphics controller: read map select
  pc::Out(0x3CF, static_cast<uint8_t>(plane));
  return pc::VideoRead(offset);
}

void WritePlane(int plane, uint16_t offset, uint8_t value) {
  pc::Out(0x3C4, 0x02);  // sequencer: map mask
  pc::Out(0x3C5, static_cast<uint8_t>(1 << plane));
  pc::VideoWrite(offset, value);
}

void StandIn(const std::string& name) {
  std::string line = name;
  for (const std::string& a : pc::M().options().args) line += " " + a;

  const char* read = std::getenv("QBT_STANDIN_READ");
  if (read != nullptr && std::string(read) == "1") {
    for (uint16_t offset : {0xFFFD, 0xFFFE, 0xFFFF}) {
      for (int plane = 0; plane < 4; ++plane) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", ReadPlane(plane, offset));
        line += hex;
      }
    }
  }
  if (const char* write = std::getenv("QBT_STANDIN_WRITE")) {
    unsigned long score = 0, money = 0;
    if (std::sscanf(write, "%lu,%lu", &score, &money) == 2) {
      for (int plane = 0; plane < 4; ++plane) {
        WritePlane(plane, 0xFFFF, static_cast<uint8_t>(score >> (8 * plane)));
      }
      WritePlane(0, 0xFFFD, static_cast<uint8_t>(money));
      WritePlane(1, 0xFFFD, static_cast<uint8_t>(money >> 8));
    }
  }
  if (const char* log = std::getenv("QBT_STANDIN_LOG")) {
    std::ofstream(log, std::ios::app) << line << "\n";
  }

  std::string code;
  if (const char* queue = std::getenv("QBT_STANDIN_QUEUE")) code = NextCode(name, queue);
  if (code == "kill") std::raise(SIGKILL);
  if (code == "bare") DieOfStop();
  if (code == "wait" || code == "crash") WaitForStop();
  if (code == "crash") std::raise(SIGKILL);
  if (code == "cut" && truncate(pc::M().state().path().c_str(), 4096) != 0) std::perror("cut");
  // "cut" gives 0; so does "wait", which then ends by the stop signal.
  const int exit_code = code.empty() ? (name == "MENU" || name == "BARUMO" ? 255 : 0)
                                     : std::atoi(code.c_str());
  pc::DosExit(static_cast<uint8_t>(exit_code));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = OwnName(argc > 0 ? argv[0] : "STANDIN");
  return pc::RunProgram(argc, argv, [&] { StandIn(name); });
}
