// The programmable interval timer (8253/8254 at ports 40h..43h) and the
// system control port 61h that gates channel 2.
//
// Channel 0 drives IRQ0; channel 2 is gated by port 61h bit 0 and its output
// reads back as port 61h bit 5. Modes 0 (count down once; the output rises at
// the terminal count), 2 and 3 (periodic) are modelled. A count starts when
// its last byte is written; a control word stops the channel until a count
// follows. Reads without a latch command give the live count, so reading the
// low and then the high byte sees the count move in between, as it does on
// the chip.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/event_queue.h"
#include "platform/io_device.h"

namespace pc {

class Machine;

class Pit : public IoDevice {
 public:
  explicit Pit(Machine& machine);
  ~Pit() override;

  struct Channel {
    uint8_t mode = 3;
    uint8_t access = 3;  // 1 low byte, 2 high byte, 3 low then high
    uint32_t reload = 65536;
    bool counting = false;  // a count has been loaded and the channel runs
    bool gate = true;
    Ticks start = 0;  // tick at which the current count was loaded
    Ticks paused_elapsed = 0;
    bool paused = false;  // mode 0 with its gate low
    bool write_high_next = false;
    bool read_high_next = false;
    bool latched = false;
    uint16_t latch = 0;
    uint8_t pending_low = 0;
  };

  const Channel& channel(int n) const { return channels_[n]; }
  // The count the channel would show now (0 stands for 65536 after a wrap).
  uint16_t Count(int n) const;
  // The channel's output line now.
  bool Output(int n) const;
  uint8_t port61() const { return port61_; }

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  Ticks Elapsed(const Channel& c) const;
  void Start(int n);
  void SetGate2(bool on);
  void ScheduleIrq0();
  void OnIrq0Timer(Ticks when);

  Machine& machine_;
  Channel channels_[3];
  uint8_t port61_ = 0;
  std::unique_ptr<Timer> irq0_timer_;
};

}  // namespace pc
