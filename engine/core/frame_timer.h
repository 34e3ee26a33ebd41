// The frame timer: PIT channel 0 runs three one-shot phases per display
// frame. Phase 0 arrives just before the vertical retrace, applies the
// display start, waits for the retrace, restarts the frame stopwatch (PIT
// channel 2), sets FrameFlag and fires the joystick one-shots; phases 1 and 2
// sample the stick; phase 2 calls the music tick.
#pragma once

#include <cstdint>

// One-shot budgets of the three phases, in PIT ticks (together 20200, a
// little less than the 17.13 ms display frame).
inline constexpr uint16_t kPhase0Ticks = 220;
inline constexpr uint16_t kPhase1Ticks = 1080;
inline constexpr uint16_t kPhase2Ticks = 18900;
inline constexpr uint16_t kFrameTicks = kPhase0Ticks + kPhase1Ticks + kPhase2Ticks;

// Set to 1 by the frame timer at each vertical retrace, cleared by WaitFrame.
extern uint8_t FrameFlag;
// Pixel offset in the 648-pixel rows that the timer applies at the next retrace.
extern uint16_t DisplayStart;
// 0, 1 or 2.
extern uint8_t TimerPhase;
// Called once per frame by the frame timer, with interrupts enabled.
extern void (*MusicTickRoutine)();
// Completed joystick samples (phase 2) since the timer was installed.
extern uint16_t JoystickSamples;

void InitVideoTimerUnit();
void FrameTimerInterrupt();
void InstallFrameTimer();
void RemoveFrameTimer();
// Busy-waits until FrameFlag is set, then clears it.
void WaitFrame();
// PIT ticks since the last vertical retrace (channel 2 negated).
uint16_t ReadFrameStopwatch();
// Measures the retrace and line timing and writes a report to `fileName`.
// Leaves PIT channel 2 in mode 0, counting from the last retrace.
void MeasureRefresh(const char* fileName);
// The music tick of a program without "adlib" on its command line.
void SilentMusicTick();
