// An audio output that writes what the machine plays to a WAV file
// (16-bit stereo PCM), for headless runs: the sound can be listened to and
// checked afterwards. It is an output as output_file.h describes: checked
// before the run, written beside its place and put there at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/output_file.h"

namespace pc {

class WavFile : public AudioOut {
 public:
  static constexpr int kRate = 44100;
  // The most frames whose sizes the header's 32-bit fields hold: the data
  // size and, 36 bytes more, the RIFF size. About 6 hours 45 minutes.
  static constexpr uint64_t kMaxFrames = (0xFFFFFFFFull - 36) / 4;

  // Throws std::runtime_error naming the file when it may not be written or
  // cannot be created. `program` names the run in the line that tells the
  // recording stopped after `max_frames`.
  WavFile(const std::string& path, const std::vector<RunInput>& inputs, std::string program,
          uint64_t max_frames = kMaxFrames);
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  int sample_rate() const override { return kRate; }
  // Frames past `max_frames` are dropped, with one line on stderr.
  void Write(const int16_t* stereo, size_t frames) override;
  // Puts the final sizes into the header and the file in its place; throws
  // naming the file when any write failed. A WavFile destroyed without it
  // leaves nothing behind.
  void Close();

 private:
  std::vector<uint8_t> Header() const;

  OutputFile file_;
  std::string program_;
  uint64_t max_frames_;
  uint64_t frames_ = 0;
  bool closed_ = false;
  std::vector<uint8_t> bytes_;
};

}  // namespace pc
