// The VGA's registers and the CPU's access to video memory.
#include "platform/vga.h"

#include <cstdio>

#include "platform/int16.h"
#include "platform/machine.h"

namespace pc {

namespace {

// Registers of each block that exist (indices past these read FFh and ignore writes).
constexpr uint8_t kSeqCount = 5;
constexpr uint8_t kGcCount = 9;
constexpr uint8_t kCrtcCount = 25;
constexpr uint8_t kAttrCount = 21;

// Register `index` of a block of which the first `count` exist; FFh past
// them. The index is shared state, which another program may change at any
// moment: the caller reads it once, and it is bounded here.
uint8_t Indexed(const uint8_t* block, uint8_t count, uint8_t index) {
  return index < count ? block[index] : 0xFF;
}

// Six DAC bits widened to eight, so that 63 becomes 255.
constexpr uint32_t Widen(uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); }

}  // namespace

Vga::Vga(Machine& machine, SharedState& state)
    : machine_(machine), state_(state), regs_(state.vga) {
  machine.MapPorts(0x3C0, 0x3DF, this);
  timer_ = std::make_unique<Timer>(machine.events(), [this](Ticks when) { OnTimer(when); });
  // The first line starts at the first poll point, once the machine is complete.
  base_tick_ = machine.now();
  next_edge_ = base_tick_;
  ReloadState();
  latched_start_ = MakeWord(regs_.crtc[0x0D], regs_.crtc[0x0C]);
  latched_pan_ = (regs_.attr[0x13] & 7) >> 1;
  // Until the first frame is scanned the host sees a black picture.
  PrepareFrame();
  frame_ = Frame{frame_width_, frame_height_, frame_repeat_, pictures_[back_].data()};
  back_ ^= 1;
}

Vga::~Vga() = default;

void Vga::ReloadState() {
  DecodeModes();
  for (int i = 0; i < 256; ++i) UpdateColour(i);
  copy_stale_ = true;
  if (line_ < 0) SetTiming(DecodeTiming(regs_));
  MarkTimingDirty();
}

void Vga::DecodeModes() {
  const uint8_t memory_mode = regs_.seq[4];
  if (memory_mode & 0x08)
    cpu_map_ = CpuMap::kChain4;
  else if (memory_mode & 0x04)
    cpu_map_ = CpuMap::kPlanar;
  else
    cpu_map_ = CpuMap::kOddEven;
  map_mask_ = regs_.seq[2] & 0x0F;
  const uint8_t write_mode = regs_.gc[5] & 3;
  write_mode1_ = write_mode == 1;
  // Write mode 1 ignores set/reset, rotation and the bit mask.
  unusual_write_ =
      write_mode >= 2 ||
      (write_mode == 0 && ((regs_.gc[1] & 0x0F) != 0 || regs_.gc[3] != 0 || regs_.gc[8] != 0xFF));
  unusual_read_ = (regs_.gc[5] & 0x08) != 0;
}

void Vga::UpdateColour(int entry) {
  const uint8_t* c = regs_.dac[entry];
  colours_[entry] = (Widen(c[0]) << 16) | (Widen(c[1]) << 8) | Widen(c[2]);
}

// Only the graphics controller's default data path is built: the first use of
// another setting is reported (in debug builds) and the default is used.
void Vga::WarnUnusualWrite() {
  warned_write_ = true;
#ifndef NDEBUG
  std::fprintf(stderr,
               "vga: write with unsupported graphics settings (mode %02Xh, enable set/reset %02Xh, "
               "rotate %02Xh, bit mask %02Xh); using write mode %d defaults\n",
               regs_.gc[5], regs_.gc[1], regs_.gc[3], regs_.gc[8], write_mode1_ ? 1 : 0);
#endif
}

void Vga::WarnUnusualRead() {
  warned_read_ = true;
#ifndef NDEBUG
  std::fprintf(stderr, "vga: read mode 1 is not supported; reading as read mode 0\n");
#endif
}

uint8_t Vga::Read(uint16_t offset) {
  if (unusual_read_ && !warned_read_) WarnUnusualRead();
  uint16_t address = offset;
  int plane;
  switch (cpu_map_) {
    case CpuMap::kChain4:
      address = static_cast<uint16_t>(offset & ~3u);
      plane = offset & 3;
      break;
    case CpuMap::kOddEven:
      address = static_cast<uint16_t>(offset & ~1u);
      plane = (regs_.gc[4] & 2) | (offset & 1);
      break;
    default:
      plane = regs_.gc[4] & 3;
      break;
  }
  uint8_t* latch = regs_.latch;
  latch[0] = state_.planes[0][address];
  latch[1] = state_.planes[1][address];
  latch[2] = state_.planes[2][address];
  latch[3] = state_.planes[3][address];
  return latch[plane];
}

void Vga::Write(uint16_t offset, uint8_t value) {
  CatchUp(machine_.now());
  if (unusual_write_ && !warned_write_) WarnUnusualWrite();
  uint16_t address = offset;
  unsigned mask = map_mask_;
  switch (cpu_map_) {
    case CpuMap::kChain4:
      address = static_cast<uint16_t>(offset & ~3u);
      mask &= 1u << (offset & 3);
      break;
    case CpuMap::kOddEven:
      address = static_cast<uint16_t>(offset & ~1u);
      mask &= (offset & 1) ? 0x0Au : 0x05u;
      break;
    default:
      break;
  }
  // A write into the row just scanned keeps that row from being copied to
  // its second scan.
  if (static_cast<uint16_t>(address - copy_first_) < copy_span_) copy_stale_ = true;
  auto& planes = state_.planes;
  if (write_mode1_) {
    const uint8_t* latch = regs_.latch;
    if (mask & 1) planes[0][address] = latch[0];
    if (mask & 2) planes[1][address] = latch[1];
    if (mask & 4) planes[2][address] = latch[2];
    if (mask & 8) planes[3][address] = latch[3];
  } else {
    if (mask & 1) planes[0][address] = value;
    if (mask & 2) planes[1][address] = value;
    if (mask & 4) planes[2][address] = value;
    if (mask & 8) planes[3][address] = value;
  }
}

