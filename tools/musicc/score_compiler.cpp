/*
 * Compiles a text score into the FM player's byte code in two stages. Parser reads the score line
 * by line into a Score: speed and swing, instruments, voices on channels 0..8, rhythm-mode drums,
 * patterns of one event per row, and the order with an optional loop point. Inside an instrument
 * or pattern block, lines go to that block's handler until "end". Compiler turns each order entry
 * into a stream of rows of register/value writes, tracking ChipState across entries so key-offs
 * are written only when a note may be sounding. Equal streams are stored once behind a table of
 * 16-bit offsets, and CompileScore refuses output larger than 65535 bytes.
 */
#include "tools/musicc/score_compiler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "tools/common/text_source.h"

namespace tools {

namespace {

// Byte code of the FM player.
constexpr uint8_t kEmptyRow = 0x00;
// A row starting with kWrites holds register/value pairs. Register byte 0xFF ends them, and the
// byte after it is 0xFE on a stream's last row and 0x00 on the others.
constexpr uint8_t kWrites = 0x01;
constexpr uint8_t kStop = 0x02;
constexpr uint8_t kSpeed = 0x05;
constexpr uint8_t kJump = 0x06;
constexpr uint8_t kCloseRegister = 0xFF;
constexpr uint8_t kCloseStay = 0x00;
constexpr uint8_t kCloseNextEntry = 0xFE;

// Bit 5 of registers B0h..B8h keys a channel on. In BDh, 0x20 turns rhythm mode on, and the depth
// bits are 0x80 (AM) and 0x40 (vibrato).
constexpr uint8_t kKeyOn = 0x20;
constexpr uint8_t kRhythmRegister = 0xBD;
constexpr uint8_t kRhythmOn = 0x20;

// Register offset of channel c's first operator; the second is 3 higher.
constexpr std::array<uint8_t, 9> kModulatorOffset = {0, 1, 2, 8, 9, 10, 16, 17, 18};

// The drums of rhythm mode: key bit in BDh, the operator they sound through
// and the channel whose frequency they take.
enum Drum { kBassDrum, kSnare, kHiHat, kTom, kCymbal, kDrumCount };
// Each drum's key bit in BDh, the operator offset its sound uses and the channel whose pitch
// registers it shares.
struct DrumInfo {
  const char* name;
  uint8_t keyBit;
  uint8_t op;  // operator register offset
  int channel;
};
// The operator offsets follow kModulatorOffset. 0x10 is channel 6's modulator, 0x11 and 0x14 are
// channel 7's two operators, and 0x12 and 0x15 are channel 8's.
constexpr std::array<DrumInfo, kDrumCount> kDrums = {{
    {"bd", 0x10, 0x10, 6},  // both operators of channel 6; this is the modulator
    {"sd", 0x08, 0x14, 7},
    {"hh", 0x01, 0x11, 7},
    {"tom", 0x04, 0x12, 8},
    {"cy", 0x02, 0x15, 8},
}};
// Pitches of channels 6, 7 and 8 when the score gives none.
constexpr std::array<const char*, 3> kDefaultDrumPitch = {"C-2", "C-4", "C-5"};

// The values of one operator's five register groups. PutOperator adds them to an operator offset,
// and ParseOperator overwrites every field.
struct Operator {
  uint8_t r20 = 0, r40 = 0x3F, r60 = 0, r80 = 0, rE0 = 0;
};

// A two-operator instrument has mod and car; a one-operator drum sound has op. Feedback 0..7 and
// the additive flag go into register C0h + channel.
struct Instrument {
  std::optional<Operator> mod, car, op;
  int feedback = 0;
  bool additive = false;
};

struct Voice {
  std::string name;
  int channel = 0;
  std::string instrument;
};

// hz is set only when the drum line gives a pitch. Otherwise the channel's default pitch applies.
struct DrumDef {
  bool used = false;
  std::string instrument;
  std::optional<double> hz;
};

// One event per row. kNone leaves the channel as it is, and fnumber and block matter only for
// kNote.
struct Event {
  enum Kind { kNone, kNote, kOff, kHit } kind = kNone;
  int fnumber = 0, block = 0;
};

// Tracks are keyed by voice or drum name. A track that is present holds exactly `rows` events once
// the block is closed, and a name with no track makes no writes.
struct Pattern {
  int rows = 0;
  std::map<std::string, std::vector<Event>> tracks;
};

// swingEven 0 means no swing and loopEntry -1 means no loop. depth holds the BDh AM and vibrato
// bits.
struct Score {
  int speed = 8;
  int swingEven = 0, swingOdd = 0;
  uint8_t depth = 0;
  std::map<std::string, Instrument> instruments;
  std::vector<Voice> voices;
  std::array<DrumDef, kDrumCount> drums;
  std::map<std::string, Pattern> patterns;
  std::vector<std::string> order;
  int loopEntry = -1;
  bool rhythm() const {
    for (const DrumDef& d : drums)
      if (d.used) return true;
    return false;
  }
};

// What the compiler knows of the chip between rows.
struct ChipState {
  // kUnknown marks a channel whose key state differs between two ways into an entry. The default
  // value-initialisation makes every key kOff and every b0 zero.
  enum Key { kOff, kOn, kUnknown };
  std::array<Key, 9> key{};
  std::array<uint8_t, 9> b0{};  // block and F-number bits 8..9, key bit clear
  uint8_t drumsOn = 0;          // drum key bits that may be set
  bool operator==(const ChipState&) const = default;
};

// The state at an entry reached from two places. A key that differs becomes
// unknown (a note there is keyed off first to be sure); the pitch bits are
// b's, so a key-off may land on another pitch once, on the other path.
ChipState Merge(const ChipState& a, const ChipState& b) {
  // Drum bits are ORed, so a drum that is on along either path is treated as on, and a hit at the
  // merged entry first writes BDh with every key bit clear.
  ChipState m = b;
  for (int c = 0; c < 9; ++c)
    if (a.key[c] != b.key[c]) m.key[c] = ChipState::kUnknown;
  m.drumsOn = a.drumsOn | b.drumsOn;
  return m;
}

class Parser {
 public:
  Parser(const std::string& fileName, Score& score) : score_(score) { pos_.file = fileName; }

