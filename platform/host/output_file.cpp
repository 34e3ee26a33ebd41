/*
 * Guards and writes the outputs of a run. CheckOutputPath judges one path with lstat: a missing
 * file passes; a file that is not regular, is one of the run's inputs, or is non-empty and fails
 * the kind's looks_like test on its first bytes is refused. CheckOutputs repeats this for each
 * output and adds directory access and collision checks. OutputFile writes into a mkostemp
 * temporary beside the target, keeps the first write error and drops the temporary at once, and on
 * Commit checks the path again before renaming over it.
 */
#include "platform/host/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/shown_text.h"
#include "platform/stop_signals.h"

namespace pc {

namespace {

bool StartsWith(const std::string& head, std::string_view start, size_t at = 0) {
  // The size test keeps compare in range: finding "WAVE" at 8 needs at least 12 bytes.
  return head.size() >= at + start.size() && head.compare(at, start.size(), start) == 0;
}

// Reads into `head` the first bytes of the regular file at `path` (no link
// followed), nothing when it is something else; returns 0, or the error
// that kept it from being read.
int ReadHead(const std::string& path, std::string& head) {
  head.clear();
  // O_NOFOLLOW makes a link swapped in after lstat fail instead of being read; O_NONBLOCK keeps
  // open from waiting on a FIFO.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[16];
  struct stat st {};
  // Only a regular file is read, up to 16 bytes from offset 0; anything else leaves n at 0, so
  // head stays empty and the result is 0.
  const ssize_t n =
      fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? pread(fd, buffer, sizeof buffer, 0) : 0;
  const int error = n < 0 ? errno : 0;
  close(fd);
  if (n > 0) head.assign(buffer, static_cast<size_t>(n));
  return error;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  // Device and inode identify the file itself, so hard links and different spellings of one path
  // count as the same file.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why, const OutputKind& kind) {
  // Gives "PATH: WHY; not replaced by the KIND".
  throw std::runtime_error(Shown(path) + ": " + why + "; not replaced by the " + kind.name);
}

std::string Because(int error) { return std::string(": ") + std::strerror(error); }

[[noreturn]] void NamedTwice(const std::string& path, const OutputKind& first,
                             const OutputKind& second) {
  throw std::runtime_error(Shown(path) + ": named as both the " + first.name + " and the " +
                           second.name);
}

std::string DirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name has an empty parent, so "out.png" gives "." and "caps/out.png" gives "caps".
  return parent.empty() ? "." : parent.string();
}

// Where a path puts its file: the directory, as a file, and the name in it.
struct Place {
  dev_t device;
  ino_t inode;
  std::string name;
  // The defaulted comparison orders by device, inode, then name, which lets Place key a std::map.
  auto operator<=>(const Place&) const = default;
};

// False when the directory cannot be reached.
bool PlaceOf(const std::string& path, Place& place) {
  struct stat directory {};
  // stat follows links, so two spellings that reach one directory give equal places.
  if (stat(DirectoryOf(path).c_str(), &directory) != 0) return false;
  place = {directory.st_dev, directory.st_ino, std::filesystem::path(path).filename().string()};
  return true;
}

// ".NAME.XXXXXX" beside `path`, with NAME cut so that the whole fits the
// longest name the directory takes: any name it takes can be an output.
std::string TemporaryName(const std::string& path) {
  constexpr size_t kAdded = 8;  // the dot in front and ".XXXXXX"
  const std::filesystem::path place(path);
  const long longest = pathconf(DirectoryOf(path).c_str(), _PC_NAME_MAX);
  // pathconf gives -1 when there is no limit or it cannot be found, and 255 is assumed then; with
  // 255 the name is cut to 247 bytes, so the whole is 255.
  const size_t room = longest > static_cast<long>(kAdded) ? static_cast<size_t>(longest) : 255;
  const std::string name = place.filename().string().substr(0, room - kAdded);
  return (place.parent_path() / ("." + name + ".XXXXXX")).string();
}

}  // namespace

const OutputKind kDumpOutput{"state dump", "not a state dump", [](const std::string& head) {
                               // An earlier dump is known only by this exact opening text.
                               return StartsWith(head, "{\n  \"program\": ");
                             }};
const OutputKind kSoundOutput{"sound file", "not a WAV file", [](const std::string& head) {
                                // The four size bytes between "RIFF" and "WAVE" are not checked.
                                return StartsWith(head, "RIFF") && StartsWith(head, "WAVE", 8);
                              }};
const OutputKind kCaptureOutput{"capture", "not a PNG file", [](const std::string& head) {
                                  return StartsWith(head, "\x89PNG\r\n\x1A\n");
                                }};

void CheckOutputPath(const std::string& path, const OutputKind& kind,
                     const std::vector<RunInput>& inputs) {
  struct stat target {};
  // lstat judges a symbolic link itself, so a link is refused as not a regular file instead of
  // being followed.
  if (lstat(path.c_str(), &target) != 0) {
    // Any other error, such as a directory that cannot be searched, is fatal.
    if (errno == ENOENT) return;  // a new file (its directory is checked apart)
    throw std::runtime_error(Shown(path) + ": cannot write the " + kind.name + Because(errno));
  }
  if (!S_ISREG(target.st_mode)) Refuse(path, "not a regular file", kind);
  for (const RunInput& input : inputs) {
    struct stat read {};
    // Inputs are compared through stat, which follows links; an input that cannot be reached is
    // skipped.
    if (stat(input.path.c_str(), &read) == 0 && SameFile(read, target))
      Refuse(path, input.name, kind);
  }
  if (target.st_size == 0) return;
  // What cannot be read cannot be told from another file.
  std::string head;
  // A file whose head cannot be read is refused, because it cannot be told apart from a file of
  // another kind.
  if (const int error = ReadHead(path, head)) Refuse(path, "cannot be read" + Because(error), kind);
  if (!kind.looks_like(head)) Refuse(path, kind.unlike, kind);
}

