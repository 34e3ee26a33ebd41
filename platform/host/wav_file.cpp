/*
 * Streams stereo 16-bit samples into a WAV file through OutputFile. The constructor writes a
 * header with zero sizes, Write appends samples and counts frames up to max_frames_, and Close
 * rewrites the header at offset 0 with the final sizes, then commits. Close must come last: after
 * it, Write and Close do nothing.
 */
#include "platform/host/wav_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/shown_text.h"

namespace pc {

namespace {

// Lowest byte first, the little-endian order RIFF fields use.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutText(std::vector<uint8_t>& out, const char* text) {
  for (; *text != 0; ++text) out.push_back(static_cast<uint8_t>(*text));
}

}  // namespace

static_assert(36 + WavFile::kMaxFrames * 4 <= 0xFFFFFFFFull);

WavFile::WavFile(const std::string& path, const std::vector<RunInput>& inputs, std::string program,
                 uint64_t max_frames)
    : file_(path, kSoundOutput, inputs),
      program_(std::move(program)),
      max_frames_(std::min(max_frames, kMaxFrames)) {
  const std::vector<uint8_t> header = Header();
  file_.Write(header.data(), header.size());
}

std::vector<uint8_t> WavFile::Header() const {
  // Four bytes per frame, two 16-bit channels; frames_ never exceeds kMaxFrames, so the product
  // fits in 32 bits.
  const auto data = static_cast<uint32_t>(frames_ * 4);
  std::vector<uint8_t> h;
  PutText(h, "RIFF");
  PutU32(h, 36 + data);
  PutText(h, "WAVEfmt ");
  PutU32(h, 16);
  PutU16(h, 1);  // PCM
  PutU16(h, 2);
  PutU32(h, kRate);
  // Byte rate 44100 × 4 = 176400, followed by block align 4 and 16 bits per sample.
  PutU32(h, kRate * 4);
  PutU16(h, 4);
  PutU16(h, 16);
  PutText(h, "data");
  PutU32(h, data);
  return h;
}

void WavFile::Write(const int16_t* stereo, size_t frames) {
  // Once the cap is reached every later call returns here, so the stderr line is printed only
  // once.
  if (closed_ || frames_ == max_frames_) return;
  const uint64_t take = std::min<uint64_t>(frames, max_frames_ - frames_);
  bytes_.clear();
  // Left and right are interleaved, two values per frame; the cast keeps the two's-complement
  // bits, so -1 is written as FF FF.
  for (size_t i = 0; i < take * 2; ++i) PutU16(bytes_, static_cast<uint16_t>(stereo[i]));
  file_.Write(bytes_.data(), bytes_.size());
  frames_ += take;
  if (frames_ == max_frames_) {
    std::fprintf(stderr,
                 "%s: %s: a WAV file holds no more than %llu seconds of sound; the recording "
                 "ends here\n",
                 program_.c_str(), Shown(file_.path()).c_str(),
                 static_cast<unsigned long long>(max_frames_ / kRate));
  }
}

void WavFile::Close() {
  if (closed_) return;
  closed_ = true;
  const std::vector<uint8_t> header = Header();
  file_.WriteAt(0, header.data(), header.size());
  file_.Commit();
}

}  // namespace pc
