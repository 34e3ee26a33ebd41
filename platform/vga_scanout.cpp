// The VGA's beam: timing from the registers, input status 1, and the
// picture, rendered line by line as the beam reaches each line.
#include <algorithm>

#include "platform/int16.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace pc {

namespace {

constexpr uint32_t kDotClock25 = 25175000;
constexpr uint32_t kDotClock28 = 28322000;

constexpr int Bit(uint8_t v, int n) { return (v >> n) & 1; }

// How the CRTC's address counter becomes a plane offset.
enum class AddressMode { kByte, kWord, kDoubleword };

// The plane address of address counter `counter`.
template <AddressMode kMode>
uint16_t AddressOf(uint32_t counter, int wrap_bit) {
  if constexpr (kMode == AddressMode::kByte) {
    return static_cast<uint16_t>(counter);
  } else if constexpr (kMode == AddressMode::kWord) {
    return static_cast<uint16_t>((counter << 1) | ((counter >> wrap_bit) & 1));
  } else {
    return static_cast<uint16_t>(counter << 2);
  }
}

// One displayed line of the 256-colour modes: every character clock fetches
// the byte at one address from each of the four planes, four pixels.
template <AddressMode kMode>
void ScanPixels(const uint8_t (*planes)[65536], uint32_t counter, int pan, int width, int wrap_bit,
                const uint32_t* colours, uint8_t pel_mask, uint32_t* out) {
  int x = 0;
  // A panned line begins inside its first character.
  if (pan != 0) {
    const uint16_t address = AddressOf<kMode>(counter++, wrap_bit);
    for (int plane = pan; plane < 4 && x < width; ++plane)
      out[x++] = colours[planes[plane][address] & pel_mask];
  }
  for (; x + 4 <= width; x += 4) {
    const uint16_t address = AddressOf<kMode>(counter++, wrap_bit);
    out[x] = colours[planes[0][address] & pel_mask];
    out[x + 1] = colours[planes[1][address] & pel_mask];
    out[x + 2] = colours[planes[2][address] & pel_mask];
    out[x + 3] = colours[planes[3][address] & pel_mask];
  }
  if (x < width) {
    const uint16_t address = AddressOf<kMode>(counter, wrap_bit);
    for (int plane = 0; x < width; ++plane) out[x++] = colours[planes[plane][address] & pel_mask];
  }
}

}  // namespace

double VgaTiming::FrameTicks() const {
  return static_cast<double>(frame_dots()) * kPitHz / static_cast<double>(dot_hz);
}

VgaTiming Vga::DecodeTiming(const VgaRegisters& r) {
  VgaTiming t;
  t.dot_hz = ((r.misc_output >> 2) & 3) == 1 ? kDotClock28 : kDotClock25;
  t.dots_per_char = (r.seq[1] & 1) ? 8 : 9;
  t.total_chars = r.crtc[0x00] + 5;
  t.display_chars = r.crtc[0x01] + 1;
  const uint8_t overflow = r.crtc[0x07];
  const uint8_t max_scan = r.crtc[0x09];
  t.lines = (r.crtc[0x06] | Bit(overflow, 0) << 8 | Bit(overflow, 5) << 9) + 2;
  t.display_lines =
      std::min(t.lines, (r.crtc[0x12] | Bit(overflow, 1) << 8 | Bit(overflow, 6) << 9) + 1);
  // The retrace ends at the first line whose low four bits match register 11h's.
  const int retrace = r.crtc[0x10] | Bit(overflow, 2) << 8 | Bit(overflow, 7) << 9;
  int retrace_length = ((r.crtc[0x11] & 0x0F) - retrace) & 0x0F;
  if (retrace_length == 0) retrace_length = 16;
  t.retrace_start = std::min(retrace, t.lines);
  t.retrace_end = std::min(retrace + retrace_length, t.lines);
  // Blanking likewise ends at the first line whose low eight bits match 16h.
  t.blank_start = (r.crtc[0x15] | Bit(overflow, 3) << 8 | Bit(max_scan, 5) << 9) + 1;
  int blank_length = (r.crtc[0x16] - t.blank_start) & 0xFF;
  if (blank_length == 0) blank_length = 256;
  t.blank_end = t.blank_start + blank_length;
  return t;
}

