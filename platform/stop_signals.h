// How a program ends when something outside stops it.
//
// SIGINT, SIGTERM and SIGHUP only note the signal (and pass it on to a child
// program being waited for); the machine switches itself off at its next
// poll point, the program's temporary outputs go as the stack unwinds, and
// EndBySignal then ends the process with the signal's own status, so a shell
// sees 128 + n. A signal that was ignored when the program started (nohup,
// a background job) stays ignored. The signals are caught before anything
// else of a program runs (program.cpp); one that comes earlier still, while
// the system loads the program, ends it by its default action.
//
// SIGBUS in the mapped machine-state file means another program cut the
// file short under this one: nothing of the machine can go on, so the
// handler removes the temporary outputs, writes one line naming the file and
// ends the process with status 1. A cut inside the mapping's last page
// faults nowhere; the state file's size checks end the program the same
// way. Both handlers do only what a signal handler may: they set a flag, or
// unlink, write and _exit.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <string>

namespace pc {

// The stop signal that arrived, or 0.
extern volatile std::sig_atomic_t g_stop_signal;
inline int StopSignal() { return g_stop_signal; }

// Catches the stop signals and the state file's SIGBUS from here on. Safe
// to call before any static object of the program is made.
void CatchStopSignals();

// Names the program, as shown, in the line a SIGBUS stop writes.
void SetStoppedProgram(const std::string& program);

// The name of a stop signal: "SIGTERM".
const char* StopSignalName(int signal);

// Ends the process as `signal` does by default (the program has cleaned up).
[[noreturn]] void EndBySignal(int signal);

// The child program this one waits for (0: none): a stop signal goes to it
// as well, so that it ends first and cleans up after itself.
void SetWaitedChild(pid_t child);

// Whether `signal` was passed on to the child waited for last: a child
// ended by it was stopped along with this program.
bool PassedOn(int signal);

// A temporary file that a SIGBUS stop removes; the name must stay valid
// until it is forgotten. Registered and forgotten by the owner of the file.
void RemoveOnBusStop(const char* path);
void ForgetOnBusStop(const char* path);

// The machine-state file's mapping: a fault in it ends the program with one
// line naming `path`. Unwatch before unmapping.
void WatchStateMapping(const void* begin, size_t size, const std::string& path);
void UnwatchStateMapping();

// Ends the program as a fault in the watched mapping does: for a cut that
// the mapping does not fault on (one inside its last page).
[[noreturn]] void EndForStateCut();

}  // namespace pc
