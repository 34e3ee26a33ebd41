#include "tools/scriptasm/script_assembler.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "tools/common/text_source.h"

namespace scriptasm {
namespace {

using tools::StripComment;
using tools::Trim;
using tools::Words;

enum class Thread { Spawn, Animation, Behaviour };
enum class Section { Common, Level };

// What an operand names, which decides how it is written and checked.
enum class Operand { Number, Label, Role, Frame };

struct OpInfo {
  const char* name;
  int16_t code;
  std::vector<Operand> operands;
};

const std::vector<OpInfo>& Ops() {
  using O = Operand;
  static const std::vector<OpInfo> ops = {
      {"PlaySound", -104, {O::Number}},
      {"FallStep", -102, {}},
      {"StartFall", -100, {O::Number}},
      {"SetEffectBits", -98, {O::Number}},
      {"SetHitsLeft", -96, {O::Number, O::Number}},
      {"SetCollisionClass", -94, {O::Number}},
      {"SetCollisionMask", -92, {O::Number}},
      {"SetHandler", -90, {O::Number}},
      {"Remove", -88, {O::Number}},
      {"SetStepSize", -86, {O::Number}},
      {"Spawn", -72, {O::Label, O::Number, O::Number}},
      {"Goto", -70, {O::Label}},
      {"PlayFrames", -68, {O::Frame, O::Frame}},
      {"WaitRandom", -56, {O::Number, O::Number}},
      {"Wait", -54, {O::Number}},
      {"WaitSignal", -52, {O::Number}},
      {"Signal", -50, {O::Number}},
      {"Loop", -48, {O::Label}},
      {"SetLoopCount", -46, {O::Number}},
      {"SetRecipient", -44, {O::Number}},
      {"SetFrameTicks", -42, {O::Number}},
      {"SetMoveTicks", -40, {O::Number}},
      {"SetSpriteSet", -38, {O::Role}},
      {"SetBehaviour", -34, {O::Label}},
      {"SetAnimation", -32, {O::Label}},
      {"GotoIgnoring", -20, {O::Number, O::Label}},
      {"WaitGlobalFlags", -16, {O::Number}},
      {"SetGlobalFlags", -14, {O::Number}},
      {"Kill", -10, {}},
      {"End", -8, {}},
      {"Restart", -6, {}},
  };
  return ops;
}

const OpInfo* OpByName(const std::string& name) {
  for (const OpInfo& op : Ops()) {
    if (name == op.name) return &op;
  }
  return nullptr;
}

const OpInfo* OpByCode(int16_t code) {
  for (const OpInfo& op : Ops()) {
    if (code == op.code) return &op;
  }
  return nullptr;
}

constexpr int16_t kLoop = -48;
constexpr int16_t kSetLoopCount = -46;
constexpr int kMaxRole = 180;
constexpr int kHeroRole = 0x80;
constexpr int kSentinelX = 30000;

struct Loc {
  std::string file;
  int line = 0;
  std::string Where() const { return file + ":" + std::to_string(line) + ": "; }
};

struct Fixup {
  Section section;
  size_t at;
  std::string label;
  Loc loc;
};

struct LabelDef {
  Section section;
  size_t at;
  Loc loc;
  bool ambiguous = false;
};

struct Placement {
  int script;
  int x, y;
  uint16_t param;
  int spare;
  Loc loc;
};

struct Expectation {
  std::string what;
  long value;
  Loc loc;
};

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Parses a decimal number, or hexadecimal with a trailing h.
std::optional<long> ParseNumber(std::string t) {
  if (t.empty()) return std::nullopt;
  int base = 10;
  if (t.size() > 1 && (t.back() == 'h' || t.back() == 'H')) {
    base = 16;
    t.pop_back();
  }
  size_t used = 0;
  long v = 0;
  try {
    v = std::stol(t, &used, base);
  } catch (...) {
    return std::nullopt;
  }
  if (used != t.size()) return std::nullopt;
  return v;
}

bool IsLabel(const std::string& t) {
  return (StartsWith(t, "+") || StartsWith(t, "L+")) && t.size() > 2 && t.back() == 'h';
}

// The position a label like +01A6h or L+0030h names, in its section.
std::optional<std::pair<Section, long>> LabelPosition(const std::string& t) {
  if (!IsLabel(t)) return std::nullopt;
  const bool level = t[0] == 'L';
  auto v = ParseNumber(t.substr(level ? 2 : 1));
  if (!v) return std::nullopt;
  return std::make_pair(level ? Section::Level : Section::Common, *v);
}

std::string Hex(long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04lXh", v);
  return buf;
}

std::string Unquote(std::string name) {
  if (name.size() >= 2 && name.front() == '`' && name.back() == '`') {
    return name.substr(1, name.size() - 2);
  }
  return name;
}

class Assembler {
 public:
  Assembler(const AssembleOptions& options, Assembly& out, std::vector<std::string>& errors)
      : options_(options), out_(out), errors_(errors) {}