  // Only TopLine opens a block, so at most one of openInstrument and openPattern is non-empty at a
  // time. The line counter advances once per word list, including empty ones.
  bool Parse(const std::string& text, std::string& error) {
    std::string openPattern;
    std::string openInstrument;
    for (const std::vector<std::string>& w : WordLines(text)) {
      ++pos_.line;
      if (w.empty()) continue;
      bool ok = true;
      if (!openInstrument.empty()) {
        ok = InstrumentLine(w, openInstrument);
      } else if (!openPattern.empty()) {
        ok = PatternLine(w, openPattern);
      } else {
        ok = TopLine(w, openInstrument, openPattern);
      }
      if (!ok) {
        error = pos_.Report();
        return false;
      }
    }
    // The two names are joined because only one can be non-empty.
    if (!openInstrument.empty() || !openPattern.empty()) {
      pos_.Fail("'" + openInstrument + openPattern + "' has no 'end'");
      error = pos_.Report();
      return false;
    }
    if (score_.order.empty()) {
      pos_.Fail("no 'order' line");
      error = pos_.Report(false);
      return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& m) { return pos_.Fail(m); }

  static bool Number(const std::string& s, int lo, int hi, int& v) {
    if (s.empty() || s.size() > 6) return false;
    for (char ch : s)
      if (ch < '0' || ch > '9') return false;
    v = std::stoi(s);
    return v >= lo && v <= hi;
  }

  // Builds the range message from the limits, for example "speed must be 1..255, not '0'".
  bool NumberArg(const std::string& s, int lo, int hi, int& v, const std::string& what) {
    if (Number(s, lo, hi, v)) return true;
    return Fail(what + " must be " + std::to_string(lo) + ".." + std::to_string(hi) + ", not '" +
                s + "'");
  }

  bool TopLine(const std::vector<std::string>& w, std::string& openInstrument,
               std::string& openPattern) {
    const std::string& k = w[0];
    if (k == "speed") {
      if (w.size() != 2) return Fail("usage: speed TICKS");
      // The speed is written once, on the song's first row, when no swing is set.
      return NumberArg(w[1], 1, 255, score_.speed, "speed");
    }
    if (k == "swing") {
      // Both values are 1..255, so a nonzero swingEven marks swing. The pattern row check reads it
      // when the pattern is defined, so swing must come before the patterns.
      if (w.size() != 3) return Fail("usage: swing EVEN ODD");
      return NumberArg(w[1], 1, 255, score_.swingEven, "swing") &&
             NumberArg(w[2], 1, 255, score_.swingOdd, "swing");
    }
    // Each word ORs its bit into BDh's top bits; a bare "depth" changes nothing.
    if (k == "depth") {
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "am") {
          score_.depth |= 0x80;
        } else if (w[i] == "vib") {
          score_.depth |= 0x40;
        } else {
          return Fail("depth takes 'am' and 'vib', not '" + w[i] + "'");
        }
      }
      return true;
    }
    if (k == "instrument") {
      if (w.size() != 2) return Fail("usage: instrument NAME");
      if (score_.instruments.count(w[1])) return Fail("instrument '" + w[1] + "' defined twice");
      // operator[] creates the empty instrument now, so InstrumentLine finds it and a second
      // definition is refused.
      score_.instruments[w[1]];
      openInstrument = w[1];
      return true;
    }
    if (k == "voice") {
      int channel = 0;
      if (w.size() != 4) return Fail("usage: voice NAME CHANNEL INSTRUMENT");
      if (!NumberArg(w[2], 0, 8, channel, "channel")) return false;
      // The instrument must already be defined and closed. A block cannot close with mod but no
      // car, so checking mod is enough for a two-operator instrument.
      if (!Instrument2Op(w[3])) return false;
      // Voice names must differ from drum names, because PatternLine looks drum names up first.
      if (DrumIndex(w[1]) >= 0 || FindVoice(w[1]))
        return Fail("voice name '" + w[1] + "' is already in use");
      for (const Voice& v : score_.voices)
        if (v.channel == channel) return Fail("channel " + w[2] + " has two voices");
      score_.voices.push_back({w[1], channel, w[3]});
      // The check runs after each voice and each drum, so a clash is found whichever is defined
      // first.
      return CheckChannels();
    }
    if (k == "drum") {
      if (w.size() != 3 && w.size() != 4)
        return Fail("usage: drum bd|sd|hh|tom|cy INSTRUMENT [PITCH]");
      const int d = DrumIndex(w[1]);
      if (d < 0) return Fail("no drum '" + w[1] + "': bd, sd, hh, tom or cy");
      DrumDef& def = score_.drums[d];
      if (def.used) return Fail("drum " + w[1] + " defined twice");
      // The bass drum sounds through both operators of channel 6 and needs a two-operator
      // instrument; the other drums use one operator.
      if (d == kBassDrum ? !Instrument2Op(w[2]) : !Instrument1Op(w[2])) return false;
      def.used = true;
      def.instrument = w[2];
      if (w.size() == 4) {
        double hz = 0;
        if (!NoteFrequency(w[3], hz)) return Fail("'" + w[3] + "' is not a note");
        // sd and hh share channel 7, and tom and cy share channel 8. Only one drum of each pair
        // may give a pitch, because the pitch goes into the channel's shared A and B registers.
        for (int o = 0; o < kDrumCount; ++o)
          if (o != d && kDrums[o].channel == kDrums[d].channel && score_.drums[o].hz)
            return Fail(std::string("drums ") + kDrums[o].name + " and " + w[1] +
                        " share a channel: give the pitch once");
        def.hz = hz;
      }
      return CheckChannels();
    }
    if (k == "pattern") {
      int rows = 0;
      if (w.size() != 3) return Fail("usage: pattern NAME ROWS");
      if (score_.patterns.count(w[1])) return Fail("pattern '" + w[1] + "' defined twice");
      if (!NumberArg(w[2], 1, 1024, rows, "rows")) return false;
      // Stream picks each row's swing speed by its parity inside the pattern, so an even count
      // keeps the alternation unbroken from one entry to the next.
      if (score_.swingEven && rows % 2) return Fail("with swing a pattern needs an even row count");
      score_.patterns[w[1]].rows = rows;
      openPattern = w[1];
      return true;
    }
    if (k == "order") {
      if (!score_.order.empty()) return Fail("a second 'order' line");
      for (size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "loop") {
          if (score_.loopEntry >= 0) return Fail("two loop points");
          // loop marks the index of the next pattern name, which the final jump returns to.
          score_.loopEntry = static_cast<int>(score_.order.size());
          continue;
        }
        if (!score_.patterns.count(w[i])) return Fail("no pattern '" + w[i] + "'");
        score_.order.push_back(w[i]);
      }
      if (score_.order.empty()) return Fail("the order is empty");
      if (score_.order.size() > 250) return Fail("more than 250 order entries");
      // The loop point must be followed by an entry, so the jump has a target.
      if (score_.loopEntry == static_cast<int>(score_.order.size()))
        return Fail("nothing after 'loop'");
      return true;
    }
    return Fail("unknown word '" + k + "'");
  }

