#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "platform/host/host.h"
#include "tests/support/scratch_directory.h"

namespace qbt::fuzz {

namespace {
// Removed, with the inputs in it, when the run ends.
std::unique_ptr<test::ScratchDirectory> g_directory;

// Has no audio output, and wants a picture only when asked to: a loader runs
// as in a headless run that captures nothing.
class QuietHost : public pc::Host {
 public:
  explicit QuietHost(bool scanOut) : scanOut_(scanOut) {}
  void Attach(pc::Machine&) override {}
  void OnRetrace(uint64_t, const pc::Frame&) override {}
  bool WantsFrame(uint64_t) const override { return scanOut_; }
  pc::AudioOut* audio() override { return nullptr; }
  void OnExit(int) override {}

 private:
  bool scanOut_;
};
}  // namespace

void EnterScratchDirectory() {
  if (g_directory == nullptr) g_directory = std::make_unique<test::ScratchDirectory>("fuzz");
}

pc::Machine& FuzzMachine(bool scanOut) {
  EnterScratchDirectory();
  static QuietHost host(scanOut);
  static pc::Machine machine{[] {
    pc::MachineOptions options;
    options.host = &host;
    return options;
  }()};
  return machine;
}

void WriteInput(const char* name, const uint8_t* data, size_t size) {
  EnterScratchDirectory();
  // A new file each time: a file cut to nothing and written again is forced
  // out to the disk at its close (ext4 does so for files replaced that way),
  // which takes longer than the loaders' own work.
  unlink(name);
  const int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return;
  while (size > 0) {
    const ssize_t put = write(fd, data, size);
    if (put <= 0) break;
    data += put;
    size -= static_cast<size_t>(put);
  }
  close(fd);
}

}  // namespace qbt::fuzz
