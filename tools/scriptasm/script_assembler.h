// The content assembler: turns the text listings of a level program's data
// (the common part and the level's own part) into the program's data block.
//
// A source holds, one item a line (blank lines and # comments ignored):
//   - +0000h `ExitScript`, spawn: SetSpriteSet 9Fh; Goto +0432h.
//       a script: its label (+hhhh in the common part, L+hhhh in the level's
//       scripts; the label is also a check of the position), an optional
//       name, an optional "template n", its thread, its ops separated by ';'.
//       An op is a ScriptOp name with decimal operands (role codes of engine
//       sets in hex with a trailing h), a bare frame number, "move b for d",
//       "n x[ ops ]" or "inf x[ ops ]" for loops, and "[+hhhh Name]" marks a
//       place inside the script that others enter. Text in (...) is a comment.
//   - errand k +hhhh: recipient score pay delivery item kind offer thanks reserved followUp
//   - text n +hhhh [at +hhhh] [Name]: top width height: x,y "chars"; x,y "chars"
//   - spare +hhhh [at +hhhh]: x,y "chars"; ...   the unread list lines
//   - role n SetName                     a level role code and its set
//   - script n label                     a ScriptTable entry
//   - place n x y [param hhhhh] [spare s]  a placement of ScriptTable entry n
//   - fill L+hhhh n                      n zero bytes no script reaches
//   - front hhhhh                        bytes in front of the common part
//   - expect common|entries|placements|levelscripts n   checks of the totals
//   - expect size|scripttable|placementlist|endsentinel n   checks of the
//       block's size and of where the script table, the first placement and
//       the end sentinel lie in it
// A label that is followed by "at +hhhh" names a record that lies elsewhere
// than its label says; the "at" position is the one checked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace scriptasm {

struct SourceFile {
  std::string path;
  std::string text;
};

struct AssembleOptions {
  // Bytes in front of the common part; -1 takes the sources' "front".
  int front = -1;
  // Frame counts of the sprite sets by name, and of the engine's sets by
  // their role code; a role without a known set is not checked.
  std::map<std::string, int> setFrames;
  std::map<int, int> engineRoleFrames;
};

struct LevelRole {
  int code;
  std::string set;
};

struct Assembly {
  std::vector<uint8_t> block;
  std::map<std::string, uint16_t> labels;  // every label and name, as block offsets
  uint16_t commonStart = 0;
  uint16_t scriptTable = 0;    // 0 when the sources have no level part
  uint16_t placementList = 0;  // first record behind the start sentinel
  int scriptTableEntries = 0;  // with entry 0
  int placements = 0;
  std::vector<LevelRole> roles;
  // Block offsets of every word that holds a label's offset.
  std::vector<uint16_t> offsetWords;
};

// Assembles the sources in order; false with messages "file:line: what" on a
// fault.
bool Assemble(const std::vector<SourceFile>& sources, const AssembleOptions& options, Assembly& out,
              std::vector<std::string>& errors);

// The engine's names for the common part's fixed items, in the order the
// generated unit defines them.
const std::vector<std::string>& EngineLabels();

// The generated C++ unit of a program: the block, the engine labels and
// InitLevelDataUnit.
std::string GenerateUnit(const Assembly& assembly, const std::string& program,
                         const std::string& setsHeader);

}  // namespace scriptasm