  bool ParseOperator(const std::vector<std::string>& w, Operator& op) {
    int mult = 1, ksl = 0, tl = 63, ar = 15, dr = 0, sl = 0, rr = 15, ws = 0;
    bool am = false, vib = false, sus = false, ksr = false;
    struct Field {
      const char* key;
      int* value;
      int hi;
    };
    const Field fields[] = {{"mult", &mult, 15}, {"ksl", &ksl, 3}, {"tl", &tl, 63}, {"ar", &ar, 15},
                            {"dr", &dr, 15},     {"sl", &sl, 15},  {"rr", &rr, 15}, {"ws", &ws, 3}};
    for (size_t i = 1; i < w.size(); ++i) {
      const std::string& s = w[i];
      if (s == "am" || s == "vib" || s == "sus" || s == "ksr") {
        (s == "am" ? am : s == "vib" ? vib : s == "sus" ? sus : ksr) = true;
        continue;
      }
      const size_t eq = s.find('=');
      bool known = false;
      for (const Field& f : fields) {
        // The text before '=' must equal the key exactly, so "t=5" matches nothing. A field given
        // twice keeps its last value.
        if (eq != std::string::npos && s.compare(0, eq, f.key) == 0 && eq == std::strlen(f.key)) {
          if (!NumberArg(s.substr(eq + 1), 0, f.hi, *f.value, f.key)) return false;
          known = true;
        }
      }
      if (!known) return Fail("unknown operator field '" + s + "'");
    }
    // OPL register layouts. For example, "mult=2 sus" gives 0x22, "ksl=1 tl=10" gives 0x4A, and
    // "ar=15 dr=2" gives 0xF2.
    op.r20 = static_cast<uint8_t>(am << 7 | vib << 6 | sus << 5 | ksr << 4 | mult);
    op.r40 = static_cast<uint8_t>(ksl << 6 | tl);
    op.r60 = static_cast<uint8_t>(ar << 4 | dr);
    op.r80 = static_cast<uint8_t>(sl << 4 | rr);
    op.rE0 = static_cast<uint8_t>(ws);
    return true;
  }

