#include "platform/machine_state.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/bios.h"

namespace pc {

namespace {

constexpr char kMagic[8] = {'Q', 'B', 'T', 'V', 'P', 'C', '\0', '\1'};
// Every layout of the file starts with these; the two bytes after them tell
// the layout apart.
constexpr size_t kFamilyBytes = 6;
constexpr size_t kSize = sizeof(SharedState);

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw std::runtime_error(path + ": " + why);
}

// Opens the file at `path` for reading and writing: an existing one only if
// it is a regular file that starts with the machine-state magic, else a new
// one, created exclusively so that no symbolic link is followed.
int OpenStateFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno == EEXIST) Refuse(path, "not a machine-state file; left as it is");
  }
  if (fd < 0) {
    if (errno == EISDIR) Refuse(path, "not a machine-state file; left as it is");
    Refuse(path, std::string("cannot open the machine-state file: ") + std::strerror(errno));
  }
  struct stat st {};
  char family[kFamilyBytes] = {};
  const bool ours = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    static_cast<size_t>(st.st_size) >= kFamilyBytes &&
                    pread(fd, family, sizeof family, 0) == static_cast<ssize_t>(sizeof family) &&
                    std::memcmp(family, kMagic, sizeof family) == 0;
  if (!ours) {
    close(fd);
    Refuse(path, "not a machine-state file; left as it is");
  }
  // Blocking again for the mapped file.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool HasSize(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) == kSize;
}

}  // namespace

MachineState::MachineState(const std::string& path) : path_(path) {
  if (path.empty()) {
    void* p = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("cannot allocate the machine state");
    state_ = static_cast<SharedState*>(p);
    Reset();
    fresh_ = true;
    return;
  }
  fd_ = OpenStateFile(path);
  const bool sized = HasSize(fd_);
  if (!sized && ftruncate(fd_, static_cast<off_t>(kSize)) != 0) {
    close(fd_);
    Refuse(path, "cannot size the machine-state file");
  }
  void* p = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    close(fd_);
    Refuse(path, "cannot map the machine-state file");
  }
  state_ = static_cast<SharedState*>(p);
  if (!sized || !Valid(*state_) || state_->powered_off != 0) {
    Reset();
    fresh_ = true;
  }
}

MachineState::~MachineState() {
  if (state_ != nullptr) munmap(state_, kSize);
  if (fd_ >= 0) close(fd_);
}

void MachineState::Reset() {
  std::memset(state_, 0, kSize);
  std::memcpy(state_->magic, kMagic, sizeof kMagic);
  state_->layout_size = kSize;
}

bool MachineState::Recheck() {
  // The size first: pages past a shortened file's end fault when touched.
  const bool sized = fd_ < 0 || HasSize(fd_);
  if (sized && Valid(*state_)) return true;
  if (!sized && ftruncate(fd_, static_cast<off_t>(kSize)) != 0)
    Refuse(path_, "cannot size the machine-state file");
  Reset();
  fresh_ = true;
  return false;
}

bool MachineState::Valid(const SharedState& s) {
  const VgaRegisters& v = s.vga;
  return std::memcmp(s.magic, kMagic, sizeof kMagic) == 0 && s.layout_size == kSize &&
         s.bios_ticks < kBiosTicksPerDay && s.bios_midnight <= 1 && s.powered_off <= 1 &&
         v.attr_index <= 0x3F && v.attr_flip_flop <= 1 && v.dac_component < 3 &&
         (v.dac_state == 0 || v.dac_state == 3);
}

}  // namespace pc