  void Line(const Loc& loc, const std::string& raw) {
    loc_ = loc;
    std::string line = Trim(StripComment(raw));
    if (line.empty()) return;
    if (StartsWith(line, "- ")) return Script(Trim(line.substr(2)));
    const std::vector<std::string> w = Words(line);
    const std::string& key = w[0];
    if (key == "errand") return Errand(line);
    if (key == "text") return Text(line);
    if (key == "spare") return Spare(line);
    if (key == "role") return Role(w);
    if (key == "script") return TableEntry(w);
    if (key == "place") return Place(w);
    if (key == "fill") return Fill(w);
    if (key == "front") return Front(w);
    if (key == "expect") return Expect(w);
    Fail("unknown line \"" + key + "\"");
  }

  bool Finish();

 private:
  std::vector<uint8_t>& Bytes(Section s) { return s == Section::Common ? common_ : level_; }

  void Fail(const std::string& what) { errors_.push_back(loc_.Where() + what); }
  void FailAt(const Loc& loc, const std::string& what) { errors_.push_back(loc.Where() + what); }

  void Word(Section s, long v) {
    const uint16_t u = static_cast<uint16_t>(v);
    Bytes(s).push_back(static_cast<uint8_t>(u & 0xFF));
    Bytes(s).push_back(static_cast<uint8_t>(u >> 8));
  }

  void LabelWord(Section s, const std::string& label) {
    fixups_.push_back({s, Bytes(s).size(), label, loc_});
    Word(s, 0);
  }

  // A word that is a number or a label.
  void ValueWord(Section s, const std::string& token) {
    if (IsLabel(token) || (!token.empty() && std::isalpha(static_cast<unsigned char>(token[0])))) {
      LabelWord(s, Unquote(token));
      return;
    }
    auto v = ParseNumber(token);
    if (!v || *v < -32768 || *v > 65535) return Fail("bad number \"" + token + "\"");
    Word(s, *v);
  }

  // Defines a label here; a +hhhh or L+hhhh label (or its "at" position)
  // must be the position reached.
  void Define(const std::string& name, Section s, std::optional<std::string> at = std::nullopt) {
    const size_t here = Bytes(s).size();
    const std::string& check = at ? *at : name;
    if (auto pos = LabelPosition(check)) {
      if (pos->first != s) {
        Fail("label " + check + " belongs to the other part");
      } else if (static_cast<size_t>(pos->second) != here) {
        Fail("label " + check + " is at " + (s == Section::Level ? "L+" : "+") + Hex(here));
      }
    }
    auto [it, added] = labels_.try_emplace(name, LabelDef{s, here, loc_});
    if (!added) {
      if (LabelPosition(name)) {
        Fail("label " + name + " defined twice");
      } else {
        it->second.ambiguous = true;
      }
    }
  }

  // Header "[name] [`Name`]... [at +hhhh]" before a record's colon.
  void DefineHeader(const std::vector<std::string>& words, size_t from, Section s) {
    std::optional<std::string> at;
    std::vector<std::string> names;
    for (size_t i = from; i < words.size(); ++i) {
      if (words[i] == "at" && i + 1 < words.size()) {
        at = words[++i];
      } else {
        names.push_back(Unquote(words[i]));
      }
    }
    for (size_t i = 0; i < names.size(); ++i) Define(names[i], s, i == 0 ? at : std::nullopt);
  }

  void Script(const std::string& line);
  void Errand(const std::string& line);
  void Text(const std::string& line);
  void Spare(const std::string& line);
  void Role(const std::vector<std::string>& w);
  void TableEntry(const std::vector<std::string>& w);
  void Place(const std::vector<std::string>& w);
  void Fill(const std::vector<std::string>& w);
  void Front(const std::vector<std::string>& w);
  void Expect(const std::vector<std::string>& w);
  bool TextBody(const std::string& body, int width, int height, bool spare);
  void CheckFrames();

