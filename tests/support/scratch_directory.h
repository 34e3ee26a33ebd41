// A fresh directory under the system's temporary directory that is the
// current directory while the object lives (the programs and the DOS layer
// find their files in the current directory); removed with everything in it.
//
// Its name carries the running test's name and the process id, and ends in a
// random part, so tests run in parallel (and suites of other build trees on
// the same machine) never share a file, and a directory left behind by a
// crash says which test made it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace qbt::test {

class ScratchDirectory {
 public:
  ScratchDirectory() : ScratchDirectory(TestName()) {}
  // Outside a test (a fuzz harness, say): named after `name` instead.
  explicit ScratchDirectory(const std::string& name) {
    old_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("qbt-" + name + "-" + std::to_string(getpid()) + "-XXXXXX"))
                              .string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` in the directory.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  // "Suite.Name" of the running test, with anything but letters, digits, '.',
  // '-' and '_' (the '/' of parameterised tests) made '_'; "test" outside one.
  static std::string TestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return "test";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
      if (!keep) c = '_';
    }
    return name.substr(0, 120);  // well inside a file name's 255 bytes
  }

  std::filesystem::path old_;
  std::filesystem::path path_;
};

}  // namespace qbt::test
