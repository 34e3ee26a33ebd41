#include "engine/map/picture.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "platform/pc.h"

uint8_t SkyColours[kPlayfieldRows] = {};
uint8_t* PanelImageBuffer = nullptr;

namespace {

// One picture file at a time, held whole. Every read is bounded by the bytes
// the file really had: past the end the reader reports exhaustion instead of
// reading on, so a missing, short or damaged file never reads or writes
// outside a buffer.
struct PictureReader {
  std::vector<uint8_t> PictureBuffer;
  uint16_t PictureSize = 0;
  uint16_t PictureReadPos = 0;
  bool Exhausted = false;
  // The file the buffer came from, and whether a line about it was written:
  // one line per file says what it lacked.
  std::string FileName;
  bool Reported = true;
} Picture;

// Says once per picture file what it lacked; the picture is used as far as
// it goes.
void ReportDamage(const std::string& what) {
  if (Picture.Reported) return;
  Picture.Reported = true;
  std::fprintf(stderr, "%s: %s\n", Picture.FileName.c_str(), what.c_str());
}

constexpr int16_t kRowBufferBytes = 640;
// The back picture is a whole screen, kScreenWidth x 200; the left pixel of
// each row gives a playfield row its sky.
constexpr int16_t kBackPictureRows = 200;

// Reads the next byte; false (and nothing read) at the end of the buffer.
bool ReadPictureByte(uint8_t& value) {
  if (Picture.PictureReadPos >= Picture.PictureSize) {
    Picture.Exhausted = true;
    return false;
  }
  value = Picture.PictureBuffer[Picture.PictureReadPos++];
  return true;
}

bool ReadPictureChar(int8_t& value) {
  uint8_t b = 0;
  if (!ReadPictureByte(b)) return false;
  value = static_cast<int8_t>(b);
  return true;
}

// The next n bytes of the buffer, passed over; null (and the read position
// at the end) when the buffer ends first.
const uint8_t* TakePictureBytes(uint16_t n) {
  if (uint32_t{Picture.PictureReadPos} + n > Picture.PictureSize) {
    Picture.PictureReadPos = Picture.PictureSize;
    Picture.Exhausted = true;
    return nullptr;
  }
  const uint8_t* bytes = Picture.PictureBuffer.data() + Picture.PictureReadPos;
  Picture.PictureReadPos = static_cast<uint16_t>(Picture.PictureReadPos + n);
  return bytes;
}

bool ReadPictureBlock(uint8_t* dest, uint16_t n) {
  const uint8_t* bytes = TakePictureBytes(n);
  if (bytes == nullptr) return false;
  std::copy_n(bytes, n, dest);
  return true;
}

// Slides a four-byte window over the buffer from the read position until it
// holds `id`, then passes over the chunk's length. False when the buffer
// ends first.
bool FindChunk(const char id[4]) {
  uint8_t window[4] = {0, 0, 0, 0};
  for (;;) {
    uint8_t b = 0;
    if (!ReadPictureByte(b)) return false;
    window[0] = window[1];
    window[1] = window[2];
    window[2] = window[3];
    window[3] = b;
    if (window[0] == static_cast<uint8_t>(id[0]) && window[1] == static_cast<uint8_t>(id[1]) &&
        window[2] == static_cast<uint8_t>(id[2]) && window[3] == static_cast<uint8_t>(id[3])) {
      uint8_t length[4];
      return ReadPictureBlock(length, 4);
    }
  }
}

// Decodes one ByteRun1 row of `width` bytes. False when the data ends
// before the row is complete.
bool DecodeRow(uint8_t* row, int16_t width) {
  int16_t produced = 0;
  while (produced < width) {
    int8_t n = 0;
    if (!ReadPictureChar(n)) return false;
    if (n == -128) continue;  // no operation
    // n + 1 literal bytes, or the next byte 1 - n times; what passes the
    // row's end is dropped.
    const int16_t count = static_cast<int16_t>(n >= 0 ? n + 1 : 1 - n);
    const int16_t kept = std::min<int16_t>(count, static_cast<int16_t>(width - produced));
    if (n >= 0) {
      const uint8_t* literal = TakePictureBytes(static_cast<uint16_t>(count));
      if (literal == nullptr) return false;
      std::copy_n(literal, kept, row + produced);
    } else {
      uint8_t v = 0;
      if (!ReadPictureByte(v)) return false;
      std::fill_n(row + produced, kept, v);
    }
    produced = static_cast<int16_t>(produced + count);
  }
  return true;
}

// DrawPictureBody's work; returns the rows drawn.
int16_t DrawRows(int16_t width, int16_t height, int16_t colourOffset) {
  SetWriteMode0();
  return DecodePictureRows(width, height, [colourOffset](int16_t y, std::span<const uint8_t> row) {
    for (size_t x = 0; x < row.size(); ++x) {
      uint8_t v = row[x];
      if (v + colourOffset > 255) v = 0;
      PutPixel(static_cast<int16_t>(x), y, static_cast<uint8_t>(v + colourOffset));
    }
  });
}

}  // namespace

