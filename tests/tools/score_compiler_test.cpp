// The score compiler: note names to OPL2 frequencies, score snippets to the
// rows of byte code the FM player reads, refused scores, and the built song.
#include "tools/musicc/score_compiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/song_walk.h"

namespace {

using qbt::test::Row;
using qbt::test::Song;
using qbt::test::Walk;
using qbt::test::Writes;

// Two voices, the five drums and a score fragment after them.
std::string Score(const std::string& body) {
  return "speed 6\n"
         "instrument tone\n"
         "  mod mult=1 tl=10 ar=15 dr=1 sl=2 rr=3\n"
         "  car mult=2 tl=0 ar=14 dr=4 sl=5 rr=6 sus\n"
         "  feedback 3\n"
         "end\n"
         "instrument click\n"
         "  op mult=1 tl=4 ar=15 dr=8 sl=15 rr=8\n"
         "end\n"
         "voice a 0 tone\n"
         "voice b 5 tone\n"
         "drum bd tone C-2\n"
         "drum sd click C-5\n"
         "drum hh click\n" +
         body;
}

Song Compile(const std::string& text) {
  std::vector<uint8_t> file;
  std::string error;
  Song song;
  EXPECT_TRUE(tools::CompileScore(text, "song.score", file, error)) << error;
  EXPECT_TRUE(Walk(file, song));
  return song;
}

TEST(ScoreCompiler, NoteNamesGiveTheChipsFrequency) {
  struct Case {
    const char* note;
    int fnumber, block;
  };
  const Case cases[] = {
      {"A-4", 580, 4},  // 440 Hz: block 3 would need 1160
      {"C-4", 690, 3}, {"F#3", 975, 2}, {"Bb2", 615, 2}, {"C-0", 345, 0}, {"G-7", 517, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    double hz = 0;
    int fnumber = 0, block = 0;
    ASSERT_TRUE(tools::NoteFrequency(c.note, hz));
    ASSERT_TRUE(tools::FNumberFor(hz, fnumber, block));
    EXPECT_EQ(fnumber, c.fnumber);
    EXPECT_EQ(block, c.block);
  }
  int fnumber = 0, block = 0;
  EXPECT_FALSE(tools::FNumberFor(7000, fnumber, block));
}

TEST(ScoreCompiler, RowsBecomeRegisterWrites) {
  struct Case {
    const char* name;
    const char* pattern;  // the tracks of a pattern of 3 rows
    int row;
    Writes expected;
  };
  const Case cases[] = {
      {"a note keys on", "a: . A-4 .", 1, {{0xA0, 0x44}, {0xB0, 0x32}}},
      {"a note on channel 5", "b: . F#3 .", 1, {{0xA5, 0xCF}, {0xB5, 0x2B}}},
      {"a rest keys the note off", "a: A-4 r .", 1, {{0xB0, 0x12}}},
      {"a rest in silence writes nothing", "a: r r .", 1, {}},
      {"a held note writes nothing", "a: A-4:3", 2, {}},
      {"a new note keys the old one off first",
       "a: A-4 C-4 .",
       1,
       {{0xB0, 0x12}, {0xA0, 0xB2}, {0xB0, 0x2E}}},
      {"a drum hit", "bd: . x .", 1, {{0xBD, 0x30}}},
      {"a drum is keyed off in the next row", "bd: x . .", 1, {{0xBD, 0x20}}},
      {"a drum hit again is keyed off and on", "hh: x x .", 1, {{0xBD, 0x20}, {0xBD, 0x21}}},
      {"two drums at once", "bd: . x .\nsd: . x .", 1, {{0xBD, 0x38}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Compile(Score(std::string("pattern p 3\n") + c.pattern + "\nend\norder p\n"));
    ASSERT_EQ(song.rows.size(), 3u);
    EXPECT_EQ(song.rows[c.row].writes, c.expected);
    EXPECT_EQ(song.rows[c.row].nextEntry, c.row == 2);
  }
}

TEST(ScoreCompiler, FirstRowLoadsEveryInstrumentAndTheSpeed) {
  const Song song = Compile(Score("pattern p 2\na: . .\nend\norder p\n"));
  ASSERT_EQ(song.rows.size(), 2u);
  const Row& first = song.rows[0];
  EXPECT_EQ(first.speed, 6);
  auto wrote = [&](int reg, int value) {
    for (auto w : first.writes)
      if (w == std::pair{reg, value}) return true;
    return false;
  };
  EXPECT_TRUE(wrote(0x20, 0x01));  // voice a: modulator of channel 0
  EXPECT_TRUE(wrote(0x23, 0x22));  // carrier: mult 2, sustaining
  EXPECT_TRUE(wrote(0x6A, 0xF1));  // voice b: modulator of channel 5 (offset 0Ah)
  EXPECT_TRUE(wrote(0xC5, 0x06));  // feedback 3, FM
  EXPECT_TRUE(wrote(0x30, 0x01));  // bass drum: both operators of channel 6
  EXPECT_TRUE(wrote(0x54, 0x04));  // snare: carrier of channel 7
  EXPECT_TRUE(wrote(0x51, 0x04));  // hi-hat: modulator of channel 7
  EXPECT_TRUE(wrote(0xB7, 0x12));  // channel 7 pitch C-5 without key bit
  EXPECT_EQ(first.writes.back(), (std::pair{0xBD, 0x20}));  // rhythm mode, all drums off
  EXPECT_EQ(song.rows[1].speed, -1);
}

TEST(ScoreCompiler, OrderListLoopsOrStops) {
  const std::string patterns = "pattern i 1\na: C-4\nend\npattern x 2\na: D-4 .\nend\n";
  const Song looped = Compile(Score(patterns + "order i loop x i x\n"));
  ASSERT_EQ(looped.entries.size(), 5u);  // four entries and the jump back
  EXPECT_EQ(looped.ending, (std::vector<uint8_t>{0x06, 0x01}));
  EXPECT_EQ(looped.rows.size(), 6u);
  EXPECT_EQ(looped.entries[0], 10);  // the streams follow the order list
  for (const Row& row : looped.rows) EXPECT_LE(row.writes.size(), 200u);

  const Song once = Compile(Score(patterns + "order i x\n"));
  EXPECT_EQ(once.ending, (std::vector<uint8_t>{0x02}));

  // Entries compiled from the same chip state share their stream.
  const Song repeated = Compile(Score("pattern x 2\na: . .\nend\norder x x x\n"));
  EXPECT_EQ(repeated.entries[1], repeated.entries[2]);
}

TEST(ScoreCompiler, SwingAlternatesTheRowLengths) {
  const Song song = Compile(Score("swing 8 5\npattern p 4\na: . . . .\nend\norder p\n"));
  ASSERT_EQ(song.rows.size(), 4u);
  // A speed set in a row times the wait after the next one.
  EXPECT_EQ(song.rows[0].speed, 5);
  EXPECT_EQ(song.rows[1].speed, 8);
  EXPECT_EQ(song.rows[2].speed, 5);
  EXPECT_EQ(song.rows[3].speed, 8);
}

TEST(ScoreCompiler, MalformedScoresNameFileAndLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"unknown word", "speed 6\ntempo 5\n", "song.score:2: unknown word 'tempo'"},
      {"bad note", Score("pattern p 2\na: H-4 .\nend\norder p\n"),
       "song.score:16: 'H-4' is not a note, r or ."},
      {"track too long", Score("pattern p 2\na: C-4:3\nend\norder p\n"),
       "song.score:16: a runs past the 2 rows of pattern 'p'"},
      {"track too short", Score("pattern p 2\na: C-4\nend\norder p\n"),
       "song.score:17: a has 1 rows, pattern 'p' has 2"},
      {"drum channel taken", Score("voice c 7 tone\n"), "song.score:15: voice c is on channel 7"},
      {"unknown instrument", "voice a 0 organ\n", "song.score:1: no instrument 'organ'"},
      {"unknown pattern", Score("order p\n"), "song.score:15: no pattern 'p'"},
      {"no order", Score(""), "song.score: no 'order' line"},
      {"open instrument", "instrument x\n  op tl=1\n", "song.score:2: 'x' has no 'end'"},
      {"value out of range", "instrument x\n  op tl=64\nend\n",
       "song.score:2: tl must be 0..63, not '64'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(tools::CompileScore(c.text, "song.score", file, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The game's own song: it loads its instruments first, turns rhythm mode on
// and plays a couple of minutes before it jumps back.
TEST(ScoreCompiler, BuiltSongPlaysMinutesAndLoops) {
  std::ifstream in(QBT_GAME_DIR "/work.ads", std::ios::binary);
  ASSERT_TRUE(in) << "work.ads is not in the game directory";
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  Song song;
  ASSERT_TRUE(Walk(file, song));
  ASSERT_EQ(song.ending.size(), 2u);
  EXPECT_EQ(song.ending[0], 0x06);
  EXPECT_GE(song.ending[1], 1);  // the intro plays once
  EXPECT_LT(song.ending[1], song.entries.size() - 1);
  ASSERT_FALSE(song.rows.empty());
  EXPECT_GT(song.rows[0].writes.size(), 60u);
  int speed = 8, ticks = 0;
  for (const Row& row : song.rows) {
    ticks += speed;  // the wait before a row is the speed set before it
    if (row.speed >= 0) speed = row.speed;
  }
  const double seconds = ticks / 58.4;
  EXPECT_GT(seconds, 90);
  EXPECT_LT(seconds, 240);
}

}  // namespace
