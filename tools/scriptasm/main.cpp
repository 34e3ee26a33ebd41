// scriptasm: assembles a level program's content listings into its data
// block and writes the program's generated data unit.
//
//   scriptasm --program level2 --sets LISTING --sprites DIR
//             --sets-header level2_sprite_sets.h --out UNIT.cpp [--front N] SOURCE...
//
// The frames a script names are checked against the sprite sets the
// program's listing (assets/programs/level2.sets) names, whose manifests it
// reads from DIR; it reads no other manifest there.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scriptasm/script_assembler.h"
#include "tools/spritegen/set_listing.h"
#include "tools/spritegen/sprite_manifest.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: scriptasm --program NAME --sets LISTING --sprites DIR --sets-header H "
               "--out UNIT.cpp [--front N] SOURCE...\n");
  return 2;
}

// Frame counts of every sprite set that `listing` names, from its manifest
// in `dir`, as `program` links it.
bool ReadFrameCounts(const std::string& listing, const std::string& dir,
                     const std::string& program, scriptasm::AssembleOptions& options) {
  std::vector<std::string> names;
  std::string error;
  if (!spritegen::ReadSetListing(listing, names, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  for (const std::string& name : names) {
    spritegen::SpriteManifest manifest;
    if (!spritegen::ReadManifest(dir + "/" + name + ".txt", program, manifest, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    options.setFrames[manifest.name] = manifest.frames;
    if (manifest.role != 0) options.engineRoleFrames[manifest.role] = manifest.frames;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program, listing, sprites, setsHeader, out;
  scriptasm::AssembleOptions options;
  std::vector<scriptasm::SourceFile> sources;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    if (a == "--program" && value) {
      program = argv[++i];
    } else if (a == "--sets" && value) {
      listing = argv[++i];
    } else if (a == "--sprites" && value) {
      sprites = argv[++i];
    } else if (a == "--sets-header" && value) {
      setsHeader = argv[++i];
    } else if (a == "--out" && value) {
      out = argv[++i];
    } else if (a == "--front" && value) {
      options.front = std::stoi(argv[++i], nullptr, 0);
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      std::ifstream in(a, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "%s: cannot read the file\n", a.c_str());
        return 1;
      }
      std::ostringstream text;
      text << in.rdbuf();
      sources.push_back({a, text.str()});
    }
  }
  if (program.empty() || listing.empty() || sprites.empty() || setsHeader.empty() || out.empty() ||
      sources.empty()) {
    return Usage();
  }
  if (!ReadFrameCounts(listing, sprites, program, options)) return 1;
  scriptasm::Assembly assembly;
  std::vector<std::string> errors;
  if (!scriptasm::Assemble(sources, options, assembly, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  for (const std::string& name : scriptasm::EngineLabels()) {
    if (assembly.labels.count(name) == 0) {
      std::fprintf(stderr, "%s: the label %s is not defined\n", sources[0].path.c_str(),
                   name.c_str());
      return 1;
    }
  }
  std::ofstream unit(out, std::ios::binary);
  unit << scriptasm::GenerateUnit(assembly, program, setsHeader);
  if (!unit.flush()) {
    std::fprintf(stderr, "%s: cannot write the file\n", out.c_str());
    return 1;
  }
  return 0;
}
