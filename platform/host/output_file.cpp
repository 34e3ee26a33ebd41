#include "platform/host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/shown_text.h"

namespace pc {

namespace {

bool StartsWith(const std::string& head, std::string_view start, size_t at = 0) {
  return head.size() >= at + start.size() && head.compare(at, start.size(), start) == 0;
}

// The first bytes of the regular file at `path` (no link followed), or
// nothing when it cannot be read.
std::string Head(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "";
  char buffer[16];
  struct stat st {};
  const ssize_t n =
      fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? pread(fd, buffer, sizeof buffer, 0) : -1;
  close(fd);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why, const OutputKind& kind) {
  throw std::runtime_error(Shown(path) + ": " + why + "; not replaced by the " + kind.name);
}

std::string Because(int error) { return std::string(": ") + std::strerror(error); }

}  // namespace

const OutputKind kDumpOutput{"state dump", "not a state dump", [](const std::string& head) {
                               return StartsWith(head, "{\n  \"program\": ");
                             }};
const OutputKind kSoundOutput{"sound file", "not a WAV file", [](const std::string& head) {
                                return StartsWith(head, "RIFF") && StartsWith(head, "WAVE", 8);
                              }};
const OutputKind kCaptureOutput{"capture", "not a PNG file", [](const std::string& head) {
                                  return StartsWith(head, "\x89PNG\r\n\x1A\n");
                                }};

void CheckOutputPath(const std::string& path, const OutputKind& kind,
                     const std::vector<RunInput>& inputs) {
  struct stat target {};
  if (lstat(path.c_str(), &target) != 0) return;  // a new file (or a path that fails later)
  if (!S_ISREG(target.st_mode)) Refuse(path, "not a regular file", kind);
  for (const RunInput& input : inputs) {
    struct stat read {};
    if (stat(input.path.c_str(), &read) == 0 && SameFile(read, target))
      Refuse(path, input.name, kind);
  }
  if (target.st_size != 0 && !kind.looks_like(Head(path))) Refuse(path, kind.unlike, kind);
}

OutputFile::OutputFile(std::string path, const OutputKind& kind, std::vector<RunInput> inputs)
    : path_(std::move(path)), kind_(kind), inputs_(std::move(inputs)) {
  CheckOutputPath(path_, kind_, inputs_);
  const std::filesystem::path place(path_);
  temp_ = (place.parent_path() / ("." + place.filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd < 0) {
    temp_.clear();
    throw std::runtime_error(Shown(path_) + ": cannot create the " + kind_.name + Because(errno));
  }
  // The permissions a new file gets, not the temporary file's own.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    close(fd);
    unlink(temp_.c_str());
    Fail(std::strerror(error));
  }
}

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !temp_.empty()) unlink(temp_.c_str());
}

bool OutputFile::Write(const void* data, size_t size) {
  if (error_ != 0) return false;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

bool OutputFile::WriteAt(long offset, const void* data, size_t size) {
  if (error_ != 0) return false;
  if (std::fseek(file_, offset, SEEK_SET) != 0) error_ = errno != 0 ? errno : EIO;
  return Write(data, size);
}

const char* OutputFile::write_error() const {
  return error_ != 0 ? std::strerror(error_) : nullptr;
}

void OutputFile::Commit() {
  if (file_ == nullptr) Fail("already closed");
  if (error_ == 0 && std::fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (error_ == 0 && closed != 0) error_ = errno != 0 ? errno : EIO;
  if (error_ != 0) Fail(std::strerror(error_));
  // Whatever took the place while the run went on is refused as at the start.
  CheckOutputPath(path_, kind_, inputs_);
  if (rename(temp_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
  committed_ = true;
}

void OutputFile::Fail(const std::string& why) {
  throw std::runtime_error(Shown(path_) + ": cannot write the " + kind_.name + ": " + why);
}

}  // namespace pc
