// A program a test starts and then signals, waits for or watches as it
// runs: standard error goes to a file, and the stop signals start at their
// default action whatever the test's own starter left ignored (a background
// job's SIGINT), unless the test asks for them ignored.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qbt::test {

class ChildProcess {
 public:
  // Starts `program` with `args` in the current directory and the test's
  // environment, with the stop signals of `ignored` ignored; started()
  // tells whether it could.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& errors_path, const std::vector<int>& ignored = {});
  // A child still running is killed.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Waits until `ready` holds; false when the child ended first or a
  // minute went by.
  bool WaitUntil(const std::function<bool()>& ready);
  // Waits until the child has caught `signal`: its handler is in place.
  bool WaitUntilCaught(int signal);
  // What the child does with `signal` now.
  bool Catches(int signal) const;
  bool Ignores(int signal) const;
  // Whether the child has started a process of its own.
  bool HasChild() const;

  void Signal(int signal);

  // Waits for the end and returns the wait status; a child that has not
  // ended after a minute is killed, and -1 returned.
  int Wait();

 private:
  bool Ended() const;

  pid_t pid_ = 0;
};

}  // namespace qbt::test
