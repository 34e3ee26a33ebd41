// Compiles a text score into the music file "work.ads" that the FM player
// reads: an order list of u16 stream offsets, then streams of rows of
// register byte code (00h empty row, 01h register/value pairs closed by
// FFh 00h or FFh FEh = next order entry, 05h n speed, 06h n jump to entry n,
// 02h stop).
//
// The score, line by line ('#' at the start of a word opens a comment):
//   speed N                      ticks per row (1..255)
//   swing EVEN ODD               alternate row lengths instead of one speed
//   depth [am] [vib]             deep tremolo / vibrato (register BDh)
//   instrument NAME ... end      operators of one sound:
//     mod|car|op  mult=M ksl=K tl=T ar=A dr=D sl=S rr=R ws=W [am] [vib] [sus] [ksr]
//     feedback F                 (0..7)   additive    (both operators sound)
//   voice NAME CHANNEL INSTRUMENT    a melodic voice on FM channel 0..8
//   drum bd|sd|hh|tom|cy INSTRUMENT [PITCH]   rhythm-mode drums (channels 6..8)
//   pattern NAME ROWS ... end    one line or more per voice or drum:
//     NAME: tokens               C-4 F#3 Bb2 note, r key off, . nothing,
//                                x drum hit; TOKEN:N covers N rows; | is a bar line
//   order NAME ... [loop] NAME ...   the song; it jumps back to the entry after 'loop'
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

constexpr double kOplClock = 49716.0;  // the chip's sample rate: 3.579545 MHz / 72

// The OPL2 frequency of a pitch in Hz: the smallest block whose F-number
// fits in 10 bits, for the finest steps. False above the chip's range.
bool FNumberFor(double hz, int& fnumber, int& block);

// The frequency of a note name such as "C-4", "F#3" or "Bb2" (A-4 = 440 Hz).
bool NoteFrequency(const std::string& name, double& hz);

// Compiles `text` (read from `fileName`, used in messages) into the music
// file. On failure `error` is "fileName:line: message".
bool CompileScore(const std::string& text, const std::string& fileName, std::vector<uint8_t>& out,
                  std::string& error);

}  // namespace tools
