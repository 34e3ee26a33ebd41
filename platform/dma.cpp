/*
 * Models one DMA controller's four channels as I/O ports plus a per-byte pull for devices. A
 * program sets up a channel through Out: even ports below 08h take the address and odd ones the
 * count, each as two bytes through one flip-flop. In shares that flip-flop, so a read between two
 * writes shifts which half the next write fills. A device calls ReadByte once per byte.
 */
#include "platform/dma.h"

#include "platform/machine.h"

namespace pc {

namespace {
constexpr uint8_t kAutoInit = 0x10;
constexpr uint8_t kAddressDown = 0x20;
// Page register port of each channel.
constexpr std::array<uint16_t, 4> kPagePorts = {0x87, 0x83, 0x81, 0x82};
}  // namespace

Dma::Dma(Machine& machine) : machine_(machine) {
  machine.MapPorts(0x00, 0x0F, this);
  for (uint16_t port : kPagePorts) machine.MapPorts(port, port, this);
}

bool Dma::ReadByte(int n, uint8_t& byte, bool& terminal) {
  Channel& c = channels_[n & 3];
  terminal = false;
  if (c.masked) return false;
  byte = *machine_.Linear(static_cast<uint32_t>(c.page) << 16 | c.address);
  // The cast keeps the address to 16 bits, so FFFFh plus one wraps to 0000h while the page stays
  // the same.
  c.address = static_cast<uint16_t>((c.mode & kAddressDown) != 0 ? c.address - 1 : c.address + 1);
  // The post-decrement makes the count "bytes less one". For example, a count of 2 gives three
  // bytes, and the third, taken at count 0, wraps the count to FFFFh and ends the transfer.
  if (c.count-- != 0) return true;
  terminal = true;
  status_ |= static_cast<uint8_t>(1u << (n & 3));
  if ((c.mode & kAutoInit) != 0) {
    c.address = c.base_address;
    c.count = c.base_count;
  } else {
    c.masked = true;
  }
  return true;
}

void Dma::WriteWord(uint16_t& base, uint16_t& current, uint8_t value) {
  if (high_byte_next_)
    base = static_cast<uint16_t>((base & 0x00FF) | (value << 8));
  else
    base = static_cast<uint16_t>((base & 0xFF00) | value);
  // Writing either half also resets the current register to the base, so the channel starts again
  // from the new values.
  current = base;
  high_byte_next_ = !high_byte_next_;
}

uint8_t Dma::In(uint16_t port) {
  if (port >= 0x80) {
    for (int n = 0; n < 4; ++n) {
      if (kPagePorts[n] == port) return channels_[n].page;
    }
    return 0xFF;
  }
  if (port < 0x08) {
    // Ports 0..7 pair up by channel, so port 5 is channel 2's count. Reads return the current
    // values, not the base ones.
    Channel& c = channels_[port >> 1];
    const uint16_t value = (port & 1) != 0 ? c.count : c.address;
    const uint8_t b =
        high_byte_next_ ? static_cast<uint8_t>(value >> 8) : static_cast<uint8_t>(value);
    high_byte_next_ = !high_byte_next_;
    return b;
  }
  if (port == 0x08) {  // status: terminal counts, cleared by the read
    const uint8_t s = status_;
    status_ = 0;
    return s;
  }
  return 0xFF;
}

void Dma::Out(uint16_t port, uint8_t value) {
  if (port >= 0x80) {
    for (int n = 0; n < 4; ++n) {
      if (kPagePorts[n] == port) channels_[n].page = value;
    }
    return;
  }
  if (port < 0x08) {
    Channel& c = channels_[port >> 1];
    if ((port & 1) != 0)
      WriteWord(c.base_count, c.count, value);
    else
      WriteWord(c.base_address, c.address, value);
    return;
  }
  switch (port) {
    case 0x0A:  // single mask bit
      channels_[value & 3].masked = (value & 0x04) != 0;
      break;
    case 0x0B:  // mode
      // The low two bits pick the channel, and the whole byte is stored, so ReadByte later tests
      // kAutoInit and kAddressDown on it.
      channels_[value & 3].mode = value;
      break;
    case 0x0C:  // clear the byte flip-flop
      high_byte_next_ = false;
      break;
    case 0x0D:  // master clear
      high_byte_next_ = false;
      status_ = 0;
      for (Channel& c : channels_) c.masked = true;
      break;
    case 0x0E:  // clear every mask bit
      for (Channel& c : channels_) c.masked = false;
      break;
    case 0x0F:  // all mask bits at once
      for (int n = 0; n < 4; ++n) channels_[n].masked = (value & (1u << n)) != 0;
      break;
    default:
      break;
  }
}

}  // namespace pc