Vga::DotTicks Vga::SplitDots(uint64_t dots) const {
  // 64 bits hold the product for days of one timing; past that, 128.
  constexpr uint64_t kNarrowDots = (UINT64_MAX >> 1) / kPitHz;
  if (dots <= kNarrowDots) {
    const uint64_t scaled = dots * kPitHz;
    return {scaled / timing_.dot_hz, scaled % timing_.dot_hz};
  }
  const unsigned __int128 scaled = static_cast<unsigned __int128>(dots) * kPitHz;
  return {static_cast<uint64_t>(scaled / timing_.dot_hz),
          static_cast<uint64_t>(scaled % timing_.dot_hz)};
}

void Vga::SetTiming(const VgaTiming& timing) {
  timing_ = timing;
  line_step_ = SplitDots(timing.line_dots());
  display_step_ = SplitDots(timing.display_dots());
}

void Vga::CatchUpFrom(Ticks now) {
  // The timer's edge is taken when the timer fires, in event order; an edge
  // being taken finishes before the beam moves on.
  if (stepping_) return;
  stepping_ = true;
  while (next_edge_ <= now && next_edge_ < timer_->when()) Step();
  stepping_ = false;
}

void Vga::Step() {
  if (at_display_end_) {
    at_display_end_ = false;
    outside_display_ = true;
    next_edge_ = TickOf(next_line_at_);
    return;
  }
  BeginLine(next_edge_);
}

void Vga::OnTimer(Ticks when) {
  stepping_ = true;
  while (next_edge_ <= when) Step();
  stepping_ = false;
  ArmTimer();
}

void Vga::ArmTimer() {
  Ticks at = kNever;
  if (timing_dirty_) {
    at = TickOf(next_line_at_);
  } else if (timing_.retrace_start < timing_.lines) {
    const int next = line_ + 1 >= timing_.lines ? 0 : line_ + 1;
    const int ahead = (timing_.retrace_start - next + timing_.lines) % timing_.lines;
    at = TickOf(AddDots(next_line_at_,
                        SplitDots(uint64_t{timing_.line_dots()} * static_cast<uint32_t>(ahead))));
  }
  if (at == kNever)
    timer_->Disarm();
  else
    timer_->ArmAt(at);
}

void Vga::MarkTimingDirty() {
  if (timing_dirty_) return;
  timing_dirty_ = true;
  ArmTimer();
}

int Vga::scan_line() {
  CatchUp(machine_.now());
  return line_ < 0 ? 0 : line_;
}

bool Vga::in_retrace() {
  CatchUp(machine_.now());
  return in_retrace_;
}

void Vga::BeginLine(Ticks when) {
  DotTicks line_at = next_line_at_;
  if (timing_dirty_) {
    timing_dirty_ = false;
    const VgaTiming t = DecodeTiming(regs_);
    if (!(t == timing_)) {
      // New timing: the beam goes on from this line start on the new clock.
      SetTiming(t);
      base_tick_ = when;
      line_at = DotTicks{};
    }
  }
  line_ = line_ + 1 >= timing_.lines ? 0 : line_ + 1;
  next_line_at_ = AddDots(line_at, line_step_);
  if (line_ == 0) BeginFrame();
  in_retrace_ = line_ >= timing_.retrace_start && line_ < timing_.retrace_end;
  outside_display_ = line_ >= timing_.display_lines;
  if (rendering_ && line_ < frame_height_) RenderLine(line_);
  if (!outside_display_ && timing_.display_chars < timing_.total_chars) {
    at_display_end_ = true;
    next_edge_ = TickOf(AddDots(line_at, display_step_));
  } else {
    next_edge_ = TickOf(next_line_at_);
  }
  if (line_ == timing_.retrace_start) BeginRetrace();
}