  bool InstrumentLine(const std::vector<std::string>& w, std::string& open) {
    Instrument& ins = score_.instruments[open];
    const std::string& k = w[0];
    if (k == "end") {
      if (w.size() != 1) return Fail("'end' stands alone");
      const bool twoOp = ins.mod && ins.car;
      // Accepts mod together with car, or op with neither of them.
      if (!twoOp && !(ins.op && !ins.mod && !ins.car))
        return Fail("instrument '" + open + "' needs 'mod' and 'car', or one 'op'");
      open.clear();
      return true;
    }
    if (k == "mod" || k == "car" || k == "op") {
      std::optional<Operator>& slot = k == "mod" ? ins.mod : k == "car" ? ins.car : ins.op;
      if (slot) return Fail("'" + k + "' given twice");
      slot.emplace();
      return ParseOperator(w, *slot);
    }
    if (k == "feedback") {
      if (w.size() != 2) return Fail("usage: feedback 0..7");
      return NumberArg(w[1], 0, 7, ins.feedback, "feedback");
    }
    if (k == "additive") {
      ins.additive = true;
      return true;
    }
    return Fail("unknown instrument word '" + k + "'");
  }

  bool PatternLine(const std::vector<std::string>& w, std::string& open) {
    Pattern& p = score_.patterns[open];
    if (w[0] == "end") {
      if (w.size() != 1) return Fail("'end' stands alone");
      // Only the tracks written in this pattern are checked. Each one must fill every row.
      for (const auto& [name, events] : p.tracks)
        if (static_cast<int>(events.size()) != p.rows)
          return Fail(name + " has " + std::to_string(events.size()) + " rows, pattern '" + open +
                      "' has " + std::to_string(p.rows));
      open.clear();
      return true;
    }
    std::string name = w[0];
    const size_t colon = name.find(':');
    if (colon == std::string::npos) return Fail("expected 'NAME:' or 'end', not '" + name + "'");
    std::vector<std::string> tokens(w.begin() + 1, w.end());
    // The first token may be glued to the name: "lead:C-4 r" reads as name "lead" with tokens C-4
    // and r.
    if (colon + 1 < name.size()) tokens.insert(tokens.begin(), name.substr(colon + 1));
    name.erase(colon);
    const bool drum = DrumIndex(name) >= 0;
    if (drum ? !score_.drums[DrumIndex(name)].used : !FindVoice(name))
      return Fail("no voice or drum '" + name + "'");
    // Several lines for the same name in one pattern add to one track.
    std::vector<Event>& events = p.tracks[name];
    for (const std::string& t : tokens) {
      // "|" is a bar marker for the reader and takes no row.
      if (t == "|") continue;
      std::string base = t;
      int count = 1;
      const size_t c = t.find(':');
      // "TOKEN:N" fills N rows, the event and then N-1 empty rows, so "C-4:4" is a note followed
      // by 3 kNone rows.
      if (c != std::string::npos) {
        base = t.substr(0, c);
        if (!NumberArg(t.substr(c + 1), 1, 1024, count, "a length")) return false;
      }
      Event e;
      if (base == ".") {
        e.kind = Event::kNone;
      } else if (drum) {
        if (base != "x") return Fail("drum " + name + " takes x or ., not '" + t + "'");
        e.kind = Event::kHit;
      } else if (base == "r") {
        e.kind = Event::kOff;
      } else {
        double hz = 0;
        if (!NoteFrequency(base, hz)) return Fail("'" + t + "' is not a note, r or .");
        if (!FNumberFor(hz, e.fnumber, e.block)) return Fail("'" + t + "' is too high");
        e.kind = Event::kNote;
      }
      events.push_back(e);
      for (int i = 1; i < count; ++i) events.push_back(Event{});
      // Checked after each token, so the overflow is reported at the token that caused it.
      if (static_cast<int>(events.size()) > p.rows)
        return Fail(name + " runs past the " + std::to_string(p.rows) + " rows of pattern '" +
                    open + "'");
    }
    return true;
  }