  const AssembleOptions& options_;
  Assembly& out_;
  std::vector<std::string>& errors_;
  Loc loc_;
  std::vector<uint8_t> common_, level_;
  std::map<std::string, LabelDef> labels_;
  std::vector<Fixup> fixups_;
  std::vector<std::string> table_;
  std::vector<Loc> tableLocs_;
  std::vector<Placement> placements_;
  std::vector<Expectation> expectations_;
  int front_ = -1;
  // Every script start and the thread it is written for, and where each op
  // of a script came from, for the frame check.
  std::vector<std::pair<std::string, Thread>> starts_;
  std::map<std::pair<Section, size_t>, Loc> opLocs_;
};

// The ops of one script body, with loops and entry marks.
class BodyParser {
 public:
  BodyParser(const std::string& body, Thread thread) : thread_(thread) {
    std::string cur;
    auto flush = [&] {
      if (!cur.empty()) tokens_.push_back(cur);
      cur.clear();
    };
    for (char c : body) {
      if (c == '[' || c == ']' || c == ';') {
        flush();
        tokens_.push_back(std::string(1, c));
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        flush();
      } else {
        cur += c;
      }
    }
    flush();
  }

  // Emits through the callbacks; returns false with an error text.
  struct Sink {
    std::function<void(long)> word;
    std::function<void(const std::string&)> label;
    std::function<void(const std::vector<std::string>&)> mark;  // [label names]
    std::function<void()> opStart;
    std::function<std::string()> loopLabel;  // a fresh label at the next word
  };

  bool Parse(const Sink& sink, std::string& error) {
    sink_ = &sink;
    if (!Sequence(false, error)) return false;
    if (pos_ != tokens_.size()) {
      error = "unexpected \"" + tokens_[pos_] + "\"";
      return false;
    }
    if (!ends_) {
      error = "the script does not end (End, Kill, Restart, Goto or an endless loop)";
      return false;
    }
    return true;
  }

 private:
  bool More() const { return pos_ < tokens_.size(); }
  const std::string& Peek() const { return tokens_[pos_]; }

  bool Sequence(bool inLoop, std::string& error) {
    while (More()) {
      const std::string t = Peek();
      if (t == ";") {
        ++pos_;
        continue;
      }
      if (t == "]") {
        if (inLoop) return true;
        error = "\"]\" without \"[\"";
        return false;
      }
      if (!Op(error)) return false;
    }
    if (inLoop) {
      error = "loop without \"]\"";
      return false;
    }
    return true;
  }

  bool Op(std::string& error) {
    const std::string t = tokens_[pos_++];
    if (t == "[") {
      std::vector<std::string> names;
      while (More() && Peek() != "]") names.push_back(Unquote(tokens_[pos_++]));
      if (!More() || names.empty() || !IsLabel(names[0])) {
        error = "bad entry mark";
        return false;
      }
      ++pos_;
      sink_->mark(names);
      return true;
    }
    // n x[ ... ] and inf x[ ... ]
    std::optional<long> count;
    if (t == "inf" || t == "infx") {
      if (t == "inf" && More() && Peek() == "x") ++pos_;
      count = -1;
    } else if (t.size() > 1 && t.back() == 'x' && ParseNumber(t.substr(0, t.size() - 1))) {
      count = ParseNumber(t.substr(0, t.size() - 1));
    }
    if (count) {
      if (!More() || Peek() != "[") {
        error = "a loop needs \"[\"";
        return false;
      }
      ++pos_;
      sink_->opStart();
      sink_->word(kSetLoopCount);
      sink_->word(*count);
      const std::string top = sink_->loopLabel();
      if (!Sequence(true, error)) return false;
      ++pos_;
      sink_->opStart();
      sink_->word(kLoop);
      sink_->label(top);
      ends_ = *count == -1 || *count == 0;
      lastLoopCount_ = *count;
      return true;
    }
    sink_->opStart();
    if (t == "move") {
      if (thread_ == Thread::Animation) {
        error = "a move in an animation script";
        return false;
      }
      if (pos_ + 2 >= tokens_.size() || tokens_[pos_ + 1] != "for") {
        error = "write a move as \"move b for d\"";
        return false;
      }
      auto b = ParseNumber(tokens_[pos_]);
      auto d = ParseNumber(tokens_[pos_ + 2]);
      pos_ += 3;
      if (!b || *b < 1 || *b > 15 || !d || *d < -32768 || *d > 65535) {
        error = "bad move";
        return false;
      }
      sink_->word(*b);
      sink_->word(*d);
      ends_ = false;
      return true;
    }
    if (auto frame = ParseNumber(t)) {
      if (thread_ != Thread::Animation) {
        error = "a bare number outside an animation script";
        return false;
      }
      if (*frame < 0 || *frame > 32767) {
        error = "bad frame " + t;
        return false;
      }
      sink_->word(*frame);
      ends_ = false;
      return true;
    }
    const OpInfo* op = OpByName(t);
    if (op == nullptr) {
      error = "unknown op \"" + t + "\"";
      return false;
    }
    sink_->word(op->code);
    std::vector<long> values;
    for (Operand kind : op->operands) {
      if (!More() || Peek() == ";" || Peek() == "]" || Peek() == "[") {
        error =
            std::string(op->name) + " needs " + std::to_string(op->operands.size()) + " operand(s)";
        return false;
      }
      const std::string v = tokens_[pos_++];
      if (kind == Operand::Label) {
        sink_->label(Unquote(v));
        values.push_back(0);
        continue;
      }
      auto n = ParseNumber(v);
      if (!n || *n < -32768 || *n > 65535) {
        error = "bad operand \"" + v + "\" of " + op->name;
        return false;
      }
      if (kind == Operand::Role && (*n < 0 || *n > kMaxRole)) {
        error = "role code " + v + " is above 180";
        return false;
      }
      sink_->word(*n);
      values.push_back(*n);
    }
    if (op->code == kSetLoopCount) lastLoopCount_ = values[0];
    const std::string name = op->name;
    ends_ = name == "End" || name == "Kill" || name == "Restart" || name == "Goto" ||
            name == "GotoIgnoring" ||
            (op->code == kLoop && (lastLoopCount_ == -1 || lastLoopCount_ == 0));
    return true;
  }

