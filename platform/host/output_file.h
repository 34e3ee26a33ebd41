// The files a headless run writes for whoever runs it: the state dump, the
// sound file and the captures.
//
// An output never replaces what it must not. It may name a file that does
// not exist yet, an empty file, or an earlier output of its own kind (told by
// how the file starts); a link, a pipe, a device or a directory, a file the
// run reads (the machine-state file, the input script) and any other file
// are refused, with one line naming the file, before anything is written.
// The output is written to a temporary file beside its place and renamed
// into place only when every write went through, so a run that fails (a full
// disk, say) leaves no half file behind, and nothing ever writes through the
// name itself.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace pc {

struct OutputKind {
  const char* name;    // in messages: "sound file"
  const char* unlike;  // what an existing file of another kind is not: "not a WAV file"
  // Whether the first bytes of an existing file show an earlier output of
  // this kind.
  bool (*looks_like)(const std::string& head);
};

extern const OutputKind kDumpOutput;
extern const OutputKind kSoundOutput;
extern const OutputKind kCaptureOutput;

// A file the run reads, which no output replaces.
struct RunInput {
  std::string path;
  const char* name;  // in messages: "the machine-state file"
};

// Throws std::runtime_error, one line naming `path`, when an output of
// `kind` may not be written there.
void CheckOutputPath(const std::string& path, const OutputKind& kind,
                     const std::vector<RunInput>& inputs);

class OutputFile {
 public:
  // Checks `path` and creates the temporary file beside it; throws naming
  // `path` when either fails.
  OutputFile(std::string path, const OutputKind& kind, std::vector<RunInput> inputs);
  // Removes the temporary file unless it was put in place.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }
  // At the end of what is written so far / at `offset` from the start. False
  // once any write failed; later writes do nothing, and Commit reports it.
  bool Write(const void* data, size_t size);
  bool WriteAt(long offset, const void* data, size_t size);
  // Why the first failed write failed; null while none has.
  const char* write_error() const;
  // Puts the file in place; throws naming it when a write failed or the
  // place is no longer one the output may take.
  void Commit();
  // Throws "PATH: cannot write the KIND: WHY".
  [[noreturn]] void Fail(const std::string& why);

 private:
  std::string path_;
  const OutputKind& kind_;
  std::vector<RunInput> inputs_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  int error_ = 0;  // errno of the first failed write
  bool committed_ = false;
};

}  // namespace pc
