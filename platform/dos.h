// DOS (INT 21h): files in the current directory, the time of day, the command
// tail, program exit and program start.
// (Skeleton: filled in by the DOS work.)
#pragma once

namespace pc {

class Machine;

class Dos {
 public:
  explicit Dos(Machine& machine);
  ~Dos();
  void Install();

 private:
  Machine& machine_;
};

}  // namespace pc
