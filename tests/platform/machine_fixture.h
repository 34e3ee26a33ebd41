// A machine with a private, fresh state and no host, for device tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "platform/pc.h"

namespace pc::test {

class MachineTest : public ::testing::Test {
 protected:
  Machine machine{MachineOptions{}};
};

// A fresh temporary directory that is the current directory for the
// object's lifetime; the old current directory comes back and the temporary
// one goes away after.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    old_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "qbt-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

}  // namespace pc::test
