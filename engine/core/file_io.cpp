/*
 * Gives the engine its file calls on top of the platform's pc::Dos* functions, turning any
 * negative platform result into the handle -1 or a count of 0. FileReadAll relies on FileSize both
 * for its reserve and to rewind the file first, then reads in 8 KB chunks until the limit or a
 * short read.
 */
#include "engine/core/file_io.h"

#include <algorithm>

#include "platform/dos.h"

namespace {

// Every call below treats -1 as no file.
int16_t Handle(int result) { return result < 0 ? int16_t{-1} : static_cast<int16_t>(result); }

}  // namespace

// Access mode 0 opens for reading only.
int16_t FileOpen(const char* fileName) { return Handle(pc::DosOpen(fileName, 0)); }

int16_t FileCreate(const char* fileName) { return Handle(pc::DosCreate(fileName)); }

uint16_t FileRead(int16_t handle, void* buffer, uint16_t count) {
  if (handle < 0 || count == 0) return 0;
  const int32_t got = pc::DosRead(static_cast<uint16_t>(handle), buffer, count);
  return got < 0 ? uint16_t{0} : static_cast<uint16_t>(got);
}

uint16_t FileWrite(int16_t handle, const void* data, uint16_t count) {
  if (handle < 0 || count == 0) return 0;
  const int32_t put = pc::DosWrite(static_cast<uint16_t>(handle), data, count);
  return put < 0 ? uint16_t{0} : static_cast<uint16_t>(put);
}

std::vector<uint8_t> FileReadAll(int16_t handle, uint32_t limit) {
  std::vector<uint8_t> bytes;
  // FileSize seeks to the end and back to offset 0, so the reading below always starts at byte 0
  // whatever the earlier position was.
  bytes.reserve(std::min(FileSize(handle), limit));  // and back to the start
  uint8_t chunk[8192];
  while (bytes.size() < limit) {
    const uint16_t want =
        static_cast<uint16_t>(std::min<size_t>(limit - bytes.size(), sizeof chunk));
    const uint16_t got = FileRead(handle, chunk, want);
    bytes.insert(bytes.end(), chunk, chunk + got);
    // A short read means the end of the file or an error. For example, with limit 20000 and a
    // 10000-byte file, the first read gets 8192, the second asks for 8192, gets 1808 and stops.
    if (got < want) break;
  }
  return bytes;
}

uint32_t FileSize(int16_t handle) {
  if (handle < 0) return 0;
  // Origin 2 with offset 0 yields the end position, which is the size; origin 0 then rewinds.
  const int64_t size = pc::DosSeek(static_cast<uint16_t>(handle), 2, 0);
  pc::DosSeek(static_cast<uint16_t>(handle), 0, 0);
  return size < 0 ? 0 : static_cast<uint32_t>(size);
}

void FileClose(int16_t handle) {
  if (handle >= 0) pc::DosClose(static_cast<uint16_t>(handle));
}

void ReadTimeOfDay(uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  const pc::DosTime t = pc::DosGetTime();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

void ExitProgram(uint8_t code) { pc::DosExit(code); }
