// DOS (INT 21h): files in the current directory, the time of day, the
// program segment prefix with the command tail and environment, program exit
// and program start.
//
// Files are plain names in the current directory, matched without regard to
// case (an exact match wins). A name with a path separator, "." or ".." is
// refused with error 3, so no outside input can reach a file elsewhere;
// creating a file over a symbolic link, a file with a second name (a hard
// link) or anything but a plain file is refused with error 5, and so is
// opening a file this program created once a link or another file has taken
// its place. A name whose part before the first dot is "nul" is the null
// device.
//
// Memory: the environment block lies at segment kEnvironmentSegment (32 KB)
// and the program segment prefix at kPspSegment, in conventional memory.
//
// Program start runs a real child process in the same directory. Parent and
// child share the machine-state file, so the child sees the video memory the
// parent leaves and the other way round.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/regs.h"

namespace pc {

class Machine;

// Segments of the environment block and the program segment prefix.
inline constexpr uint16_t kEnvironmentSegment = 0x0800;
inline constexpr uint16_t kEnvironmentBytes = 0x8000;
inline constexpr uint16_t kPspSegment = 0x1000;

// DOS error codes the services give in AX with carry set.
enum DosError : uint16_t {
  kErrInvalidFunction = 0x01,
  kErrFileNotFound = 0x02,
  kErrPathNotFound = 0x03,
  kErrTooManyOpenFiles = 0x04,
  kErrAccessDenied = 0x05,
  kErrInvalidHandle = 0x06,
  kErrInvalidFormat = 0x0B,
  kErrInvalidAccessCode = 0x0C,
  kErrSeek = 0x19,
};

// The parameter block of INT 21h AX=4B00h: the program's name (found in the
// current directory as DOS finds it) and its command line, word by word. The
// child gets this process's environment.
struct ExecParams {
  const char* program;
  const std::vector<std::string>* args;
};

class Dos {
 public:
  // Handles 0..4 are the standard devices, which programs here do not use;
  // files get 5 upward.
  static constexpr int kFirstHandle = 5;
  static constexpr int kMaxOpenFiles = 20;

  explicit Dos(Machine& machine);
  ~Dos();
  Dos(const Dos&) = delete;
  Dos& operator=(const Dos&) = delete;

  // Builds the program segment prefix and points vector 21h at Int21.
  void Install();
  void Int21(Regs& regs);

 private:
  struct OpenFile {
    bool used = false;
    bool null_device = false;
    int fd = -1;
    bool can_read = false;
    bool can_write = false;
  };

  void BuildPsp();
  void GetTime(Regs& regs);
  void Create(Regs& regs);
  void Open(Regs& regs);
  void Close(Regs& regs);
  void Read(Regs& regs);
  void Write(Regs& regs);
  void Seek(Regs& regs);
  void Exec(Regs& regs);
  void ExecFailed(Regs& regs, const std::string& name, uint16_t error, const std::string& why);
  void ChildReturnCode(Regs& regs);

  // Where a file this program created lives on the disk.
  struct FileId {
    dev_t device;
    ino_t inode;
  };

  OpenFile* FileFor(Regs& regs);
  int FreeSlot() const;
  void Opened(Regs& regs, int slot, const OpenFile& file);

  Machine& machine_;
  std::array<OpenFile, kMaxOpenFiles> files_{};
  // The files this program created, by their names in lower case.
  std::map<std::string, FileId> created_;
  uint8_t child_code_ = 0;
};

// ---- Conveniences for programs: each is one INT 21h call, so a program that
// hooks the vector sees it. Negative results are DOS error codes negated.

// AH=3Ch: the handle, or -error.
int DosCreate(const char* name, uint16_t attributes = 0);
// AH=3Dh with mode 0 read, 1 write, 2 read/write: the handle, or -error.
int DosOpen(const char* name, uint8_t mode);
// AH=3Eh: 0, or -error.
int DosClose(uint16_t handle);
// AH=3Fh: bytes read (0 at the end), or -error.
int32_t DosRead(uint16_t handle, void* buffer, uint16_t count);
// AH=40h: bytes written, or -error. Count 0 truncates at the position.
int32_t DosWrite(uint16_t handle, const void* data, uint16_t count);
// AH=42h with origin 0 start, 1 current, 2 end: the new position, or -error.
int64_t DosSeek(uint16_t handle, uint8_t origin, int32_t offset);

struct DosTime {
  uint8_t hour, minute, second, hundredths;
};
// AH=2Ch.
DosTime DosGetTime();

// AX=4B00h: 0 when the program ran, or -error.
int DosExec(const char* program, const std::vector<std::string>& args);
// AH=4Dh: the exit code of the last child.
uint8_t DosChildReturnCode();
// AH=4Ch: ends the program.
[[noreturn]] void DosExit(uint8_t code);
// AH=62h.
uint16_t DosPspSegment();

// The command-line words as a Pascal runtime gives them: the command tail
// split at blanks (any character up to 20h). ParamStr(0) is the program's
// own name; a number past the last word gives "".
int ParamCount();
std::string ParamStr(int i);

}  // namespace pc