void Vga::PrepareFrame() {
  const uint8_t mode = regs_.attr[0x10];
  const bool colour256 = (mode & 0x41) == 0x41;
  frame_width_ = colour256 ? timing_.display_chars * 4 : 320;
  frame_height_ = timing_.display_lines;
  const uint8_t max_scan = regs_.crtc[0x09];
  const int scans_per_row = ((max_scan & 0x1F) + 1) << (max_scan >> 7);
  frame_repeat_ = colour256 && scans_per_row == 2 ? 2 : 1;
  std::vector<uint32_t>& picture = pictures_[back_];
  const size_t size = static_cast<size_t>(frame_width_) * static_cast<size_t>(frame_height_);
  if (picture.size() < size) picture.resize(size);
}

void Vga::BeginFrame() {
  rendering_ = machine_.NextFrameWanted();
  copy_line_ = -2;
  if (!rendering_) return;
  PrepareFrame();
  row_address_ = latched_start_;
  row_scan_ = 0;
  second_scan_ = false;
  below_split_ = false;
}

void Vga::BeginRetrace() {
  // The start address and the panning take effect here, for the next frame.
  latched_start_ = MakeWord(regs_.crtc[0x0D], regs_.crtc[0x0C]);
  latched_pan_ = (regs_.attr[0x13] & 7) >> 1;
  if (rendering_) {
    frame_ = Frame{frame_width_, frame_height_, frame_repeat_, pictures_[back_].data()};
    back_ ^= 1;
    rendering_ = false;
  }
  machine_.OnRetrace(frame_);
}

void Vga::RenderLine(int line) {
  uint32_t* out = pictures_[back_].data() + static_cast<size_t>(line) * frame_width_;
  const uint8_t mode = regs_.attr[0x10];
  const bool shown = (regs_.seq[1] & 0x20) == 0 && (regs_.attr_index & 0x20) != 0;
  if (!shown || (mode & 0x41) != 0x41) {
    std::fill(out, out + frame_width_, 0u);
    copy_line_ = -2;
  } else {
    // Pixel panning mode: no panning from the line-compare split down.
    const int pan = below_split_ && (mode & 0x20) ? 0 : latched_pan_;
    if (line == copy_line_ + 1 && !copy_stale_ && pan == copy_pan_ && row_address_ == copy_row_) {
      // The same row again (double scan) and nothing it shows has changed.
      std::copy(out - frame_width_, out, out);
    } else {
      const uint8_t pel_mask = regs_.pel_mask;
      const uint8_t underline = regs_.crtc[0x14];
      const uint8_t mode_control = regs_.crtc[0x17];
      const int wrap_bit = (mode_control & 0x20) ? 15 : 13;
      // Byte addressing reads one run of addresses, a character's worth for
      // every four pixels; the other modes spread theirs out, and any write
      // may touch them.
      copy_first_ = static_cast<uint16_t>(row_address_);
      copy_span_ = 65536;
      if (underline & 0x40) {
        ScanPixels<AddressMode::kDoubleword>(state_.planes, row_address_, pan, frame_width_,
                                             wrap_bit, colours_, pel_mask, out);
      } else if (mode_control & 0x40) {
        ScanPixels<AddressMode::kByte>(state_.planes, row_address_, pan, frame_width_, wrap_bit,
                                       colours_, pel_mask, out);
        copy_span_ = static_cast<uint32_t>(pan + frame_width_ + 3) / 4;
      } else {
        ScanPixels<AddressMode::kWord>(state_.planes, row_address_, pan, frame_width_, wrap_bit,
                                       colours_, pel_mask, out);
      }
      copy_row_ = row_address_;
      copy_pan_ = pan;
    }
    copy_line_ = line;
    copy_stale_ = false;
  }
  AdvanceRow(line);
}

void Vga::AdvanceRow(int line) {
  const uint8_t overflow = regs_.crtc[0x07];
  const uint8_t max_scan = regs_.crtc[0x09];
  const int line_compare = regs_.crtc[0x18] | Bit(overflow, 4) << 8 | Bit(max_scan, 6) << 9;
  if (line == line_compare) {
    row_address_ = 0;
    row_scan_ = 0;
    second_scan_ = false;
    below_split_ = true;
    return;
  }
  if (max_scan & 0x80) {
    second_scan_ = !second_scan_;
    if (second_scan_) return;
  }
  if (++row_scan_ > (max_scan & 0x1F)) {
    row_scan_ = 0;
    row_address_ += 2u * regs_.crtc[0x13];
  }
}

}  // namespace pc
