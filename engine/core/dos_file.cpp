/*
 * Wraps the DOS INT 21h services for opening, creating, reading, writing, skipping forward,
 * closing, reading the clock and ending the program, each by filling a pc::Regs and calling
 * pc::Int. A failed open or create gives the handle -1, and every call that takes a handle returns
 * 0 or does nothing for a negative one, so a missing file reads as empty.
 */
#include "engine/core/dos_file.h"

#include "platform/machine.h"
#include "platform/pc.h"

namespace {

// `ax` picks the service: 3D00h opens for reading (access mode 0 in AL), 3C00h creates.
int16_t OpenOrCreate(uint16_t ax, const char* fileName) {
  pc::Regs regs;
  regs.ax = ax;
  regs.ptr = const_cast<char*>(fileName);
  pc::Int(0x21, regs);
  // With carry set, AX holds an error code rather than a handle, so it is never returned.
  return regs.carry ? int16_t{-1} : static_cast<int16_t>(regs.ax);
}

}  // namespace

int16_t DosOpen(const char* fileName) { return OpenOrCreate(0x3D00, fileName); }

int16_t DosCreate(const char* fileName) { return OpenOrCreate(0x3C00, fileName); }

uint16_t DosRead(int16_t handle, void* buffer, uint16_t count) {
  if (handle < 0 || count == 0) return 0;
  pc::Regs regs;
  regs.ax = 0x3F00;
  regs.bx = static_cast<uint16_t>(handle);
  regs.cx = count;
  regs.ptr = buffer;
  pc::Int(0x21, regs);
  if (regs.carry) return 0;
  // Clamps the count DOS reports to the requested count, so a caller never sees more bytes than
  // its buffer was asked to hold.
  return regs.ax <= count ? regs.ax : count;
}

uint16_t DosWrite(int16_t handle, const void* data, uint16_t count) {
  if (handle < 0 || count == 0) return 0;
  pc::Regs regs;
  regs.ax = 0x4000;
  regs.bx = static_cast<uint16_t>(handle);
  regs.cx = count;
  regs.ptr = const_cast<void*>(data);
  pc::Int(0x21, regs);
  return regs.carry ? uint16_t{0} : regs.ax;
}

void DosSkip(int16_t handle, uint32_t count) {
  if (handle < 0) return;
  pc::Regs regs;
  // 4201h moves the file position relative to the current one; the 32-bit distance is split into
  // CX:DX, e.g. 70000 (11170h) gives CX 1 and DX 1170h.
  regs.ax = 0x4201;
  regs.bx = static_cast<uint16_t>(handle);
  regs.cx = static_cast<uint16_t>(count >> 16);
  regs.dx = static_cast<uint16_t>(count);
  pc::Int(0x21, regs);
}

void DosClose(int16_t handle) {
  if (handle < 0) return;
  pc::Regs regs;
  regs.ax = 0x3E00;
  regs.bx = static_cast<uint16_t>(handle);
  pc::Int(0x21, regs);
}

void DosGetTime(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  pc::Regs regs;
  regs.ax = 0x2C00;
  pc::Int(0x21, regs);
  hour = regs.ch();
  minute = regs.cl();
  second = regs.dh();
  hundredths = regs.dl();
}

void DosExit(uint8_t code) {
  pc::Regs regs;
  // AL carries the exit code, so code 3 gives AX 4C03h.
  regs.ax = static_cast<uint16_t>(0x4C00 | code);
  pc::Int(0x21, regs);
  // The terminate service does not come back; should it ever, end here the
  // same way it does.
  throw pc::ProgramExit{code};
}
