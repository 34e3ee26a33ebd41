#include "picshow/readpcx.h"

#include <cstring>
#include <new>
#include <vector>

#include "platform/pc.h"

namespace {

// A file opened through DOS for reading and updating ("r+b"), so a
// read-only picture does not open, as with the C library of the original.
class PcxFile {
 public:
  explicit PcxFile(const char* name) {
    pc::Regs r;
    r.ax = 0x3D02;
    r.ptr = const_cast<char*>(name);
    pc::Int(0x21, r);
    if (!r.carry) handle_ = static_cast<int>(r.ax);
  }
  ~PcxFile() {
    if (handle_ < 0) return;
    pc::Regs r;
    r.ax = 0x3E00;
    r.bx = static_cast<uint16_t>(handle_);
    pc::Int(0x21, r);
  }
  PcxFile(const PcxFile&) = delete;
  PcxFile& operator=(const PcxFile&) = delete;

  bool is_open() const { return handle_ >= 0; }

  // Bytes actually read; GetByte's buffered bytes come first.
  size_t Read(void* buffer, size_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count && pos_ < len_) out[done++] = buffer_[pos_++];
    return done + ReadFile(out + done, count - done);
  }

  // The next byte, or -1 at the end of the file.
  int GetByte() {
    if (pos_ == len_) {
      len_ = ReadFile(buffer_, sizeof buffer_);
      pos_ = 0;
      if (len_ == 0) return -1;
    }
    return buffer_[pos_++];
  }

 private:
  size_t ReadFile(void* buffer, size_t count) {
    if (count == 0) return 0;
    pc::Regs r;
    r.ax = 0x3F00;
    r.bx = static_cast<uint16_t>(handle_);
    r.cx = static_cast<uint16_t>(count);
    r.ptr = buffer;
    pc::Int(0x21, r);
    return r.carry ? 0 : r.ax;
  }

 public:
  // Moves to `offset` from the origin (0 start, 2 end); returns the new
  // position, or -1.
  int64_t Seek(int32_t offset, uint8_t origin) {
    pos_ = len_ = 0;
    pc::Regs r;
    r.ax = static_cast<uint16_t>(0x4200 | origin);
    r.bx = static_cast<uint16_t>(handle_);
    r.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
    r.dx = static_cast<uint16_t>(offset);
    pc::Int(0x21, r);
    if (r.carry) return -1;
    return (int64_t{r.dx} << 16) | r.ax;
  }

 private:
  int handle_ = -1;
  uint8_t buffer_[512];
  size_t pos_ = 0;
  size_t len_ = 0;
};

constexpr long kPaletteBytes = 769;  // the marker byte 12 and 256 RGB triples

}  // namespace

int16_t ReadPCXInfo(const char* fname, pcxHead* pcxHdr, kit::palData* RGBColors) {
  PcxFile file(fname);
  if (!file.is_open()) return 0;
  if (file.Read(pcxHdr, sizeof(pcxHead)) != sizeof(pcxHead)) return 0;
  if (pcxHdr->pcxManf != 10 || pcxHdr->pcxEncode != 1) return 0;
  for (int i = 0; i < 16; ++i) {
    RGBColors[i].palRed = static_cast<uint16_t>(pcxHdr->pcxColor[3 * i] * 256);
    RGBColors[i].palGreen = static_cast<uint16_t>(pcxHdr->pcxColor[3 * i + 1] * 256);
    RGBColors[i].palBlue = static_cast<uint16_t>(pcxHdr->pcxColor[3 * i + 2] * 256);
  }
  // The 256-colour palette is the file's last 769 bytes; a file too short
  // to hold one after its header has none.
  const int64_t size = file.Seek(0, 2);
  if (size < static_cast<int64_t>(sizeof(pcxHead)) + kPaletteBytes) return 1;
  file.Seek(static_cast<int32_t>(size - kPaletteBytes), 0);
  uint8_t palette[kPaletteBytes];
  if (file.Read(palette, sizeof palette) != sizeof palette || palette[0] != 12) return 1;
  const uint8_t* rgb = palette + 1;
  for (int i = 0; i < 256; ++i) {
    RGBColors[i].palRed = static_cast<uint16_t>(rgb[3 * i] * 256);
    RGBColors[i].palGreen = static_cast<uint16_t>(rgb[3 * i + 1] * 256);
    RGBColors[i].palBlue = static_cast<uint16_t>(rgb[3 * i + 2] * 256);
  }
  return 1;
}

