#include "engine/sprites/latch_store.h"

#include <cstdio>

#include "engine/core/file_io.h"
#include "engine/core/ports.h"
#include "platform/pc.h"

void CollectLatchRequests(const SpriteSetDescriptor& set, uint16_t cursor,
                          std::vector<uint16_t>& latchBytes) {
  for (int16_t f = 0; f < set.frameCount; ++f) {
    const FrameRecord& record = set.setterTable[f](cursor);
    latchBytes.push_back(static_cast<uint16_t>(record.latchBytes));
  }
}

void AllocateLatchStore(uint16_t& next) {
  std::vector<uint16_t> latchBytes;
  for (uint16_t s = 1; s <= SpriteSetCount; ++s) {
    CollectLatchRequests(*SpriteSetTable[s], next, latchBytes);
  }
  const LatchPlacement placement = PlaceLatchRequests(latchBytes, next);
  size_t k = 0;
  for (uint16_t s = 1; s <= SpriteSetCount; ++s) {
    const SpriteSetDescriptor& set = *SpriteSetTable[s];
    for (int16_t f = 0; f < set.frameCount; ++f) set.setterTable[f](placement.address[k++]);
  }
  next = placement.cursor;
}

namespace {

constexpr int kPanelRecords = 5184;

// DOS file access through INT 21h.
// The sprite data file, closed when the load ends however it ends.
struct SpriteFile {
  int16_t handle;
  explicit SpriteFile(const char* name) : handle(FileOpen(name)) {}
  ~SpriteFile() { FileClose(handle); }
  SpriteFile(const SpriteFile&) = delete;
  SpriteFile& operator=(const SpriteFile&) = delete;
  bool open() const { return handle >= 0; }
  bool Read(void* buffer, uint16_t count) { return FileRead(handle, buffer, count) == count; }
};

void SetWritePlane(int plane) {
  pc::OutW(kSeqPort, static_cast<uint16_t>((1 << (plane + 8)) | 0x02));
}

}  // namespace

// A missing or short file is reported on stderr; what was read stays, the
// rest of the latch store keeps what it held.
void LoadSprites(const char* fileName) {
  pc::OutW(kGcPort, 0x4005);  // write mode 0
  SpriteFile file(fileName);
  if (!file.open()) {
    std::fprintf(stderr, "%s: cannot open the sprite data file\n", fileName);
    return;
  }
  for (int k = 0; k < kPanelRecords; ++k) {
    uint8_t bytes[4];
    if (!file.Read(bytes, 4)) {
      std::fprintf(stderr, "%s: file too short\n", fileName);
      return;
    }
    for (int p = 0; p < 4; ++p) {
      SetWritePlane(p);
      pc::VideoWrite(static_cast<uint16_t>(k), bytes[p]);
    }
  }
  uint8_t header[4];
  if (!file.Read(header, 4)) {
    std::fprintf(stderr, "%s: file too short\n", fileName);
    return;
  }
  const uint16_t start = static_cast<uint16_t>(header[0] | (header[1] << 8));
  const uint16_t end = static_cast<uint16_t>(header[2] | (header[3] << 8));
  if (end + 1 <= start) return;  // nothing in the overflow area
  const uint16_t count = static_cast<uint16_t>(end - start + 1);
  std::vector<uint8_t> plane(count);
  for (int p = 0; p < 4; ++p) {
    if (!file.Read(plane.data(), count)) {
      std::fprintf(stderr, "%s: file too short\n", fileName);
      return;
    }
    SetWritePlane(p);
    for (uint16_t i = 0; i < count; ++i) {
      pc::VideoWrite(static_cast<uint16_t>(start + i), plane[i]);
    }
  }
}
