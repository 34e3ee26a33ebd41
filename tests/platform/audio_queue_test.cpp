// The window's sound queue, driven by a simulated machine and a simulated
// sound card whose crystal runs fast or slow against the wall clock: the card
// hears every frame once and in order, with no gap after it started, and not
// long after the machine wrote it; the machine's frames come at an even pace.
// A machine that stalls for longer than the cushion covers is heard once:
// the cushion grows so that a stall as long is covered the next time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/host/audio_queue.h"

namespace pc::test {
namespace {

constexpr int kRate = 49716;
constexpr size_t kPeriod = 1024;
constexpr double kRetraceHz = 58.39;  // the levels' display mode

// Every frame written carries its number, so the card can tell silence from
// sound and a dropped or repeated frame from the next one.
void Encode(uint64_t k, int16_t* frame) {
  frame[0] = static_cast<int16_t>(1 + k % 32000);
  frame[1] = static_cast<int16_t>(1 + k / 32000);
}

uint64_t Decode(const int16_t* frame) {
  return static_cast<uint64_t>(frame[0] - 1) + static_cast<uint64_t>(frame[1] - 1) * 32000;
}

// The machine or the card stands still for `seconds` from `at`.
struct Stall {
  double at;
  double seconds;
};

struct Conditions {
  double card_speed;  // the card's rate against its nominal rate
  double jitter;      // seconds a callback may come late
  double frame_cost;  // seconds the machine computes a frame
  std::vector<Stall> machine_stalls = {};
  std::vector<Stall> card_stalls = {};
};

constexpr double kSeconds = 20;

// Stalls of `seconds` every `interval` from the second second on.
std::vector<Stall> Every(double interval, double seconds) {
  std::vector<Stall> stalls;
  for (double t = 2; t < kSeconds - 2; t += interval) stalls.push_back({t, seconds});
  return stalls;
}

bool NearAStall(const Conditions& s, double t) {
  for (const auto* stalls : {&s.machine_stalls, &s.card_stalls}) {
    for (const Stall& stall : *stalls)
      if (t > stall.at - 0.1 && t < stall.at + stall.seconds + 2) return true;
  }
  return false;
}

struct Heard {
  std::vector<double> gaps;  // when each run of silence after the first sound began
  uint64_t dropped = 0;
  uint64_t repeated = 0;
  uint64_t frames = 0;
  double max_latency = 0;     // from writing a frame to hearing it, away from a stall
  double max_step_error = 0;  // of the machine's frame times against an even pace
  size_t max_cushion = 0;
  size_t ceiling = 0;
};

// The machine runs a frame, writes its sound and waits as the queue tells
// it; the card starts once the queue is primed and takes a period at a time
// by its own schedule.
Heard Simulate(const Conditions& s) {
  AudioQueue queue(kRate, kPeriod);
  const double card_rate = kRate * s.card_speed;
  Heard heard;
  std::deque<std::pair<uint64_t, double>> writes;  // frames written up to, at time
  uint64_t written = 0;
  bool card_on = false;
  double next_period = 0;
  double next_call = 0;
  uint32_t random = 12345;
  uint64_t expect = 0;
  bool silent = true;
  std::vector<int16_t> out(kPeriod * 2);

  // Each callback comes up to `jitter` late; a stalled card goes on from
  // where it stopped, the time lost.
  size_t card_stalls = 0;
  auto schedule = [&](double period_start) {
    next_period = period_start;
    if (card_stalls < s.card_stalls.size() && next_period >= s.card_stalls[card_stalls].at)
      next_period += s.card_stalls[card_stalls++].seconds;
    random = random * 1103515245u + 12345u;
    next_call = next_period + s.jitter * static_cast<double>(random >> 16) / 65536.0;
  };
  auto pull_until = [&](double t) {
    while (card_on && next_call <= t) {
      const double at = next_call;
      schedule(next_period + kPeriod / card_rate);
      queue.Pull(out.data(), kPeriod, at);
      for (size_t i = 0; i < kPeriod; ++i) {
        const int16_t* f = &out[i * 2];
        if (f[0] == 0 && f[1] == 0) {
          if (!silent) heard.gaps.push_back(at);
          silent = true;
          continue;
        }
        silent = false;
        const uint64_t k = Decode(f);
        if (k > expect) heard.dropped += k - expect;
        if (k < expect) ++heard.repeated;
        expect = k + 1;
        ++heard.frames;
        while (writes.front().first <= k) writes.pop_front();
        // The period asked for now plays after the one playing.
        const double plays = at + static_cast<double>(kPeriod + i) / card_rate;
        if (!NearAStall(s, at))
          heard.max_latency = std::max(heard.max_latency, plays - writes.front().second);
      }
    }
  };

  std::vector<double> frame_times;
  double t = 0;
  double due = 0;
  size_t machine_stalls = 0;
  while (t < kSeconds) {
    double cost = s.frame_cost;
    if (machine_stalls < s.machine_stalls.size() && t >= s.machine_stalls[machine_stalls].at)
      cost += s.machine_stalls[machine_stalls++].seconds;
    pull_until(t + cost);
    t += cost;
    due += kRate / kRetraceHz;
    std::vector<int16_t> sound;
    for (; written < static_cast<uint64_t>(due); ++written) {
      sound.resize(sound.size() + 2);
      Encode(written, &sound[sound.size() - 2]);
    }
    queue.Write(sound.data(), sound.size() / 2);
    writes.emplace_back(written, t);
    if (!card_on && queue.Primed()) {
      card_on = true;
      schedule(t + 0.001);
    }
    const double resume = queue.ResumeAt(t);
    pull_until(resume);
    t = std::max(t, resume);
    frame_times.push_back(t);
    heard.max_cushion = std::max(heard.max_cushion, queue.cushion());
  }
  heard.ceiling = queue.ceiling();

  // After a second of start-up, and away from a stall, each frame follows
  // the one before by a retrace of the card's time.
  const double step = 1 / (kRetraceHz * s.card_speed);
  for (size_t i = 1; i < frame_times.size(); ++i) {
    const double t0 = frame_times[i - 1];
    if (t0 < 1 || NearAStall(s, t0)) continue;
    heard.max_step_error = std::max(heard.max_step_error, std::abs(frame_times[i] - t0 - step));
  }
  return heard;
}

TEST(AudioQueueTest, CardFastOrSlowHearsEveryFrameWithoutAGap) {
  struct Case {
    const char* name;
    Conditions conditions;
  };
  const Case cases[] = {
      {"a card 4 % fast", {1.04, 0, 0.002}},
      {"a card 5 % fast with late callbacks", {1.05, 0.004, 0.002}},
      {"a card 7 % slow", {0.93, 0, 0.002}},
      {"a card 3 % slow, late callbacks, a busy machine", {0.97, 0.004, 0.009}},
      {"a card on time", {1.0, 0.001, 0.001}},
      {"a card that stalls for 0.15 s", {1.03, 0.002, 0.002, {}, {{5, 0.15}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard h = Simulate(c.conditions);
    EXPECT_TRUE(h.gaps.empty());
    EXPECT_EQ(h.dropped, 0u);
    EXPECT_EQ(h.repeated, 0u);
    EXPECT_GT(h.frames, static_cast<uint64_t>(kRate * c.conditions.card_speed * (kSeconds - 1.5)));
    EXPECT_LT(h.max_latency, 0.1);
    EXPECT_LT(h.max_step_error, 0.002);
  }
}

// A machine that stalls now and then, for longer than the cushion covers at
// the start: the first such stall is heard, and the cushion grows so that a
// stall as long is not heard again, but not beyond its ceiling, so the sound
// stays not much more than 0.1 s late (with the card's own period). A stall
// longer than the ceiling covers is one gap each time, not a stutter.
TEST(AudioQueueTest, AStallIsHeardOnceAndThenCovered) {
  struct Case {
    const char* name;
    Conditions conditions;
    size_t least_gaps, most_gaps;
  };
  const Case cases[] = {
      {"three stalls of 45 ms", {1.0, 0.001, 0.002, {{3, 0.045}, {7, 0.045}, {11, 0.045}}}, 1, 1},
      {"stalls of 35 ms, 1.7 s apart, a card 3 % fast",
       {1.03, 0.003, 0.002, {{3, 0.035}, {4.7, 0.035}, {6.4, 0.035}, {8.1, 0.035}, {9.8, 0.035}}},
       1,
       1},
      {"a stall of 45 ms, then shorter and as long, a card 4 % slow",
       {0.96, 0.002, 0.004, {{3, 0.045}, {6, 0.04}, {9, 0.045}, {12, 0.02}, {15, 0.045}}},
       1,
       1},
      {"stalls of 40 ms every 0.61 s", {1.01, 0.002, 0.002, Every(0.61, 0.04)}, 1, 1},
      {"stalls of 20 ms: covered from the start",
       {1.0, 0.002, 0.002, {{3, 0.02}, {8, 0.02}}},
       0,
       0},
      {"stalls of 0.3 s, longer than any cushion: one gap each",
       {1.02, 0.002, 0.002, {{3, 0.3}, {8, 0.3}}},
       2,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard h = Simulate(c.conditions);
    EXPECT_GE(h.gaps.size(), c.least_gaps);
    EXPECT_LE(h.gaps.size(), c.most_gaps);
    EXPECT_EQ(h.dropped, 0u);
    EXPECT_EQ(h.repeated, 0u);
    EXPECT_LE(h.max_cushion, h.ceiling);
    EXPECT_LE(h.ceiling, static_cast<size_t>(kRate * 0.075));
    EXPECT_LT(h.max_latency, 0.115);
    EXPECT_LT(h.max_step_error, 0.002);
  }
}

// Sound queued ahead of a stall the machine knows of (a full-screen toggle):
// the stall is covered once a period more than it is queued, and one longer
// than the queue has room for as far as the room goes, without losing a
// frame; the machine never waits for a cover that cannot come.
TEST(AudioQueueTest, CoversAStallKnownAhead) {
  struct Case {
    const char* name;
    size_t period;
    double stall;
    bool whole;  // the stall fits in the room
  };
  const Case cases[] = {
      {"a stall of 0.2 s", kPeriod, 0.2, true},
      {"a stall of a second", kPeriod, 1.0, true},
      {"a stall longer than the queue has room for", kPeriod, 5.0, false},
      {"a card with periods of a third of a second", 16384, 1.0, false},
  };
  const size_t chunk = static_cast<size_t>(kRate / kRetraceHz);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioQueue queue(kRate, c.period);
    std::vector<int16_t> sound(chunk * 2);
    uint64_t written = 0;
    while (!queue.Covers(1.0, c.stall) && written < 10 * kRate) {
      for (size_t i = 0; i < chunk; ++i) Encode(written + i, &sound[i * 2]);
      queue.Write(sound.data(), chunk);
      written += chunk;
    }
    ASSERT_TRUE(queue.Covers(1.0, c.stall));
    const double wanted = static_cast<double>(c.period) + c.stall * kRate;
    if (c.whole) {
      EXPECT_GE(static_cast<double>(written), wanted);
      EXPECT_LT(static_cast<double>(written), wanted + static_cast<double>(chunk));
    }
    // The card plays it all, in order.
    std::vector<int16_t> out(c.period * 2);
    uint64_t heard = 0;
    for (double t = 1.0; heard < written; t += static_cast<double>(c.period) / kRate) {
      queue.Pull(out.data(), c.period, t);
      for (size_t i = 0; i < c.period && heard < written; ++i, ++heard)
        ASSERT_EQ(Decode(&out[i * 2]), heard);
    }
  }
}

TEST(AudioQueueTest, StartsWithACushionAndAfterRunningDryGoesOnWithAPeriod) {
  AudioQueue queue(kRate, kPeriod);
  // A cushion: more than a period, less than 50 ms.
  const size_t cushion = queue.cushion();
  EXPECT_GT(cushion, kPeriod);
  EXPECT_LT(cushion, static_cast<size_t>(kRate / 20));
  const std::vector<int16_t> sound(cushion * 2, 7);
  queue.Write(sound.data(), cushion - 1);
  EXPECT_FALSE(queue.Primed());
  EXPECT_EQ(queue.ResumeAt(1.0), 1.0);  // the machine runs on to fill it
  queue.Write(sound.data(), 1);
  EXPECT_TRUE(queue.Primed());

  // The card plays the cushion to its end, then silence.
  std::vector<int16_t> out(kPeriod * 2);
  double t = 1.0;
  auto pull = [&] {
    queue.Pull(out.data(), kPeriod, t);
    t += static_cast<double>(kPeriod) / kRate;
    return static_cast<size_t>(std::count(out.begin(), out.end(), 7)) / 2;
  };
  size_t heard = 0;
  for (int i = 0; i < 4; ++i) heard += pull();
  EXPECT_EQ(heard, cushion);
  // Less than a period does not start it again: that would stutter; a whole
  // period does, at once, not a whole cushion later.
  queue.Write(sound.data(), kPeriod - 1);
  EXPECT_EQ(pull(), 0u);
  queue.Write(sound.data(), 1);
  EXPECT_EQ(pull(), kPeriod);
  // The cushion grew by the silence heard, up to its ceiling.
  EXPECT_EQ(queue.cushion(), queue.ceiling());
}

}  // namespace
}  // namespace pc::test
