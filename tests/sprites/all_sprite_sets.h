// The sprite sets whose sheets exist, generated into the build directory:
// each set's name and the initialisation that registers it.
#pragma once

struct GeneratedSpriteSet {
  const char* name;
  void (*init)();
};

// Ends with {nullptr, nullptr}.
extern const GeneratedSpriteSet kGeneratedSpriteSets[];
