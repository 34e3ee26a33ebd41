#include "platform/host/wav_file.h"

#include <stdexcept>

namespace pc {

namespace {
void PutU32(std::FILE* f, uint32_t v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
  std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
}  // namespace

WavFile::WavFile(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) throw std::runtime_error(path + ": cannot create the sound file");
  WriteHeader();
}

WavFile::~WavFile() { Close(); }

void WavFile::WriteHeader() {
  const uint32_t data = static_cast<uint32_t>(frames_ * 4);
  std::fwrite("RIFF", 1, 4, file_);
  PutU32(file_, 36 + data);
  std::fwrite("WAVEfmt ", 1, 8, file_);
  PutU32(file_, 16);
  PutU16(file_, 1);  // PCM
  PutU16(file_, 2);
  PutU32(file_, kRate);
  PutU32(file_, kRate * 4);
  PutU16(file_, 4);
  PutU16(file_, 16);
  std::fwrite("data", 1, 4, file_);
  PutU32(file_, data);
}

void WavFile::Write(const int16_t* stereo, size_t frames) {
  if (file_ == nullptr) return;
  for (size_t i = 0; i < frames * 2; ++i) PutU16(file_, static_cast<uint16_t>(stereo[i]));
  frames_ += frames;
}

void WavFile::Close() {
  if (file_ == nullptr) return;
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace pc
