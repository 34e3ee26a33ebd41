// A host whose audio output keeps everything the machine's mixer writes, for
// tests that check what was heard and when.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/host/host.h"

namespace qbt::test {

class CaptureOut : public pc::AudioOut {
 public:
  static constexpr int kRate = 22050;
  int sample_rate() const override { return kRate; }
  void Write(const int16_t* stereo, size_t frames) override {
    samples.insert(samples.end(), stereo, stereo + frames * 2);
  }
  // Root mean square of the left channel between two times in seconds.
  double Rms(double from, double to) const {
    double sum = 0;
    size_t n = 0;
    for (size_t i = static_cast<size_t>(from * kRate);
         i < static_cast<size_t>(to * kRate) && 2 * i < samples.size(); ++i, ++n) {
      sum += double(samples[2 * i]) * samples[2 * i];
    }
    return n > 0 ? std::sqrt(sum / double(n)) : 0;
  }
  std::vector<int16_t> samples;  // interleaved stereo
};

class CaptureHost : public pc::Host {
 public:
  void Attach(pc::Machine&) override {}
  void OnRetrace(uint64_t, const pc::Frame&) override {}
  bool WantsFrame(uint64_t) const override { return false; }
  pc::AudioOut* audio() override { return &out; }
  void OnExit(int) override {}
  CaptureOut out;
};

}  // namespace qbt::test