  std::vector<std::string> tokens_;
  size_t pos_ = 0;
  Thread thread_;
  const Sink* sink_ = nullptr;
  bool ends_ = false;
  long lastLoopCount_ = 1;
};

void Assembler::Script(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return Fail("a script needs \"thread:\"");
  const std::string header = line.substr(0, colon);
  std::string body = Trim(line.substr(colon + 1));
  // Comments in parentheses.
  std::string plain;
  int depth = 0;
  for (char c : body) {
    if (c == '(') ++depth;
    if (depth == 0) plain += c;
    if (c == ')' && depth > 0) --depth;
  }
  body = Trim(plain);
  if (!body.empty() && body.back() == '.') body.pop_back();

  const size_t comma = header.rfind(',');
  if (comma == std::string::npos) return Fail("a script needs \", thread\"");
  const std::string threadName = Trim(header.substr(comma + 1));
  Thread thread;
  if (threadName == "spawn") {
    thread = Thread::Spawn;
  } else if (threadName == "animation") {
    thread = Thread::Animation;
  } else if (threadName == "behaviour") {
    thread = Thread::Behaviour;
  } else {
    return Fail("unknown thread \"" + threadName + "\"");
  }
  std::vector<std::string> words = Words(header.substr(0, comma));
  if (words.empty() || !IsLabel(words[0])) return Fail("a script starts with its label");
  const Section s = LabelPosition(words[0])->first;
  // "template n" is a note for the reader.
  std::vector<std::string> names;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "template" && i + 1 < words.size()) {
      ++i;
    } else {
      names.push_back(words[i]);
    }
  }
  DefineHeader(names, 0, s);
  starts_.emplace_back(names[0], thread);

  int loops = 0;
  BodyParser::Sink sink;
  sink.word = [&](long v) { Word(s, v); };
  sink.label = [&](const std::string& l) { LabelWord(s, l); };
  sink.mark = [&](const std::vector<std::string>& n) { DefineHeader(n, 0, s); };
  sink.opStart = [&] { opLocs_[{s, Bytes(s).size()}] = loc_; };
  sink.loopLabel = [&] {
    const std::string name = names[0] + ".loop" + std::to_string(++loops);
    Define(name, s);
    return name;
  };
  std::string error;
  if (!BodyParser(body, thread).Parse(sink, error)) Fail(error);
}

void Assembler::Errand(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return Fail("an errand needs \":\"");
  const std::vector<std::string> head = Words(line.substr(0, colon));
  const std::vector<std::string> fields = Words(line.substr(colon + 1));
  if (head.size() < 3) return Fail("write \"errand k +hhhh: ten words\"");
  if (fields.size() != 10) return Fail("an errand record has ten words");
  if (head[1] == "0") Define("ErrandTable", Section::Common);
  DefineHeader(head, 2, Section::Common);
  for (const std::string& f : fields) ValueWord(Section::Common, f);
}

