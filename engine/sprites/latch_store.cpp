/*
 * Places the latch blocks of all registered sprite sets and loads the sprite data file into video
 * memory. AllocateLatchStore walks the sets and frames in id order twice. The first walk calls
 * each setter with the cursor to learn latchBytes, and the second calls it again with the placed
 * address, so both walks visit frames in the same order. LoadSprites reads the whole file, and
 * ReadSpriteFile splits it into the panel records and the overflow area's four plane images. Each
 * part is then written plane by plane through the sequencer's map mask.
 */
#include "engine/sprites/latch_store.h"

#include <algorithm>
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
    // k follows the same set and frame order as the collection walk, and placement.address keeps
    // that order.
    for (int16_t f = 0; f < set.frameCount; ++f) set.setterTable[f](placement.address[k++]);
  }
  next = placement.cursor;
}

namespace {

// The panel's records, one for each byte of its rows; the overflow area's
// bounds; four images of at most 64 KB.
constexpr size_t kPanelRecordBytes = size_t{kPanelAreaBytes} * 4;
// The read limit passed to FileReadAll: the panel records, the 4-byte header and four images of up
// to 65535 bytes each.
constexpr uint32_t kMaxSpriteFileBytes = kPanelRecordBytes + 4 + 4 * 0xFFFF;

void SetWritePlane(int plane) {
  // Sequencer index 2 is the map mask, and the high byte enables only the chosen plane: plane 2
  // gives 0402h.
  pc::OutW(kSeqPort, static_cast<uint16_t>((1 << (plane + 8)) | 0x02));
}

}  // namespace

SpriteFileContents ReadSpriteFile(std::span<const uint8_t> bytes) {
  SpriteFileContents sprites;
  // A short file still yields only whole 4-byte records: 10 bytes give 2 records.
  const size_t records = std::min<size_t>(bytes.size() / 4, kPanelAreaBytes);
  sprites.panel = bytes.first(records * 4);
  if (bytes.size() < kPanelRecordBytes + 4) return sprites;
  const uint8_t* header = &bytes[kPanelRecordBytes];
  sprites.start = static_cast<uint16_t>(header[0] | (header[1] << 8));
  const uint16_t end = static_cast<uint16_t>(header[2] | (header[3] << 8));
  // Computed in int, so an end of 0xFFFF does not wrap. An end just below start, such as start
  // 0x9000 with end 0x8FFF, means an empty overflow area.
  if (end + 1 <= sprites.start) {  // nothing in the overflow area
    sprites.whole = true;
    return sprites;
  }
  // Example: start 0x9000 and end 0x90FF give 256 bytes per plane image.
  const uint16_t count = static_cast<uint16_t>(end - sprites.start + 1);
  std::span<const uint8_t> rest = bytes.subspan(kPanelRecordBytes + 4);
  for (int p = 0; p < 4; ++p) {
    // A plane shorter than count stops the split, and the planes already taken are still written.
    if (rest.size() < count) return sprites;
    sprites.planes.push_back(rest.first(count));
    rest = rest.subspan(count);
  }
  sprites.whole = true;
  return sprites;
}

// A missing or short file is reported on stderr; what was read stays, the
// rest of the latch store keeps what it held.
void LoadSprites(const char* fileName) {
  // Write mode 0, so each byte written goes straight to the planes that the map mask enables.
  pc::OutW(kGcPort, kGcWriteMode0);
  const int16_t handle = FileOpen(fileName);
  if (handle < 0) {
    std::fprintf(stderr, "%s: cannot open the sprite data file\n", fileName);
    return;
  }
  const std::vector<uint8_t> bytes = FileReadAll(handle, kMaxSpriteFileBytes);
  FileClose(handle);
  const SpriteFileContents sprites = ReadSpriteFile(bytes);
  for (size_t k = 0; k < sprites.panel.size() / 4; ++k) {
    for (int p = 0; p < 4; ++p) {
      SetWritePlane(p);
      pc::VideoWrite(static_cast<uint16_t>(k), sprites.panel[4 * k + size_t(p)]);
    }
  }
  for (size_t p = 0; p < sprites.planes.size(); ++p) {
    SetWritePlane(static_cast<int>(p));
    const std::span<const uint8_t> image = sprites.planes[p];
    for (size_t i = 0; i < image.size(); ++i)
      pc::VideoWrite(static_cast<uint16_t>(sprites.start + i), image[i]);
  }
  if (!sprites.whole) std::fprintf(stderr, "%s: file too short\n", fileName);
}
