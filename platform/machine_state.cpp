#include "platform/machine_state.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace pc {

namespace {
constexpr char kMagic[8] = {'Q', 'B', 'T', 'V', 'P', 'C', '\0', '\1'};
}

MachineState::MachineState(const std::string& path) : path_(path) {
  const size_t size = sizeof(SharedState);
  if (path.empty()) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("cannot allocate the machine state");
    state_ = static_cast<SharedState*>(p);
    Reset();
    fresh_ = true;
    return;
  }
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw std::runtime_error("cannot open the machine-state file " + path);
  struct stat st {};
  fstat(fd_, &st);
  bool usable = static_cast<size_t>(st.st_size) == size;
  if (!usable && ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    close(fd_);
    throw std::runtime_error("cannot size the machine-state file " + path);
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (p == MAP_FAILED) {
    close(fd_);
    throw std::runtime_error("cannot map the machine-state file " + path);
  }
  state_ = static_cast<SharedState*>(p);
  if (!usable || std::memcmp(state_->magic, kMagic, sizeof kMagic) != 0 ||
      state_->layout_size != size || state_->powered_off != 0) {
    Reset();
    fresh_ = true;
  }
}

MachineState::~MachineState() {
  if (state_ != nullptr) munmap(state_, sizeof(SharedState));
  if (fd_ >= 0) close(fd_);
}

void MachineState::Reset() {
  std::memset(state_, 0, sizeof(SharedState));
  std::memcpy(state_->magic, kMagic, sizeof kMagic);
  state_->layout_size = sizeof(SharedState);
}

}  // namespace pc