  static int DrumIndex(const std::string& name) {
    for (int d = 0; d < kDrumCount; ++d)
      if (name == kDrums[d].name) return d;
    return -1;
  }

  const Voice* FindVoice(const std::string& name) const {
    for (const Voice& v : score_.voices)
      if (v.name == name) return &v;
    return nullptr;
  }

  bool Instrument2Op(const std::string& name) {
    auto it = score_.instruments.find(name);
    if (it == score_.instruments.end()) return Fail("no instrument '" + name + "'");
    if (!it->second.mod) return Fail("instrument '" + name + "' needs 'mod' and 'car'");
    return true;
  }

  bool Instrument1Op(const std::string& name) {
    auto it = score_.instruments.find(name);
    if (it == score_.instruments.end()) return Fail("no instrument '" + name + "'");
    if (!it->second.op) return Fail("instrument '" + name + "' needs one 'op'");
    return true;
  }

  // Rhythm mode takes channels 6, 7 and 8 from the melodic voices.
  bool CheckChannels() {
    // Checked only once a drum is defined. With no drums, all nine channels are open to voices.
    if (!score_.rhythm()) return true;
    for (const Voice& v : score_.voices)
      if (v.channel >= 6)
        return Fail("voice " + v.name + " is on channel " + std::to_string(v.channel) +
                    ", which the drums use");
    return true;
  }

