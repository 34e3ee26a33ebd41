// The registry: set ids in registration order, the role table, and the
// sprite sets of the four level programs as their listings and manifests
// give them.
#include "engine/sprites/sprite_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tools/spritegen/set_listing.h"
#include "tools/spritegen/sprite_manifest.h"

namespace {

TEST(SpriteRegistry, IdsFollowRegistrationOrder) {
  static const SpriteSetDescriptor a{}, b{};
  // Resetting clears the set count and the whole role table, so ids start again at 1.
  InitSpriteRegistry();
  EXPECT_EQ(SpriteSetCount, 0);
  for (uint8_t role : RoleTable) EXPECT_EQ(role, 0);
  EXPECT_EQ(RegisterSpriteSet(a), 1);
  EXPECT_EQ(RegisterSpriteSet(b), 2);
  // The table stores the descriptor's address and not a copy, which is why a and b are static and
  // outlive the registry.
  EXPECT_EQ(SpriteSetTable[1], &a);
  EXPECT_EQ(SpriteSetTable[2], &b);
  HeroSetId = 2;
  const uint8_t first = 1;
  const EngineRole roles[] = {{0x9B, &first}, {0x84, &HeroSetId}, {0x9B, &HeroSetId}};
  // Each role takes the byte its pointer points at during this call, so HeroSetId must be set
  // before it. Role 0x80 is not among the entries and stays 0 until StoreHeroSpriteRole copies
  // HeroSetId into it.
  InitSpriteRoles({roles, 3});
  EXPECT_EQ(RoleTable[0x9B], 2);  // written twice: the later value stays
  EXPECT_EQ(RoleTable[0x84], 2);
  EXPECT_EQ(RoleTable[0x80], 0);
  StoreHeroSpriteRole();
  EXPECT_EQ(RoleTable[0x80], 2);
  InitSpriteRegistry();
  EXPECT_EQ(RoleTable[0x80], 0);
}

TEST(SpriteRegistry, TableIsBounded) {
  static const SpriteSetDescriptor d{};
  InitSpriteRegistry();
  // Ids 1 through kMaxSpriteSets are accepted. The next registration returns 0, prints one line to
  // stderr and leaves the count at the maximum.
  for (int i = 1; i <= kMaxSpriteSets; ++i) ASSERT_EQ(RegisterSpriteSet(d), i);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RegisterSpriteSet(d), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sprite set table full: set not registered\n");
  EXPECT_EQ(SpriteSetCount, kMaxSpriteSets);
}

std::vector<std::string> Listing(const std::string& program) {
  std::vector<std::string> names;
  std::string error;
  // EXPECT_TRUE is used here because gtest's ASSERT macros need a void function. On failure the
  // names read so far are returned.
  EXPECT_TRUE(spritegen::ReadSetListing(std::string(QBT_PROGRAM_DIR) + "/" + program + ".sets",
                                        names, error))
      << error;
  return names;
}

// Registers one descriptor per set of the program's listing, in order, and
// maps the engine roles as the program's generated role list does.
TEST(SpriteRegistry, FourPrograms) {
  struct Case {
    const char* program;
    int sets;
    int heroId;
    int frames;
    std::vector<int> emptyRoles;
  };
  const Case cases[] = {
      {"level2", 46, 26, 335, {0x95, 0x96, 0x99, 0x9C, 0x9D, 0xA0, 0xA1, 0xA2}},
      {"level1", 52, 32, 325, {0x86, 0x8A, 0x93, 0x95, 0x96, 0xA0, 0xA1, 0xA2}},
      {"level6", 42, 21, 340, {0x94, 0x95, 0x96, 0x9C, 0x9F, 0xA1, 0xA2}},
      {"level8", 43, 22, 336, {0x94, 0x95, 0x96, 0x9C, 0xA0, 0xA1, 0xA2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const std::vector<std::string> names = Listing(c.program);
    // Each descriptor and id byte lives behind its own unique_ptr, so its address stays fixed
    // while the vectors grow. The registry keeps the descriptor addresses and the roles keep the
    // id addresses.
    std::vector<std::unique_ptr<SpriteSetDescriptor>> descriptors;
    std::vector<std::unique_ptr<uint8_t>> ids;
    std::vector<EngineRole> roles;
    InitSpriteRegistry();
    int frames = 0;
    for (const std::string& name : names) {
      spritegen::SpriteManifest m;
      std::string error;
      // Passing the program name makes the manifest apply that program's own lines.
      ASSERT_TRUE(spritegen::ReadManifest(std::string(QBT_SPRITE_DIR) + "/" + name + ".txt",
                                          c.program, m, error))
          << error;
      descriptors.push_back(std::make_unique<SpriteSetDescriptor>());
      descriptors.back()->frameCount = static_cast<int16_t>(m.frames);
      ids.push_back(std::make_unique<uint8_t>(RegisterSpriteSet(*descriptors.back())));
      if (m.idByte == "HeroSetId") HeroSetId = *ids.back();
      // Only codes above 0x80 are mapped from manifests; 0x80 is filled from HeroSetId by
      // StoreHeroSpriteRole.
      if (m.role > 0x80) roles.push_back({static_cast<uint8_t>(m.role), ids.back().get()});
    }
    InitSpriteRoles({roles.data(), static_cast<int>(roles.size())});
    StoreHeroSpriteRole();
    // Frame counts are summed over ids 1 to SpriteSetCount, the slots registration filled.
    for (uint16_t s = 1; s <= SpriteSetCount; ++s) frames += SpriteSetTable[s]->frameCount;
    EXPECT_EQ(SpriteSetCount, c.sets);
    EXPECT_EQ(HeroSetId, c.heroId);
    EXPECT_EQ(RoleTable[0x80], c.heroId);
    EXPECT_EQ(frames, c.frames);
    // A role in 0x81..0xA2 must be zero exactly when this program leaves it empty or it lies in
    // the set of codes unused by all four programs.
    for (int code = 0x81; code <= 0xA2; ++code) {
      const bool empty =
          std::find(c.emptyRoles.begin(), c.emptyRoles.end(), code) != c.emptyRoles.end();
      const bool unused =
          code == 0x81 || code == 0x83 || (code >= 0x8C && code <= 0x8E) || code == 0x9A;
      EXPECT_EQ(RoleTable[code] == 0, empty || unused) << std::hex << code;
    }
    // Codes above 0xA2 and below 0x80 must never be written.
    for (int code = 0xA3; code < kRoleCodes; ++code) EXPECT_EQ(RoleTable[code], 0);
    for (int code = 0; code < 0x80; ++code) EXPECT_EQ(RoleTable[code], 0);
  }
}

}  // namespace
