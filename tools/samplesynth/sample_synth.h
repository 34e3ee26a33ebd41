// Synthesises a sound effect from a text recipe into a sample file (.sbb):
// u16 play length, u16 rate in Hz, then 8-bit unsigned mono (128 = silence).
//
// A recipe, line by line ('#' at the start of a word opens a comment):
//   rate HZ                 the sample rate; the card's time constant must
//                           give it back (HZ = 1000000 div (1000000 div HZ))
//   gain G                  master gain (default 1)
//   drive D                 soft saturation of the mix (default none)
//   layer ... end           one sound of the mix:
//     wave sine|square|triangle|saw|noise
//     duty D                square duty cycle (default 0.5); the pulse swings
//                           about its own mean, whatever its duty
//     pitch T:HZ ...        pitch points, glided exponentially (noise: the
//                           rate at which it draws new values)
//     env T:LEVEL ...       amplitude points, linear; the layer ends at the last
//     start T               start time in seconds (default 0)
//     volume V              (default 1)
//     vibrato RATE SEMITONES
//     lowpass HZ / highpass HZ    one-pole filters
//     repeat N PERIOD       play the layer N times, PERIOD seconds apart
//
// The mix then goes through a high-pass at 10 Hz, which keeps it centred on
// the silence level, and fades in and out over its first and last 2 ms, so
// the sound starts and ends at 128. A sound that would pass full scale is
// scaled down until it just reaches it, so nothing is clipped: full scale
// is 0 and 255, and only `drive` holds a wave near them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The rate the card's time constant plays for `hz`: 1000000 / (256 - tc)
// with tc = 256 - 1000000 div hz (0 when that is negative), rounded down to
// whole Hz.
int ExpressibleRate(int hz);

// Renders a recipe (read from `fileName`, used in messages) into the bytes of
// a sample file. On failure `error` is "fileName:line: message".
bool SynthesizeSample(const std::string& recipe, const std::string& fileName,
                      std::vector<uint8_t>& file, std::string& error);

// A WAV file holding the samples of a sample file, for listening.
std::vector<uint8_t> SampleToWav(const std::vector<uint8_t>& sampleFile);

}  // namespace tools