// x,y "chars"; ... : the body lines of a text box. Spare list lines each
// stand behind the bytes 02h 04h and end with their own end byte.
bool Assembler::TextBody(const std::string& body, int width, int height, bool spare) {
  std::vector<uint8_t>& b = common_;
  size_t i = 0;
  auto skip = [&] {
    while (i < body.size() && (std::isspace(static_cast<unsigned char>(body[i])) || body[i] == ';'))
      ++i;
  };
  skip();
  while (i < body.size()) {
    size_t quote = body.find('"', i);
    if (quote == std::string::npos) {
      Fail("a text line needs x,y \"chars\"");
      return false;
    }
    const std::string pen = Trim(body.substr(i, quote - i));
    const size_t commaAt = pen.find(',');
    auto x = ParseNumber(Trim(pen.substr(0, commaAt)));
    auto y =
        commaAt == std::string::npos ? std::nullopt : ParseNumber(Trim(pen.substr(commaAt + 1)));
    if (!x || !y || *x < 0 || *x > 255 || *y < 0 || *y > 255) {
      Fail("bad pen position \"" + pen + "\"");
      return false;
    }
    std::string chars;
    i = quote + 1;
    for (; i < body.size() && body[i] != '"'; ++i) {
      if (body[i] == '\\' && i + 1 < body.size()) {
        ++i;
        if (body[i] == 'x' && i + 2 < body.size()) {
          chars += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
          i += 2;
          continue;
        }
      }
      chars += body[i];
    }
    if (i >= body.size()) {
      Fail("a string without its closing quote");
      return false;
    }
    ++i;
    for (char c : chars) {
      if (c == 0 || c == 1) {
        Fail("a text byte 00h or 01h inside \"" + chars + "\"");
        return false;
      }
    }
    const long right = *x + 8 * static_cast<long>(chars.size());
    if (right > width / 8 * 8 || *y + 8 > height) {
      Fail("\"" + chars + "\" does not fit its box of " + std::to_string(width) + " x " +
           std::to_string(height));
      return false;
    }
    if (spare) {
      b.push_back(2);
      b.push_back(4);
    }
    b.push_back(1);
    b.push_back(static_cast<uint8_t>(*x));
    b.push_back(static_cast<uint8_t>(*y));
    for (char c : chars) b.push_back(static_cast<uint8_t>(c));
    if (spare) b.push_back(0);
    skip();
  }
  return true;
}

void Assembler::Text(const std::string& line) {
  const size_t colon = line.find(':');
  const size_t colon2 = colon == std::string::npos ? colon : line.find(':', colon + 1);
  if (colon2 == std::string::npos) return Fail("write \"text n +hhhh: top width height: body\"");
  const std::vector<std::string> head = Words(line.substr(0, colon));
  const std::vector<std::string> box = Words(line.substr(colon + 1, colon2 - colon - 1));
  if (head.size() < 3 || box.size() != 3)
    return Fail("write \"text n +hhhh: top width height: body\"");
  DefineHeader(head, 2, Section::Common);
  long dims[3];
  for (int k = 0; k < 3; ++k) {
    auto v = ParseNumber(box[k]);
    if (!v) return Fail("bad number \"" + box[k] + "\"");
    dims[k] = *v;
    Word(Section::Common, *v);
  }
  const std::string body = Trim(line.substr(colon2 + 1));
  if (body != "(empty)" && !TextBody(body, dims[1], dims[2], false)) return;
  common_.push_back(0);
}

void Assembler::Spare(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return Fail("write \"spare +hhhh: lines\"");
  DefineHeader(Words(line.substr(0, colon)), 1, Section::Common);
  // Lines as wide as the screen.
  TextBody(line.substr(colon + 1), 320, 200, true);
}

void Assembler::Role(const std::vector<std::string>& w) {
  auto code = w.size() == 3 ? ParseNumber(w[1]) : std::nullopt;
  if (!code || *code < 1 || *code > kMaxRole) return Fail("write \"role n SetName\" (n 1..180)");
  out_.roles.push_back({static_cast<int>(*code), w[2]});
}

void Assembler::TableEntry(const std::vector<std::string>& w) {
  auto n = w.size() == 3 ? ParseNumber(w[1]) : std::nullopt;
  if (!n) return Fail("write \"script n label\"");
  if (*n != static_cast<long>(table_.size()) + 1) {
    return Fail("script " + w[1] + " should be number " + std::to_string(table_.size() + 1));
  }
  table_.push_back(Unquote(w[2]));
  tableLocs_.push_back(loc_);
}