  SourcePosition pos_;
  Score& score_;
};

class Compiler {
 public:
  explicit Compiler(const Score& score) : s_(score) {}

  // One stream per order entry, each compiled from the chip state the entry
  // is entered with, so key-offs and drum retriggers are exact; entries whose
  // bytes come out equal share one stream.
  std::vector<uint8_t> Build() {
    // Pass 0 compiles every entry in order, each starting from the state the previous entry ended
    // in. If the state merged at the loop point differs from the one that entry was compiled with,
    // the entries from the loop point onward are compiled again, at most 8 passes in all.
    const int n = static_cast<int>(s_.order.size());
    std::vector<ChipState> entry(n);
    std::vector<std::vector<uint8_t>> streams(n);
    ChipState reset;
    std::vector<ChipState> ends(n);
    // The loop point is entered from the entry before it and from the last
    // entry; compile from there again until that merged state settles.
    int from = 0;
    for (int pass = 0; pass < 8; ++pass) {
      for (int k = from; k < n; ++k) {
        ChipState in = k == 0 ? reset : ends[k - 1];
        // On later passes the loop entry also counts the path from the last entry. For example, a
        // note still on at the song's end but off before the loop entry becomes unknown, so the
        // loop entry keys it off first.
        if (pass > 0 && k == s_.loopEntry) in = Merge(in, ends[n - 1]);
        entry[k] = in;
        // Stream updates `in`, so `in` then holds the state at the end of this entry.
        streams[k] = Stream(s_.patterns.at(s_.order[k]), k == 0, in);
        ends[k] = in;
      }
      if (s_.loopEntry < 0) break;
      const ChipState loopIn =
          Merge(s_.loopEntry == 0 ? reset : ends[s_.loopEntry - 1], ends[n - 1]);
      if (loopIn == entry[s_.loopEntry]) break;
      from = s_.loopEntry;
    }
    // The stub after the last entry: the jump back to the loop point, or stop.
    std::vector<uint8_t> stub;
    if (s_.loopEntry >= 0) {
      // The jump byte is followed by the order index of the loop entry; order holds at most 250
      // entries, so the index fits in a byte.
      stub = {kJump, static_cast<uint8_t>(s_.loopEntry)};
    } else {
      stub = {kStop};
    }
    streams.push_back(stub);

    // The table has 2 bytes per stream (the entries plus the stub), and offsets count from the
    // start of the file. With 3 entries the table takes 8 bytes and the first stream starts at
    // offset 8.
    std::vector<uint8_t> out(2 * streams.size());
    std::map<std::vector<uint8_t>, size_t> placed;
    for (size_t k = 0; k < streams.size(); ++k) {
      // emplace keeps the first offset for equal bytes, so a repeated stream reuses it.
      // CompileScore refuses output over 65535 bytes, so every offset fits in 16 bits.
      auto [it, fresh] = placed.emplace(streams[k], out.size());
      if (fresh) out.insert(out.end(), streams[k].begin(), streams[k].end());
      out[2 * k] = static_cast<uint8_t>(it->second & 0xFF);
      out[2 * k + 1] = static_cast<uint8_t>(it->second >> 8);
    }
    return out;
  }

 private:
  using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

  static void PutOperator(Pairs& w, uint8_t offset, const Operator& op) {
    w.push_back({static_cast<uint8_t>(0x20 + offset), op.r20});
    w.push_back({static_cast<uint8_t>(0x40 + offset), op.r40});
    w.push_back({static_cast<uint8_t>(0x60 + offset), op.r60});
    w.push_back({static_cast<uint8_t>(0x80 + offset), op.r80});
    w.push_back({static_cast<uint8_t>(0xE0 + offset), op.rE0});
  }

  static uint8_t Connection(const Instrument& ins) {
    // Feedback goes in bits 1..3 and the additive flag in bit 0; feedback 5 with additive gives
    // 0x0B.
    return static_cast<uint8_t>(ins.feedback << 1 | (ins.additive ? 1 : 0));
  }

