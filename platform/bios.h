// The BIOS: the timer tick (INT 8), the keyboard handler (INT 9) and its
// buffer in the BIOS data area, the keyboard services (INT 16h), the wait
// service (INT 15h AH=86h), and the video services (INT 10h, from the VGA).
// (Skeleton: filled in by the BIOS work.)
#pragma once

namespace pc {

class Machine;

class Bios {
 public:
  explicit Bios(Machine& machine);
  ~Bios();
  // Points the BIOS vectors at the BIOS routines and fills the data area.
  void Install();

 private:
  Machine& machine_;
};

}  // namespace pc
