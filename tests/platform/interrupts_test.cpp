// The processor's interrupt flag, the interrupt controller and the PIT.
#include <vector>

#include "machine_fixture.h"
#include "platform/pic.h"
#include "platform/pit.h"

namespace pc::test {
namespace {

using InterruptsTest = MachineTest;

// Programs channel 0 as a one-shot of `count` ticks, as the frame timer does.
void OneShot(uint16_t count) {
  Out(0x43, 0x30);
  Out(0x40, LowByte(count));
  Out(0x40, HighByte(count));
}

TEST_F(InterruptsTest, OneShotRaisesIrq0AtTerminalCount) {
  std::vector<Ticks> taken;
  SetVector(0x08, [&](Regs&) {
    taken.push_back(Now());
    Out(0x20, 0x20);
  });
  Out(0x21, 0xFE);  // only IRQ0 open
  OneShot(220);
  const Ticks loaded = Now();
  while (Now() < loaded + 1000) Idle();
  ASSERT_EQ(taken.size(), 1u);  // mode 0 fires once
  EXPECT_GE(taken[0], loaded + 220);
  EXPECT_LE(taken[0], loaded + 221 + kBusCycleTicks);
}

// A busy loop that reads a port only with interrupts off, enabling them just
// between its reads, still takes a waiting interrupt: STI lets it in.
TEST_F(InterruptsTest, StiBetweenGuardedReadsLetsAWaitingInterruptIn) {
  std::vector<Ticks> taken;
  SetVector(0x08, [&](Regs&) {
    taken.push_back(Now());
    Out(0x20, 0x20);
  });
  Out(0x21, 0xFE);
  OneShot(220);
  const Ticks loaded = Now();
  while (taken.empty() && Now() < loaded + 5000) {
    Cli();
    In(0x42);
    In(0x42);
    Sti();
  }
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_LE(taken[0], loaded + 221 + 2 * kBusCycleTicks);
}

TEST_F(InterruptsTest, CountWriteRestartsOneShot) {
  int count = 0;
  SetVector(0x08, [&](Regs&) {
    ++count;
    Out(0x20, 0x20);
  });
  Out(0x21, 0xFE);
  OneShot(500);
  machine.IdleUntil(Now() + 300);
  OneShot(500);  // restarts before the first would end
  const Ticks restarted = Now();
  machine.IdleUntil(restarted + 490);
  EXPECT_EQ(count, 0);
  machine.IdleUntil(restarted + 520);
  EXPECT_EQ(count, 1);
}

TEST_F(InterruptsTest, ModeThreeRestoreTicksEvery65536) {
  std::vector<Ticks> taken;
  SetVector(0x08, [&](Regs&) {
    taken.push_back(Now());
    Out(0x20, 0x20);
  });
  Out(0x21, 0xFE);
  OneShot(1000);
  Out(0x43, 0x36);  // mode 3, count 0: the standard tick
  Out(0x40, 0);
  Out(0x40, 0);
  machine.IdleUntil(Now() + 3 * 65536 + 10);
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_NEAR(static_cast<double>(taken[1] - taken[0]), 65536.0, 2.0);
  EXPECT_NEAR(static_cast<double>(taken[2] - taken[1]), 65536.0, 2.0);
}

TEST_F(InterruptsTest, Channel2StopwatchReadsTicksSinceRestart) {
  Out(0x61, static_cast<uint8_t>((In(0x61) & 0xFC) | 0x01));  // gate on, speaker off
  Out(0x43, 0xB0);                                            // channel 2, low then high, mode 0
  Out(0x42, 0);
  Out(0x42, 0);
  const Ticks started = Now();
  machine.IdleUntil(started + 20440);
  const uint8_t lo = In(0x42);
  const uint8_t hi = In(0x42);
  const uint16_t since = static_cast<uint16_t>(0x10000 - MakeWord(lo, hi));
  EXPECT_NEAR(since, 20440 + 1, 2);
  // With the gate off the count stands still.
  Out(0x61, 0x00);
  const uint16_t a = MakeWord(In(0x42), In(0x42));
  machine.IdleUntil(Now() + 5000);
  const uint16_t b = MakeWord(In(0x42), In(0x42));
  EXPECT_EQ(a, b);
}

TEST_F(InterruptsTest, MaskedEdgeIsLatchedUntilUnmasked) {
  int taken = 0;
  SetVector(0x08 + 3, [&](Regs&) {
    ++taken;
    Out(0x20, 0x20);
  });
  Out(0x21, 0xFF);
  machine.pic().Raise(3);
  machine.IdleUntil(Now() + 100);
  EXPECT_EQ(taken, 0);
  Out(0x21, 0xF7);
  In(0x80);  // any poll point
  EXPECT_EQ(taken, 1);
}

TEST_F(InterruptsTest, PriorityAndEoiGateNesting) {
  std::vector<int> order;
  Out(0x21, 0x00);
  SetVector(0x08 + 1, [&](Regs&) {
    order.push_back(1);
    Sti();
    machine.pic().Raise(0);  // higher priority: nests once interrupts are on
    machine.pic().Raise(2);  // lower priority: waits for the end of interrupt
    In(0x80);
    order.push_back(-1);
    Out(0x20, 0x20);
  });
  SetVector(0x08 + 0, [&](Regs&) {
    order.push_back(0);
    Out(0x20, 0x20);
  });
  SetVector(0x08 + 2, [&](Regs&) {
    order.push_back(2);
    Out(0x20, 0x20);
  });
  machine.pic().Raise(1);
  In(0x80);
  EXPECT_EQ(order, (std::vector<int>{1, 0, -1, 2}));
}

TEST_F(InterruptsTest, ClearedFlagHoldsInterruptsBack) {
  int taken = 0;
  SetVector(0x08 + 1, [&](Regs&) {
    ++taken;
    EXPECT_FALSE(machine.interrupts_enabled());  // entry clears IF
    Out(0x20, 0x20);
  });
  Out(0x21, 0x00);
  Cli();
  machine.pic().Raise(1);
  In(0x80);
  EXPECT_EQ(taken, 0);
  Sti();
  In(0x80);
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(machine.interrupts_enabled());  // return restores it
}

TEST_F(InterruptsTest, UnmappedPortsReadFF) { EXPECT_EQ(In(0x2F8), 0xFF); }

TEST_F(InterruptsTest, EveryAccessCostsOneBusCycle) {
  const Ticks t0 = Now();
  for (int i = 0; i < 10; ++i) In(0x80);
  EXPECT_EQ(Now() - t0, 10 * kBusCycleTicks);
}

}  // namespace
}  // namespace pc::test