void Assembler::Place(const std::vector<std::string>& w) {
  if (w.size() < 4) return Fail("write \"place n x y [param hhhhh] [spare s]\"");
  auto n = ParseNumber(w[1]), x = ParseNumber(w[2]), y = ParseNumber(w[3]);
  if (!n || !x || !y || *n < 1 || *n > 255 || *x < -32768 || *x > 32767 || *y < -32768 ||
      *y > 32767) {
    return Fail("bad placement");
  }
  if (*x == kSentinelX) return Fail("x 30000 ends the placement list");
  Placement p{static_cast<int>(*n), static_cast<int>(*x),
              static_cast<int>(*y), 0,
              static_cast<int>(*n), loc_};
  for (size_t i = 4; i + 1 < w.size(); i += 2) {
    auto v = ParseNumber(w[i + 1]);
    if (!v) return Fail("bad number \"" + w[i + 1] + "\"");
    if (w[i] == "param") {
      p.param = static_cast<uint16_t>(*v);
    } else if (w[i] == "spare") {
      p.spare = static_cast<int>(*v);
    } else {
      return Fail("unknown word \"" + w[i] + "\"");
    }
  }
  if (w.size() % 2 != 0) return Fail("bad placement");
  placements_.push_back(p);
}

void Assembler::Fill(const std::vector<std::string>& w) {
  auto n = w.size() == 3 ? ParseNumber(w[2]) : std::nullopt;
  auto pos = w.size() == 3 ? LabelPosition(w[1]) : std::nullopt;
  if (!n || !pos || *n < 0) return Fail("write \"fill L+hhhh n\"");
  Define(w[1], pos->first);
  Bytes(pos->first).resize(Bytes(pos->first).size() + *n, 0);
}

void Assembler::Front(const std::vector<std::string>& w) {
  auto n = w.size() == 2 ? ParseNumber(w[1]) : std::nullopt;
  if (!n || *n < 1 || *n > 0x8000) return Fail("write \"front n\" (at least 1)");
  front_ = static_cast<int>(*n);
}

void Assembler::Expect(const std::vector<std::string>& w) {
  auto n = w.size() == 3 ? ParseNumber(w[2]) : std::nullopt;
  if (!n) return Fail("write \"expect what n\"");
  expectations_.push_back({w[1], *n, loc_});
}

// Follows every script from where it is entered, with the role its actor
// has selected by then, and checks each frame it names against that set.
void Assembler::CheckFrames() {
  const std::vector<uint8_t>& block = out_.block;
  std::map<int, int> frameCounts = options_.engineRoleFrames;
  for (const LevelRole& r : out_.roles) {
    auto it = options_.setFrames.find(r.set);
    if (it != options_.setFrames.end()) frameCounts[r.code] = it->second;
  }
  std::set<std::tuple<size_t, Thread, int>> seen;
  std::map<size_t, Loc> locs;
  for (const auto& [key, loc] : opLocs_) {
    locs[(key.first == Section::Common ? out_.commonStart : out_.scriptTable) + key.second] = loc;
  }
  auto where = [&](size_t pos) {
    auto it = locs.upper_bound(pos);
    return it == locs.begin() ? Loc{} : std::prev(it)->second;
  };
  std::function<void(size_t, Thread, int)> walk = [&](size_t pos, Thread thread, int role) {
    // A loop whose count never runs out is left only by its jump back.
    long loopCount = 1;
    while (pos + 1 < block.size()) {
      if (!seen.insert({pos, thread, role}).second) return;
      const int16_t w = static_cast<int16_t>(block[pos] | block[pos + 1] << 8);
      auto operand = [&](int k) {
        const size_t at = pos + 2 + 2 * k;
        return at + 1 < block.size() ? static_cast<int16_t>(block[at] | block[at + 1] << 8) : 0;
      };
      auto frame = [&](int f) {
        auto count = frameCounts.find(role);
        if (count != frameCounts.end() && (f < 0 || f >= count->second)) {
          FailAt(where(pos), "frame " + std::to_string(f) + " is outside the " +
                                 std::to_string(count->second) + " frames of role " +
                                 std::to_string(role));
        }
      };
      if (w >= 0) {
        if (thread == Thread::Animation) {
          frame(w);
          pos += 2;
        } else {
          pos += w >= 1 && w <= 15 ? 4 : 2;
        }
        continue;
      }
      const OpInfo* op = OpByCode(w);
      if (op == nullptr) return;
      const std::string name = op->name;
      const size_t next = pos + 2 + 2 * op->operands.size();
      if (name == "SetSpriteSet") role = operand(0);
      if (name == "PlayFrames") {
        frame(operand(0) & 0xFF);
        frame(operand(1) & 0xFF);
      }
      if (name == "SetAnimation") walk(static_cast<uint16_t>(operand(0)), Thread::Animation, role);
      if (name == "SetBehaviour") walk(static_cast<uint16_t>(operand(0)), Thread::Behaviour, role);
      if (name == "Spawn") walk(static_cast<uint16_t>(operand(0)), Thread::Spawn, -1);
      if (name == "SetLoopCount") loopCount = operand(0);
      if (name == "End" || name == "Kill" || name == "Restart") return;
      if (op->code == kLoop && (loopCount == -1 || loopCount == 0)) return;
      if (name == "Goto") {
        pos = static_cast<uint16_t>(operand(0));
      } else if (name == "GotoIgnoring") {
        pos = static_cast<uint16_t>(operand(1));
      } else {
        pos = next;
      }
    }
  };
  for (const auto& [label, thread] : starts_) {
    if (thread == Thread::Spawn) walk(out_.labels[label], thread, -1);
  }
  // The engine gives the hero his animation scripts itself.
  for (const std::string& name : EngineLabels()) {
    auto it = labels_.find(name);
    if (name.rfind("Hero", 0) == 0 && name != "HeroScript" && it != labels_.end()) {
      walk(out_.labels[name], Thread::Animation, kHeroRole);
    }
  }
}

