// The I/O ports the level engine talks to, in one place.
#pragma once

#include <cstdint>

// Interrupt controller.
inline constexpr uint16_t kPicCommandPort = 0x20;
inline constexpr uint16_t kPicMaskPort = 0x21;

// Keyboard controller.
inline constexpr uint16_t kKeyboardDataPort = 0x60;

// Interval timer and the speaker gate.
inline constexpr uint16_t kPitChannel0Port = 0x40;
inline constexpr uint16_t kPitChannel2Port = 0x42;
inline constexpr uint16_t kPitControlPort = 0x43;
inline constexpr uint16_t kSpeakerGatePort = 0x61;

// Game port.
inline constexpr uint16_t kGamePort = 0x201;

// VGA.
inline constexpr uint16_t kAttrPort = 0x3C0;
inline constexpr uint16_t kAttrReadPort = 0x3C1;
inline constexpr uint16_t kSeqPort = 0x3C4;
inline constexpr uint16_t kSeqDataPort = 0x3C5;
inline constexpr uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr uint16_t kDacDataPort = 0x3C9;
inline constexpr uint16_t kGcPort = 0x3CE;
// The graphics controller's mode register (index 5) as one word for OutW to
// kGcPort: value 40h selects write mode 0, 41h write mode 1.
inline constexpr uint16_t kGcWriteMode0 = 0x4005;
inline constexpr uint16_t kGcWriteMode1 = 0x4105;
inline constexpr uint16_t kCrtcPort = 0x3D4;
inline constexpr uint16_t kInputStatusPort = 0x3DA;

// Bits of the input status port.
inline constexpr uint8_t kVerticalRetraceBit = 0x08;
inline constexpr uint8_t kDisplayBlankBit = 0x01;

// FM chip: index and status, data.
inline constexpr uint16_t kOplIndexPort = 0x388;
inline constexpr uint16_t kOplDataPort = 0x389;

// Sound Blaster DSP, as offsets from its base port.
inline constexpr uint16_t kDspResetOffset = 0x06;
inline constexpr uint16_t kDspReadOffset = 0x0A;
inline constexpr uint16_t kDspWriteOffset = 0x0C;
inline constexpr uint16_t kDspStatusOffset = 0x0E;

// DMA controller, channel 1.
inline constexpr uint16_t kDmaAddress1Port = 0x02;
inline constexpr uint16_t kDmaCount1Port = 0x03;
inline constexpr uint16_t kDmaStatusPort = 0x08;
inline constexpr uint16_t kDmaMaskPort = 0x0A;
inline constexpr uint16_t kDmaModePort = 0x0B;
inline constexpr uint16_t kDmaFlipFlopPort = 0x0C;
inline constexpr uint16_t kDmaPage1Port = 0x83;
