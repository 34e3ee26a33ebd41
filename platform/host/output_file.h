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
// name itself. A write that fails removes the temporary file at once: the
// room it took is free for the run's other outputs.
//
// A run checks all its outputs before it starts (CheckOutputs): their
// directories, and the outputs against each other and the files the run
// reads, so that no run ends, after all its work, refusing what it was told
// to write.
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
// `kind` may not replace what is there now.
void CheckOutputPath(const std::string& path, const OutputKind& kind,
                     const std::vector<RunInput>& inputs);

// An output a run is to write.
struct PlannedOutput {
  std::string path;
  const OutputKind* kind;
};

// Checks every output of a run before anything is written: each as
// CheckOutputPath does; its directory, which must be there and writable; and
// every output against the others and against the inputs, by place (the
// directory and the name in it, so that a file yet to be made counts) and by
// file: an output may share its place only with another of its own kind.
// Throws std::runtime_error, one line naming the first output that fails.
void CheckOutputs(const std::vector<PlannedOutput>& outputs, const std::vector<RunInput>& inputs);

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
  // once any write failed: the temporary file is gone, later writes do
  // nothing, and Commit reports it.
  bool Write(const void* data, size_t size);
  bool WriteAt(long offset, const void* data, size_t size);
  // Why the first failed write failed; null while none has.
  const char* write_error() const;
  // Puts the file in place; throws naming it when a write failed or the
  // place is no longer one the output may take, with the temporary file
  // removed.
  void Commit();
  // Removes the temporary file and throws "PATH: cannot write the KIND: WHY".
  [[noreturn]] void Fail(const std::string& why);

 private:
  // Notes the first failed write's `error` and lets the file go at once.
  void Failed(int error);
  // Closes and removes the temporary file, if there still is one.
  void Discard();

  std::string path_;
  const OutputKind& kind_;
  std::vector<RunInput> inputs_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  int error_ = 0;  // errno of the first failed write
  bool committed_ = false;
};

}  // namespace pc
