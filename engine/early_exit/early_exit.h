// The way out of a level program whose data cannot be used.
#pragma once

// Ends the program during start-up when its level file is missing or bad:
// sound off, the timer, the interrupt vectors and the interrupt mask back as
// found, the screen on, video memory untouched (the incoming hand-over bytes
// stay as they were); exit code 0.
[[noreturn]] void EndProgramEarly();