  uint8_t RhythmBase() const {
    // BDh with every drum key bit clear. DrumRow ORs the key bits into this base.
    return static_cast<uint8_t>(s_.depth | (s_.rhythm() ? kRhythmOn : 0));
  }

  // Every instrument, the drum pitches and register BDh: the first row of
  // the song, which also follows every chip reset.
  void LoadAll(Pairs& w) const {
    // Each voice's modulator and carrier are loaded at its channel's offsets, then C0h + channel.
    // Voices are two-operator by the parser's check.
    for (const Voice& v : s_.voices) {
      const Instrument& ins = s_.instruments.at(v.instrument);
      const uint8_t m = kModulatorOffset[v.channel];
      PutOperator(w, m, *ins.mod);
      PutOperator(w, static_cast<uint8_t>(m + 3), *ins.car);
      w.push_back({static_cast<uint8_t>(0xC0 + v.channel), Connection(ins)});
    }
    if (s_.rhythm()) {
      for (int d = 0; d < kDrumCount; ++d) {
        const DrumDef& def = s_.drums[d];
        if (!def.used) continue;
        const Instrument& ins = s_.instruments.at(def.instrument);
        if (d == kBassDrum) {
          PutOperator(w, kDrums[d].op, *ins.mod);
          PutOperator(w, static_cast<uint8_t>(kDrums[d].op + 3), *ins.car);
          w.push_back({0xC6, Connection(ins)});
        } else {
          PutOperator(w, kDrums[d].op, *ins.op);
        }
      }
      for (int c = 6; c <= 8; ++c) {
        double hz = 0;
        // The default pitch applies unless a drum on this channel gave one; the parser lets only
        // one drum per channel do so.
        NoteFrequency(kDefaultDrumPitch[c - 6], hz);
        for (int d = 0; d < kDrumCount; ++d)
          if (kDrums[d].channel == c && s_.drums[d].hz) hz = *s_.drums[d].hz;
        int fnumber = 0, block = 0;
        FNumberFor(hz, fnumber, block);
        w.push_back({static_cast<uint8_t>(0xA0 + c), static_cast<uint8_t>(fnumber & 0xFF)});
        // Written without the key-on bit, so loading the pitch does not sound the channel.
        w.push_back(
            {static_cast<uint8_t>(0xB0 + c), static_cast<uint8_t>(block << 2 | fnumber >> 8)});
      }
    }
    w.push_back({kRhythmRegister, RhythmBase()});
  }

  std::vector<uint8_t> Stream(const Pattern& p, bool first, ChipState& chip) const {
    std::vector<uint8_t> out;
    for (int row = 0; row < p.rows; ++row) {
      if (s_.swingEven) {
        // A speed set in a row times the wait after the next row.
        out.push_back(kSpeed);
        // Row 0 sets swingOdd, which times the wait after row 1. Row 1 sets swingEven, which times
        // the wait after row 2.
        out.push_back(static_cast<uint8_t>(row % 2 ? s_.swingEven : s_.swingOdd));
      } else if (first && row == 0) {
        out.push_back(kSpeed);
        out.push_back(static_cast<uint8_t>(s_.speed));
      }
      Pairs w;
      // Only the song's first row loads the instruments, so entry 0's stream differs from later
      // entries that play the same pattern.
      if (first && row == 0) LoadAll(w);
      for (const Voice& v : s_.voices) {
        auto t = p.tracks.find(v.name);
        // A voice with no track in this pattern gets no writes, and whatever it was playing keeps
        // sounding.
        if (t != p.tracks.end()) VoiceEvent(t->second[row], v.channel, chip, w);
      }
      if (s_.rhythm()) DrumRow(p, row, chip, w);
      const bool last = row == p.rows - 1;
      // An empty row takes one byte. The last row still needs the 0xFE close code, so it can come
      // out as 01 FF FE with no pairs.
      if (w.empty() && !last) {
        out.push_back(kEmptyRow);
        continue;
      }
      out.push_back(kWrites);
      for (auto [r, v] : w) {
        out.push_back(r);
        out.push_back(v);
      }
      out.push_back(kCloseRegister);
      out.push_back(last ? kCloseNextEntry : kCloseStay);
    }
    return out;
  }