void ClearPictureBuffer() {
  Picture.PictureSize = 0;
  Picture.PictureReadPos = 0;
  Picture.Reported = true;
}

void LoadPictureFile(const char* fileName) {
  ReleasePictureBuffer();
  Picture.Exhausted = false;
  Picture.FileName = fileName;
  const int16_t handle = FileOpen(fileName);
  if (handle < 0) {
    std::fprintf(stderr, "%s: cannot open the picture\n", fileName);
    return;
  }
  // The size is a 16-bit word: a file of 64 KB or more does not fit and is
  // refused whole rather than cut.
  std::vector<uint8_t> data = FileReadAll(handle, 0x10000);
  FileClose(handle);
  if (data.size() > 0xFFFF) {
    std::fprintf(stderr, "%s: the picture is 64 KB or larger\n", fileName);
    return;
  }
  Picture.PictureSize = static_cast<uint16_t>(data.size());
  Picture.PictureBuffer = std::move(data);
  Picture.PictureReadPos = 0;
  Picture.Reported = false;
}

void ReleasePictureBuffer() {
  Picture.PictureBuffer.clear();
  Picture.PictureBuffer.shrink_to_fit();
  ClearPictureBuffer();
}

void SetPictureCMap(int16_t first, int16_t count) {
  if (count <= 0 || count > 256 || first < 0 || first + count > 256) return;
  if (!FindChunk("CMAP")) {
    ReportDamage("the picture has no CMAP chunk");
    return;
  }
  uint8_t colours[256 * 3];
  const uint16_t n = static_cast<uint16_t>(count * 3);
  if (!ReadPictureBlock(colours, n)) {  // a short colour map sets nothing
    ReportDamage("the picture's colour map ends early");
    return;
  }
  for (uint16_t i = 0; i < n; ++i) colours[i] = static_cast<uint8_t>(colours[i] >> 2);
  pc::Regs regs;
  regs.ax = 0x1012;
  regs.bx = static_cast<uint16_t>(first);
  regs.cx = static_cast<uint16_t>(count);
  regs.ptr = colours;
  pc::Int(0x10, regs);
}

int16_t DecodePictureRows(int16_t width, int16_t height, const PictureRowSink& row) {
  if (!FindChunk("BODY")) {
    ReportDamage("the picture has no BODY chunk");
    return 0;
  }
  width = std::clamp<int16_t>(width, 0, kRowBufferBytes);
  uint8_t bytes[kRowBufferBytes];
  for (int16_t y = 0; y < height; ++y) {
    if (!DecodeRow(bytes, width)) {
      ReportDamage("the picture ends early: " + std::to_string(y) + " of " +
                   std::to_string(height) + " rows drawn");
      return y;
    }
    row(y, std::span<const uint8_t>(bytes, static_cast<size_t>(width)));
  }
  return height < 0 ? int16_t{0} : height;
}

void DrawPictureBody(int16_t /*planes: always chunky rows*/, int16_t width, int16_t height,
                     int16_t colourOffset) {
  DrawRows(width, height, colourOffset);
}

void LoadBackPicture(const char* fileName) {
  LoadPictureFile(fileName);
  SetPictureCMap(MainState.BackPaletteBase, 100);
  const int16_t drawn = DrawRows(kScreenWidth, kBackPictureRows, MainState.BackPaletteBase);
  SetWriteMode1();
  // Rows the picture did not give (a missing or short file) have sky colour 0;
  // the playfield rows below its last row repeat that row.
  for (int16_t r = 0; r < kPlayfieldRows; ++r) {
    const int16_t y = std::min<int16_t>(r, kBackPictureRows - 1);
    SkyColours[r] = y < drawn ? GetPixel(0, y) : 0;
  }
}

void LoadPanelImages() {
  struct PanelImage {
    const char* file;
    uint16_t offset;
    int16_t width, height;
  };
  static constexpr PanelImage kImages[] = {
      {"p1.bbm", 0, 82, 11},
      {"p3.bbm", 924, 82, 11},
      {"p2.bbm", 1848, 84, 10},
      {"p4.bbm", 2772, 84, 10},
  };
  delete[] PanelImageBuffer;
  PanelImageBuffer = new uint8_t[3696];
  for (uint8_t& b : std::span(PanelImageBuffer, 3696)) b = MainState.PanelPaletteBase;
  for (const PanelImage& image : kImages) {
    LoadPictureFile(image.file);
    const int16_t drawn = DrawRows(image.width, image.height, MainState.PanelPaletteBase);
    for (int16_t x = 0; x < image.width; ++x) {
      for (int16_t y = 0; y < drawn; ++y)
        PanelImageBuffer[image.offset + x * 11 + y] = GetPixel(x, y);
    }
  }
}
