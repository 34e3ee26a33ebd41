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
#include "platform/shown_text.h"
#include "platform/stop_signals.h"

namespace pc {

namespace {

constexpr char kMagic[8] = {'Q', 'B', 'T', 'V', 'P', 'C', '\0', '\1'};
// Every layout of the file starts with these; the two bytes after them tell
// the layout apart.
constexpr size_t kFamilyBytes = 6;
constexpr size_t kSize = sizeof(SharedState);

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw std::runtime_error(Shown(path) + ": " + why);
}

// Opens the file at `path` for reading and writing: an existing one only if
// it is a regular file that starts with the machine-state magic, else a new
// one, created exclusively so that no symbolic link is followed; `created`
// tells which.
int OpenStateFile(const std::string& path, bool& created) {
  created = false;
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno == ENOENT) {
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd >= 0) return fd;
    if (errno == EEXIST) Refuse(path, "not a machine-state file; left as it is");
  }
  if (fd < 0) {
    if (errno == EISDIR) Refuse(path, "not a machine-state file; left as it is");
    Refuse(path, std::string("cannot open the machine-state file: ") + std::strerror(errno));
  }
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // An empty file is what a state file cut under a running program leaves.
  if (regular && st.st_size == 0) {
    close(fd);
    Refuse(path, "empty, not a machine-state file; left as it is (delete it to start afresh)");
  }
  char family[kFamilyBytes] = {};
  const bool ours = regular && static_cast<size_t>(st.st_size) >= kFamilyBytes &&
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

off_t SizeOf(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_size : -1;
}

bool HasSize(int fd) { return SizeOf(fd) == static_cast<off_t>(kSize); }

// Gives the file the state's size with every block of it reserved: the state
// is written through the mapping, where a block the full disk cannot give is
// a SIGBUS instead of an error. 0, or the error; a failure leaves the size as
// it was.
int ReserveBlocks(int fd) {
  const off_t size = SizeOf(fd);
  if (size < 0) return errno;
  if (const int e = posix_fallocate(fd, 0, static_cast<off_t>(kSize))) {
    if (size < static_cast<off_t>(kSize)) {
      [[maybe_unused]] const int shrunk = ftruncate(fd, size);
    }
    return e;
  }
  if (size > static_cast<off_t>(kSize) && ftruncate(fd, static_cast<off_t>(kSize)) != 0)
    return errno;
  return 0;
}

// Removes the file at `path` if it is still the one open as `fd`.
void RemoveIfSame(const std::string& path, int fd) {
  struct stat opened {
  }, named{};
  if (fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
    unlink(path.c_str());
  }
}

std::string Because(int error) { return std::string(": ") + std::strerror(error); }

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
  bool created = false;
  fd_ = OpenStateFile(path, created);
  // A file this run made and cannot use is not left behind to be refused by
  // every later run.
  auto give_up = [&](const std::string& why) {
    if (created) RemoveIfSame(path, fd_);
    close(fd_);
    fd_ = -1;
    Refuse(path, why);
  };
  const bool sized = HasSize(fd_);
  if (const int e = ReserveBlocks(fd_)) give_up("cannot size the machine-state file" + Because(e));
  void* p = mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) give_up("cannot map the machine-state file" + Because(errno));
  state_ = static_cast<SharedState*>(p);
  // Another program may cut the file while this one runs: the next touch of
  // the mapping is then a SIGBUS, which ends the program with one line.
  WatchStateMapping(state_, kSize, path_);
  if (!sized || !Valid(*state_) || state_->powered_off != 0) {
    Reset();
    fresh_ = true;
  }
}

MachineState::~MachineState() {
  if (fd_ >= 0) UnwatchStateMapping();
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
  if (!sized) {
    if (const int e = ReserveBlocks(fd_))
      Refuse(path_, "cannot size the machine-state file" + Because(e));
  }
  Reset();
  fresh_ = true;
  return false;
}

void MachineState::EndIfCut() const {
  if (fd_ < 0) return;
  const off_t size = SizeOf(fd_);
  if (size >= 0 && size < static_cast<off_t>(kSize)) EndForStateCut();
}

bool MachineState::Valid(const SharedState& s) {
  const VgaRegisters& v = s.vga;
  return std::memcmp(s.magic, kMagic, sizeof kMagic) == 0 && s.layout_size == kSize &&
         s.bios_ticks < kBiosTicksPerDay && s.bios_midnight <= 1 && s.powered_off <= 1 &&
         v.attr_index <= 0x3F && v.attr_flip_flop <= 1 && v.dac_component < 3 &&
         (v.dac_state == 0 || v.dac_state == 3);
}

}  // namespace pc