int16_t ReadPCX(const char* fname, const kit::rect* destR) {
  kit::grafPort* currPort = nullptr;
  kit::GetPort(&currPort);
  kit::grafMap* currBitmap = currPort->portMap;

  PcxFile file(fname);
  if (!file.is_open()) return 0;
  pcxHead pcxInfo{};
  if (file.Read(&pcxInfo, sizeof pcxInfo) != sizeof pcxInfo) return 0;
  if (static_cast<uint8_t>(currBitmap->pixBits) != pcxInfo.pcxBits ||
      static_cast<uint8_t>(currBitmap->pixPlanes) != pcxInfo.pcxPlanes) {
    return 0;
  }

  const uint16_t lineCnt = static_cast<uint16_t>(pcxInfo.pcxPlanes * pcxInfo.pcxRowBytes);
  std::vector<uint8_t> unpk;
  try {
    unpk.assign(size_t{lineCnt} + sizeof(kit::imageHeader), 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  auto* header = reinterpret_cast<kit::imageHeader*>(unpk.data());
  header->imWidth = static_cast<int16_t>(pcxInfo.pcxWndo.Xmax - pcxInfo.pcxWndo.Xmin + 1);
  header->imHeight = 1;
  header->imAlign = 0;
  header->imRowBytes = static_cast<int16_t>(pcxInfo.pcxRowBytes);
  header->imBits = pcxInfo.pcxBits;
  header->imPlanes = pcxInfo.pcxPlanes;

  kit::rect workR{};
  kit::DupRect(destR != nullptr ? destR : &currPort->portRect, &workR);
  if (currPort->portFlags & 2)
    kit::Vir2GblRect(&workR);
  else
    kit::Lcl2GblRect(&workR);

  kit::grafPort pcxPort{};
  kit::InitPort(&pcxPort);
  kit::PortBitmap(currBitmap);
  kit::PortSize(static_cast<int16_t>(currBitmap->pixWidth),
                static_cast<int16_t>(currBitmap->pixHeight));
  kit::ClipRect(&pcxPort.portRect);

  kit::rect R{};
  R.Xmin = workR.Xmin;
  R.Xmax = static_cast<int16_t>(workR.Xmin + header->imWidth);
  // A picture whose bottom edge lies above its top edge has no rows.
  const int rows = pcxInfo.pcxWndo.Ymax - pcxInfo.pcxWndo.Ymin + 1;
  uint8_t* line = unpk.data() + sizeof(kit::imageHeader);
  bool ended = false;
  for (int y = 0; y < rows && !ended; ++y) {
    uint16_t decoded = 0;
    while (decoded < lineCnt) {
      int b = file.GetByte();
      if (b < 0) {
        ended = true;  // the file ends early: draw nothing more
        break;
      }
      if (b >= 0xC0) {
        const int count = b & 0x3F;
        const int v = file.GetByte();
        if (v < 0) {
          ended = true;
          break;
        }
        // A run that reaches past the end of the line is cut there.
        const int stored = std::min<int>(count, lineCnt - decoded);
        std::memset(line + decoded, v, static_cast<size_t>(stored));
        decoded = static_cast<uint16_t>(decoded + stored);
      } else {
        line[decoded++] = static_cast<uint8_t>(b);
      }
    }
    if (ended) break;
    R.Ymin = static_cast<int16_t>(workR.Ymin + y);
    R.Ymax = static_cast<int16_t>(R.Ymin + 1);
    kit::WriteImage(&R, header);
  }
  kit::SetPort(currPort);
  return 1;
}
