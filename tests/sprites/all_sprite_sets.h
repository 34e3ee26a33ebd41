// Every sprite set, generated into the build directory by CMake:
// each set's name and the initialisation that registers it.
#pragma once

struct GeneratedSpriteSet {
  const char* name;
  void (*init)();
};

// Ends with {nullptr, nullptr}.
extern const GeneratedSpriteSet kGeneratedSpriteSets[];
