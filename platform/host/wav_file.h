// An audio output that writes what the machine plays to a WAV file
// (16-bit stereo PCM), for headless runs: the sound can be listened to and
// checked afterwards.
#pragma once

#include <cstdio>
#include <string>

#include "platform/host/host.h"

namespace pc {

class WavFile : public AudioOut {
 public:
  static constexpr int kRate = 44100;
  // Throws std::runtime_error naming the file when it cannot be created.
  explicit WavFile(const std::string& path);
  ~WavFile() override;
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  int sample_rate() const override { return kRate; }
  void Write(const int16_t* stereo, size_t frames) override;
  // Puts the final sizes into the header and closes the file.
  void Close();

 private:
  void WriteHeader();

  std::FILE* file_ = nullptr;
  uint64_t frames_ = 0;
};

}  // namespace pc
