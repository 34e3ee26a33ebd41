/*
 * Exposes the level program's state to the platform's dump by name, so a headless run can be
 * inspected without video memory. Scalar values go through a fixed table of capture-less lambdas,
 * each widening one variable to int64. Two record tables, Actors and Roles, are rebuilt from the
 * live arrays on every call. Every read happens when the platform calls it, so it shows the
 * variable at that moment, not at registration.
 */
#include "engine/main/dump_values.h"

#include "engine/actors/actor_table.h"
#include "engine/actors/visible_list.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/input/player_input.h"
#include "engine/map/level_file.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/dump_values.h"

void RegisterDumpValues() {
  struct Value {
    const char* name;
    // Capture-less lambdas convert to this plain function pointer, which is what lets one table
    // hold reads of differently typed variables.
    int64_t (*read)();
  };
  static const Value values[] = {
      {"Score", [] { return int64_t{GameState.Score}; }},
      {"Money", [] { return int64_t{GameState.Money}; }},
      {"Energy", [] { return int64_t{GameState.Energy}; }},
      {"Health", [] { return int64_t{GameState.Health}; }},
      {"PickupCounter", [] { return int64_t{GameState.PickupCounter}; }},
      {"EndFlag", [] { return int64_t{GameState.EndFlag}; }},
      {"CountdownMinutes", [] { return int64_t{GameState.CountdownMinutes}; }},
      {"CountdownSeconds", [] { return int64_t{GameState.CountdownSeconds}; }},
      {"CountdownTicks", [] { return int64_t{GameState.CountdownTicks}; }},
      {"MusicEnabled", [] { return int64_t{GameState.MusicEnabled}; }},
      {"AdlibFlag", [] { return int64_t{GameState.AdlibFlag}; }},
      {"SoundBlasterFlag", [] { return int64_t{GameState.SoundBlasterFlag}; }},
      {"KeyLeft", [] { return int64_t{GameState.KeyLeft}; }},
      {"KeyRight", [] { return int64_t{GameState.KeyRight}; }},
      {"KeyUp", [] { return int64_t{GameState.KeyUp}; }},
      {"KeyDown", [] { return int64_t{GameState.KeyDown}; }},
      {"JoyLeft", [] { return int64_t{GameState.JoyLeft}; }},
      {"JoyRight", [] { return int64_t{GameState.JoyRight}; }},
      {"JoyUp", [] { return int64_t{GameState.JoyUp}; }},
      {"JoyDown", [] { return int64_t{GameState.JoyDown}; }},
      {"LastKey", [] { return int64_t{MainState.LastKey}; }},
      {"JoystickPresent", [] { return int64_t{MainState.JoystickPresent}; }},
      {"PlayerState", [] { return int64_t{PlayerState}; }},
      {"ScrollSpeed", [] { return int64_t{ScrollSpeed}; }},
      {"ViewRightX", [] { return int64_t{ViewRightX}; }},
      {"PlayerViewOffset", [] { return int64_t{PlayerViewOffset}; }},
      {"RingOffset", [] { return int64_t{RingOffset}; }},
      {"LevelScreens", [] { return int64_t{LevelScreens}; }},
      {"FramePasses", [] { return int64_t{MainState.FramePasses}; }},
      {"DisplayStart", [] { return int64_t{DisplayStart}; }},
      {"ActorCount", [] { return int64_t{ActorCount}; }},
      {"MaxPassTicks", [] { return int64_t{MainState.MaxPassTicks}; }},
      {"SpriteSetCount", [] { return int64_t{SpriteSetCount}; }},
      {"VisibleCount", [] { return int64_t{VisibleCount}; }},
  };
  // Only the name pointer and read function are handed over; the names are string literals, so
  // they stay valid after this function returns.
  for (const Value& v : values) pc::RegisterDumpValue(v.name, v.read);
  pc::RegisterDumpTable("Actors", [] {
    std::vector<pc::DumpRecord> actors;
    // Actors are numbered from 1. The second bound keeps the index at or below kMaxActors even if
    // ActorCount has grown past it.
    for (int16_t i = 1; i <= ActorCount && i <= kMaxActors; ++i) {
      const Actor& a = ActorTable[i];
      const SpriteSetDescriptor* set = ActorSpriteSet(a);
      // An actor keeps only its set id; its role is the first code naming that set.
      int64_t role = 0;
      // A linear search over codes 1..kRoleCodes-1 with the lowest match winning: if RoleTable[3]
      // and RoleTable[5] both hold the actor's set, role is 3. An actor whose set has no
      // descriptor (null) skips the search and keeps role 0.
      for (int code = 1; code < kRoleCodes && set != nullptr; ++code) {
        if (RoleTable[code] == a.spriteSet) {
          role = code;
          break;
        }
      }
      // One record per actor, in table order, with the raw fields as stored, widened to the
      // record's integer type.
      actors.push_back({{"role", role},
                        {"set", a.spriteSet},
                        {"x", a.x},
                        {"y", a.y},
                        {"frame", a.frame},
                        {"class", a.collisionClass},
                        {"mask", a.collisionMask},
                        {"handler", a.handler},
                        {"remove", a.removeFlag}});
    }
    return actors;
  });
  // The filled role codes and the set ids they name.
  pc::RegisterDumpTable("Roles", [] {
    std::vector<pc::DumpRecord> roles;
    // Code 0 is never listed, and an entry holding set 0 counts as unfilled.
    for (int code = 1; code < kRoleCodes; ++code) {
      if (RoleTable[code] != 0) roles.push_back({{"code", code}, {"set", RoleTable[code]}});
    }
    return roles;
  });
}