uint8_t Vga::InputStatus1() {
  regs_.attr_flip_flop = 0;
  uint8_t v = 0;
  if (outside_display_) v |= 0x01;
  if (in_retrace_) v |= 0x08;
  return v;
}

void Vga::WriteAttribute(uint8_t value) {
  if (regs_.attr_flip_flop == 0) {
    regs_.attr_index = value & 0x3F;
  } else {
    const uint8_t index = regs_.attr_index & 0x1F;
    if (index < kAttrCount) regs_.attr[index] = value;
  }
  regs_.attr_flip_flop ^= 1;
}

void Vga::WriteCrtc(uint8_t value) {
  const uint8_t index = regs_.crtc_index;
  if (index >= kCrtcCount) return;
  if (index <= 7 && (regs_.crtc[0x11] & 0x80)) {
    // Registers 0..7 are write-protected, all but the line compare bit of 07h.
    if (index == 7) regs_.crtc[7] = static_cast<uint8_t>((regs_.crtc[7] & ~0x10) | (value & 0x10));
    return;
  }
  regs_.crtc[index] = value;
  copy_stale_ = true;
  MarkTimingDirty();
}

// The component counter is read once and bounded: the shared state may hold
// any byte there, and each byte must reach only its own entry.
void Vga::WriteDacData(uint8_t value) {
  const uint8_t entry = regs_.dac_write_index;
  const uint8_t component = regs_.dac_component % 3;
  regs_.dac[entry][component] = value & 0x3F;
  UpdateColour(entry);
  copy_stale_ = true;
  StepDac(component, regs_.dac_write_index);
}

uint8_t Vga::ReadDacData() {
  const uint8_t component = regs_.dac_component % 3;
  const uint8_t v = regs_.dac[regs_.dac_read_index][component];
  StepDac(component, regs_.dac_read_index);
  return v;
}

void Vga::StepDac(uint8_t component, uint8_t& index) {
  regs_.dac_component = component < 2 ? static_cast<uint8_t>(component + 1) : 0;
  if (component == 2) ++index;
}

uint8_t Vga::In(uint16_t port) {
  if (port == 0x3DA) CatchUp(machine_.now());
  switch (port) {
    case 0x3C0:
      return regs_.attr_index;
    case 0x3C1:
      return Indexed(regs_.attr, kAttrCount, regs_.attr_index & 0x1F);
    case 0x3C2:  // input status 0: no switch sense, no retrace interrupt
      return 0x00;
    case 0x3C4:
      return regs_.seq_index;
    case 0x3C5:
      return Indexed(regs_.seq, kSeqCount, regs_.seq_index);
    case 0x3C6:
      return regs_.pel_mask;
    case 0x3C7:
      return regs_.dac_state;
    case 0x3C8:
      return regs_.dac_write_index;
    case 0x3C9:
      return ReadDacData();
    case 0x3CA:
      return regs_.feature_control;
    case 0x3CC:
      return regs_.misc_output;
    case 0x3CE:
      return regs_.gc_index;
    case 0x3CF:
      return Indexed(regs_.gc, kGcCount, regs_.gc_index);
    case 0x3D4:
      return regs_.crtc_index;
    case 0x3D5:
      return Indexed(regs_.crtc, kCrtcCount, regs_.crtc_index);
    case 0x3DA:
      return InputStatus1();
    default:
      return 0xFF;
  }
}

void Vga::Out(uint16_t port, uint8_t value) {
  // Lines the beam has begun show the registers as they were.
  CatchUp(machine_.now());
  switch (port) {
    case 0x3C0:
      WriteAttribute(value);
      copy_stale_ = true;
      break;
    case 0x3C2:
      regs_.misc_output = value;
      MarkTimingDirty();
      break;
    case 0x3C4:
      regs_.seq_index = value;
      break;
    case 0x3C5: {
      const uint8_t index = regs_.seq_index;
      if (index >= kSeqCount) break;
      regs_.seq[index] = value;
      if (index == 1) {
        copy_stale_ = true;
        MarkTimingDirty();
      }
      if (index == 2)
        map_mask_ = value & 0x0F;  // the one that changes all the time
      else
        DecodeModes();
      break;
    }
    case 0x3C6:
      regs_.pel_mask = value;
      copy_stale_ = true;
      break;
    case 0x3C7:
      regs_.dac_read_index = value;
      regs_.dac_component = 0;
      regs_.dac_state = 3;
      break;
    case 0x3C8:
      regs_.dac_write_index = value;
      regs_.dac_component = 0;
      regs_.dac_state = 0;
      break;
    case 0x3C9:
      WriteDacData(value);
      break;
    case 0x3CE:
      regs_.gc_index = value;
      break;
    case 0x3CF: {
      const uint8_t index = regs_.gc_index;
      if (index >= kGcCount) break;
      regs_.gc[index] = value;
      DecodeModes();
      break;
    }
    case 0x3D4:
      regs_.crtc_index = value;
      break;
    case 0x3D5:
      WriteCrtc(value);
      break;
    case 0x3DA:
      regs_.feature_control = value;
      break;
    default:
      break;
  }
}

}  // namespace pc