bool Assembler::Finish() {
  const size_t before = errors_.size();
  const int front = options_.front >= 0 ? options_.front : (front_ >= 0 ? front_ : 1);
  const bool level = !table_.empty() || !placements_.empty() || !level_.empty();
  out_.commonStart = static_cast<uint16_t>(front);
  const size_t tableAt = front + common_.size();
  const size_t entries = table_.size() + 1;
  const size_t placementsAt = tableAt + 2 * entries + 8;
  const size_t levelAt = placementsAt + 8 * placements_.size() + 8;
  const size_t total = level ? levelAt + level_.size() : tableAt;
  if (total > 0x10000) {
    errors_.push_back("the block is " + std::to_string(total) + " bytes, more than 64 KB");
    return false;
  }
  out_.scriptTable = level ? static_cast<uint16_t>(tableAt) : 0;
  out_.placementList = level ? static_cast<uint16_t>(placementsAt) : 0;
  out_.scriptTableEntries = level ? static_cast<int>(entries) : 0;
  out_.placements = static_cast<int>(placements_.size());

  auto base = [&](Section s) { return s == Section::Common ? tableAt - common_.size() : levelAt; };
  for (const auto& [name, def] : labels_) {
    out_.labels[name] = static_cast<uint16_t>(base(def.section) + def.at);
  }
  auto resolve = [&](const std::string& label, const Loc& loc) -> std::optional<uint16_t> {
    auto it = labels_.find(label);
    if (it == labels_.end()) {
      FailAt(loc, "label " + label + " does not resolve");
      return std::nullopt;
    }
    if (it->second.ambiguous) {
      FailAt(loc, "label " + label + " names more than one place");
      return std::nullopt;
    }
    return out_.labels[label];
  };

  std::vector<uint8_t>& b = out_.block;
  b.assign(total, 0);
  auto put = [&](size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::copy(common_.begin(), common_.end(), b.begin() + front);
  if (level) {
    for (size_t n = 0; n < table_.size(); ++n) {
      const size_t at = tableAt + 2 * (n + 1);
      if (auto v = resolve(table_[n], tableLocs_[n])) put(at, *v);
      out_.offsetWords.push_back(static_cast<uint16_t>(at));
    }
    put(placementsAt - 8, static_cast<uint16_t>(-kSentinelX));
    for (size_t n = 0; n < placements_.size(); ++n) {
      const Placement& p = placements_[n];
      if (p.script >= static_cast<int>(entries)) {
        FailAt(p.loc, "script " + std::to_string(p.script) + " is not in the table of " +
                          std::to_string(entries) + " entries");
      }
      const size_t at = placementsAt + 8 * n;
      put(at, static_cast<uint16_t>(p.x));
      put(at + 2, static_cast<uint16_t>(p.y));
      put(at + 4, p.param);
      b[at + 6] = static_cast<uint8_t>(p.script);
      b[at + 7] = static_cast<uint8_t>(p.spare);
    }
    put(levelAt - 8, kSentinelX);
    std::copy(level_.begin(), level_.end(), b.begin() + levelAt);
  }
  for (const Fixup& f : fixups_) {
    const size_t at = base(f.section) + f.at;
    if (auto v = resolve(f.label, f.loc)) put(at, *v);
    out_.offsetWords.push_back(static_cast<uint16_t>(at));
  }
  if (errors_.size() != before) return false;

  for (const Expectation& e : expectations_) {
    long got = -1;
    if (e.what == "common") got = static_cast<long>(common_.size());
    if (e.what == "entries") got = static_cast<long>(entries);
    if (e.what == "placements") got = static_cast<long>(placements_.size());
    if (e.what == "levelscripts") got = static_cast<long>(level_.size());
    if (e.what == "size") got = static_cast<long>(total);
    if (level && e.what == "scripttable") got = static_cast<long>(tableAt);
    if (level && e.what == "placementlist") got = static_cast<long>(placementsAt);
    if (level && e.what == "endsentinel") got = static_cast<long>(levelAt - 8);
    if (got < 0) {
      FailAt(e.loc, "nothing to expect called \"" + e.what + "\"");
    } else if (got != e.value) {
      FailAt(e.loc, e.what + " is " + std::to_string(got) + ", not " + std::to_string(e.value));
    }
  }
  CheckFrames();
  return errors_.size() == before;
}

}  // namespace