void CheckOutputs(const std::vector<PlannedOutput>& outputs, const std::vector<RunInput>& inputs) {
  std::map<Place, const char*> read;
  for (const RunInput& input : inputs) {
    Place place;
    // Inputs whose directory cannot be reached are left out of the place check.
    if (PlaceOf(input.path, place)) read.emplace(place, input.name);
  }
  std::map<std::string, int> directories;  // the error of each directory's check, 0 for none
  std::map<Place, const OutputKind*> places;
  std::map<std::pair<dev_t, ino_t>, const OutputKind*> files;
  for (const PlannedOutput& output : outputs) {
    const std::string& path = output.path;
    const OutputKind& kind = *output.kind;
    CheckOutputPath(path, kind, inputs);
    const std::string directory = DirectoryOf(path);
    // Each directory string is checked once; its error is kept, so every later output in the same
    // directory throws the same error.
    const auto [checked, first] = directories.try_emplace(directory, 0);
    if (first && access(directory.c_str(), W_OK | X_OK) != 0) checked->second = errno;
    if (checked->second != 0) {
      throw std::runtime_error(Shown(path) + ": cannot write the " + kind.name +
                               " in its directory" + Because(checked->second));
    }
    Place place;
    if (!PlaceOf(path, place)) continue;
    if (const auto input = read.find(place); input != read.end())
      Refuse(path, input->second, kind);
    // Two outputs may share a place only when they are of one kind, such as two captures naming
    // one file.
    const auto [named, fresh] = places.try_emplace(place, &kind);
    if (!fresh && named->second != &kind) NamedTwice(path, *named->second, kind);
    struct stat file {};
    if (lstat(path.c_str(), &file) == 0) {
      // This catches one existing file reached under two names, through a hard link or a linked
      // directory.
      const auto [same, new_file] = files.try_emplace({file.st_dev, file.st_ino}, &kind);
      if (!new_file && same->second != &kind) NamedTwice(path, *same->second, kind);
    }
  }
}

OutputFile::OutputFile(std::string path, const OutputKind& kind, std::vector<RunInput> inputs)
    : path_(std::move(path)), kind_(kind), inputs_(std::move(inputs)) {
  CheckOutputPath(path_, kind_, inputs_);
  temp_ = TemporaryName(path_);
  // mkostemp fills in the trailing XXXXXX of temp_ in place, hence the writable data().
  const int fd = mkostemp(temp_.data(), O_CLOEXEC);
  if (fd < 0) {
    // Cleared so that Discard does not unlink the unfilled template name.
    temp_.clear();
    throw std::runtime_error(Shown(path_) + ": cannot create the " + kind_.name + Because(errno));
  }
  RemoveOnBusStop(temp_.c_str());
  // The permissions a new file gets, not the temporary file's own.
  const mode_t mask = umask(0);
  umask(mask);
  // mkostemp creates the file with mode 0600; under a umask of 022 this gives 0644.
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    close(fd);
    Fail(std::strerror(error));
  }
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  // Clears file_ and temp_, so it can run any number of times.
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (temp_.empty()) return;
  unlink(temp_.c_str());
  ForgetOnBusStop(temp_.c_str());
  temp_.clear();
}

void OutputFile::Failed(int error) {
  // Only the first error is kept. A short write that left errno at 0 is recorded as EIO, so error_
  // is never 0 after a failure.
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  Discard();
}

bool OutputFile::Write(const void* data, size_t size) {
  if (error_ != 0) return false;
  errno = 0;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) Failed(errno);
  return error_ == 0;
}

bool OutputFile::WriteAt(long offset, const void* data, size_t size) {
  if (error_ != 0) return false;
  errno = 0;
  // A failed seek records its error, and Write then returns false without writing.
  if (std::fseek(file_, offset, SEEK_SET) != 0) Failed(errno);
  return Write(data, size);
}

const char* OutputFile::write_error() const {
  return error_ != 0 ? std::strerror(error_) : nullptr;
}

void OutputFile::Commit() {
  // A closed stream without an error means Commit already ran.
  if (error_ == 0 && file_ == nullptr) Fail("already closed");
  if (error_ == 0) {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    const int flush_error = errno;
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    // fclose releases the stream even when it fails, so file_ is cleared either way; the flush
    // error is preferred because it came first.
    if (!flushed || !closed) Failed(!flushed ? flush_error : errno);
  }
  if (error_ != 0) Fail(std::strerror(error_));
  // Whatever took the place while the run went on is refused as at the start.
  try {
    // A path that changed during the run is refused now, and the temporary file is removed before
    // the error goes on.
    CheckOutputPath(path_, kind_, inputs_);
  } catch (const std::runtime_error&) {
    Discard();
    throw;
  }
  // The temporary file sits in the same directory as the target, so rename replaces the target in
  // one step.
  if (rename(temp_.c_str(), path_.c_str()) != 0) Fail(std::strerror(errno));
  ForgetOnBusStop(temp_.c_str());
  temp_.clear();
}

void OutputFile::Fail(const std::string& why) {
  Discard();
  throw std::runtime_error(Shown(path_) + ": cannot write the " + kind_.name + ": " + why);
}

}  // namespace pc