  static void VoiceEvent(const Event& e, int c, ChipState& chip, Pairs& w) {
    const uint8_t a0 = static_cast<uint8_t>(0xA0 + c), b0 = static_cast<uint8_t>(0xB0 + c);
    if (e.kind == Event::kNote) {
      // A sounding note is keyed off first, so the new one attacks afresh.
      if (chip.key[c] != ChipState::kOff) w.push_back({b0, chip.b0[c]});
      chip.b0[c] = static_cast<uint8_t>(e.block << 2 | e.fnumber >> 8);
      w.push_back({a0, static_cast<uint8_t>(e.fnumber & 0xFF)});
      w.push_back({b0, static_cast<uint8_t>(kKeyOn | chip.b0[c])});
      chip.key[c] = ChipState::kOn;
    } else if (e.kind == Event::kOff && chip.key[c] != ChipState::kOff) {
      w.push_back({b0, chip.b0[c]});
      chip.key[c] = ChipState::kOff;
    }
  }

  // A drum is keyed on in the row of its hit and off in the next row (or off
  // and on again in the same row when it is hit again).
  void DrumRow(const Pattern& p, int row, ChipState& chip, Pairs& w) const {
    uint8_t hits = 0;
    for (int d = 0; d < kDrumCount; ++d) {
      auto t = p.tracks.find(kDrums[d].name);
      if (t != p.tracks.end() && t->second[row].kind == Event::kHit) hits |= kDrums[d].keyBit;
    }
    const uint8_t base = RhythmBase();
    // A drum still keyed on from the last row is hit again, so all key bits are cleared first to
    // make it attack again.
    if (chip.drumsOn & hits) w.push_back({kRhythmRegister, base});
    // With bd on from the last row and bd and hh hit now, this writes base and then base | 0x11.
    // With no hits after bd, it writes base alone to key bd off. Rows with neither write nothing.
    if (chip.drumsOn != 0 || hits != 0)
      w.push_back({kRhythmRegister, static_cast<uint8_t>(base | hits)});
    chip.drumsOn = hits;
  }

  const Score& s_;
};

}  // namespace

bool FNumberFor(double hz, int& fnumber, int& block) {
  // Blocks are tried from 0 upward, and the first F-number of at most 1023 wins, which gives the
  // finest pitch step. False means the rounded F-number is 0 or the note is too high even for
  // block 7.
  for (int b = 0; b < 8; ++b) {
    const long f = std::lround(hz * std::ldexp(1.0, 20 - b) / kOplClock);
    if (f <= 1023) {
      fnumber = static_cast<int>(f);
      block = b;
      return f > 0;
    }
  }
  return false;
}

bool NoteFrequency(const std::string& name, double& hz) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() != 3 || name[0] < 'A' || name[0] > 'G' || name[2] < '0' || name[2] > '7')
    return false;
  // The octave digit runs 0..7, with '#' raising and 'b' lowering by a semitone, so "Cb4" is the
  // same key as "B-3".
  int semitone = kSemitone[name[0] - 'A'];
  if (name[1] == '#') {
    ++semitone;
  } else if (name[1] == 'b') {
    --semitone;
  } else if (name[1] != '-') {
    return false;
  }
  // A-4 gives 12*5 + 9 = 69, which is 440 Hz. C-4 gives 60, about 261.63 Hz.
  const int key = 12 * (name[2] - '0' + 1) + semitone;  // 69 is A-4
  hz = 440.0 * std::pow(2.0, (key - 69) / 12.0);
  return true;
}

bool CompileScore(const std::string& text, const std::string& fileName, std::vector<uint8_t>& out,
                  std::string& error) {
  Score score;
  Parser parser(fileName, score);
  if (!parser.Parse(text, error)) return false;
  out = Compiler(score).Build();
  // Stream offsets in the table are 16 bits, so a larger file could not be addressed.
  if (out.size() > 0xFFFF) {
    error = fileName + ": the music is " + std::to_string(out.size()) +
            " bytes, more than the 65535 the player can hold";
    return false;
  }
  return true;
}

}  // namespace tools