const std::vector<std::string>& EngineLabels() {
  static const std::vector<std::string> names = {
      "HeroScript",          "HeroStandRightScript",  "HeroStandLeftScript",
      "HeroWalkLeftScript",  "HeroWalkRightScript",   "HeroJumpLeftScript",
      "HeroJumpRightScript", "HeroDuckLeftScript",    "HeroDuckedLeftScript",
      "HeroDuckRightScript", "HeroDuckedRightScript", "HeroClimbUpScript",
      "HeroClimbDownScript", "HeroHurtLeftScript",    "HeroHurtRightScript",
      "ShotRightScript",     "ShotLeftScript",        "PuffScript",
      "CoinScript",          "ErrandTable",           "CannotCarryText",
      "NotEnoughMoneyText",  "BargainFailedText",     "BargainOkText",
      "ExtraMoneyText",      "TollGuardText",
  };
  return names;
}

bool Assemble(const std::vector<SourceFile>& sources, const AssembleOptions& options, Assembly& out,
              std::vector<std::string>& errors) {
  out = Assembly{};
  const size_t before = errors.size();
  Assembler assembler(options, out, errors);
  for (const SourceFile& source : sources) {
    std::istringstream in(source.text);
    int n = 0;
    for (std::string line; std::getline(in, line);) assembler.Line({source.path, ++n}, line);
  }
  if (errors.size() != before) return false;
  return assembler.Finish();
}

std::string GenerateUnit(const Assembly& a, const std::string& program,
                         const std::string& setsHeader) {
  std::ostringstream o;
  o << "// Generated by scriptasm from the content listings of " << program << ". Do not edit.\n"
    << "#include <cstdint>\n\n"
    << "#include \"engine/core/level_data.h\"\n"
    << "#include \"levels/common/data_unit.h\"\n"
    << "#include \"" << setsHeader << "\"\n\n"
    << "namespace {\n\n"
    << "alignas(2) uint8_t Block[" << a.block.size() << "] = {";
  for (size_t i = 0; i < a.block.size(); ++i) {
    o << (i % 16 == 0 ? "\n    " : " ") << static_cast<int>(a.block[i]) << ",";
  }
  o << "\n};\n\nconst LevelRoleEntry kRoles[] = {\n";
  for (const LevelRole& r : a.roles) o << "    {" << r.code << ", &" << r.set << "Id},\n";
  o << "};\n\n}  // namespace\n\n";
  for (const std::string& name : EngineLabels()) {
    auto it = a.labels.find(name);
    o << "extern const uint16_t " << name << " = " << (it == a.labels.end() ? 0 : it->second)
      << ";\n";
  }
  o << "\nconst LevelDataUnit kLevelDataUnit = {Block, " << a.block.size() << ", "
    << a.placementList << ", " << a.scriptTable << ", " << a.commonStart << ", kRoles, "
    << a.roles.size() << "};\n\n"
    << "void InitLevelDataUnit() { PublishLevelData(kLevelDataUnit); }\n";
  return o.str();
}

}  // namespace scriptasm
