/*
 * Saves a box's screen area pixel by pixel into a per-box memory copy and a scratch file, and
 * paints a vertical colour gradient over it. The area is later restored from the file, or from
 * memory when the file fails. AreaOf derives the clipped rectangle from BoxGeometry and `extra`,
 * so Save and Restore only match when both see the same geometry and extra. BoxSave is shared
 * state across calls, indexed by box - 1.
 */
#include "engine/dialogue/box_background.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/text_box.h"
#include "platform/pc.h"

namespace {

constexpr int kBoxNumbers = 3;
constexpr const char* kScratchFileNames[kBoxNumbers] = {"backsave.t01", "backsave.t02",
                                                        "backsave.t03"};
constexpr uint8_t kGradientFirst = 32;
constexpr int kGradientColours = 32;

// The box's rows top + 1 .. top + height + extra and columns left ..
// left + width - 1, cut to video memory.
struct Area {
  int firstRow, rows;
  int firstColumn, columns;
};

// For example, Top 50, Height 50 and extra 0 give rows 51..100. Left -3 with Width 10 is cut to
// columns 0..6, so 7 columns.
Area AreaOf(int16_t extra) {
  const BoxGeometryFields& b = BoxGeometry;
  const int top = b.Top + 1;
  const int bottom = std::min(top + b.Height + extra, kVideoRows);
  const int left = std::max<int>(b.Left, 0);
  const int right = std::min(b.Left + b.Width, kVideoColumns);
  Area a;
  a.firstRow = std::max(top, 0);
  a.rows = std::max(bottom - a.firstRow, 0);
  a.firstColumn = left;
  a.columns = std::max(right - left, 0);
  return a;
}

// The byte offset within a plane; the areas' columns are never negative.
uint16_t Offset(int x, int y) { return static_cast<uint16_t>(y * kRowBytes + x / 4); }

struct SavedArea {
  std::vector<uint8_t> pixels;
  // The scratch file holds the area (else only the memory copy does).
  bool fileWritten = false;
};

struct BoxSaveState {
  std::array<SavedArea, kBoxNumbers> Saved;
  bool FailureReported = false;
};
BoxSaveState BoxSave;

bool ValidBox(uint8_t box) { return box >= 1 && box <= kBoxNumbers; }

// Reports only the first failure until ResetBoxBackgrounds clears the flag.
void ReportScratchFailure(uint8_t box) {
  if (BoxSave.FailureReported) return;
  BoxSave.FailureReported = true;
  std::fprintf(stderr,
               "%s: cannot be written or read back; the screen under the box is kept in memory\n",
               kScratchFileNames[box - 1]);
}

// Writes one row of `columns` bytes at a time and stops at the first short write. An area with no
// columns writes nothing and succeeds whenever the file was created.
bool WriteScratchFile(uint8_t box, const Area& a, const std::vector<uint8_t>& pixels) {
  const int16_t handle = FileCreate(kScratchFileNames[box - 1]);
  bool ok = handle >= 0;
  for (int r = 0; ok && r < a.rows && a.columns > 0; ++r) {
    const uint16_t count = static_cast<uint16_t>(a.columns);
    ok = FileWrite(handle, &pixels[size_t(r) * a.columns], count) == count;
  }
  FileClose(handle);
  return ok;
}

// The buffer is sized and zeroed before reading; on a failed read the caller discards it.
bool ReadScratchFile(uint8_t box, const Area& a, std::vector<uint8_t>& pixels) {
  const int16_t handle = FileOpen(kScratchFileNames[box - 1]);
  bool ok = handle >= 0;
  pixels.assign(size_t(a.rows) * a.columns, 0);
  for (int r = 0; ok && r < a.rows && a.columns > 0; ++r) {
    const uint16_t count = static_cast<uint16_t>(a.columns);
    ok = FileRead(handle, &pixels[size_t(r) * a.columns], count) == count;
  }
  FileClose(handle);
  return ok;
}

// Colour 32 in the box's first row, rising toward 63 in its last, column by
// column under one map mask each. Computed in full width, so every box of
// any height gets the same shading.
void PaintGradient(int16_t extra, const Area& a) {
  const BoxGeometryFields& b = BoxGeometry;
  const int n = b.Height + extra;
  if (n <= 0) return;
  for (int x = a.firstColumn; x < a.firstColumn + a.columns; ++x) {
    SetWritePlane(static_cast<uint8_t>(x % 4));
    for (int y = a.firstRow; y < a.firstRow + a.rows; ++y) {
      // k counts from the unclipped top, so a clipped box keeps its shading.
      const int k = y - (b.Top + 1);
      pc::VideoWrite(Offset(x, y), static_cast<uint8_t>(kGradientFirst + kGradientColours * k / n));
    }
  }
}

}  // namespace

// The memory copy is always kept, so the restore does not depend on the file.
void SaveBoxBackground(int16_t extra, uint8_t box) {
  if (!ValidBox(box)) return;
  const Area a = AreaOf(extra);
  SavedArea& saved = BoxSave.Saved[box - 1];
  saved.pixels.assign(size_t(a.rows) * a.columns, 0);
  for (int r = 0; r < a.rows; ++r) {
    for (int c = 0; c < a.columns; ++c) {
      saved.pixels[size_t(r) * a.columns + c] =
          GetPixel(static_cast<int16_t>(a.firstColumn + c), static_cast<int16_t>(a.firstRow + r));
    }
  }
  saved.fileWritten = WriteScratchFile(box, a, saved.pixels);
  if (!saved.fileWritten) ReportScratchFailure(box);
  // Write mode 1 would store the latches instead of the gradient bytes.
  SetWriteMode0();
  PaintGradient(extra, a);
}

void RestoreBoxBackground(int16_t extra, uint8_t box) {
  if (!ValidBox(box)) return;
  const Area a = AreaOf(extra);
  SavedArea& saved = BoxSave.Saved[box - 1];
  std::vector<uint8_t> pixels;
  // A failed save was already reported at save time, so only a failed read-back is reported here.
  if (!saved.fileWritten || !ReadScratchFile(box, a, pixels)) {
    if (saved.fileWritten) ReportScratchFailure(box);
    pixels = saved.pixels;
  }
  // If the geometry changed since the save, or the box was never saved, the sizes differ and
  // nothing is drawn.
  if (pixels.size() != size_t(a.rows) * a.columns) return;
  SetWriteMode0();
  for (int r = 0; r < a.rows; ++r) {
    for (int c = 0; c < a.columns; ++c) {
      PutPixel(static_cast<int16_t>(a.firstColumn + c), static_cast<int16_t>(a.firstRow + r),
               pixels[size_t(r) * a.columns + c]);
    }
  }
}

void ResetBoxBackgrounds() { BoxSave = BoxSaveState{}; }
