// A level's street as a player sees it, on the level's own data unit and
// committed map: what stands or hangs has something under or over it along
// its whole path, no pickup lies hidden under another actor at start, and
// every ladder lets the hero step off at its top. Built once per level
// program (QBT_LEVEL, its program and its street's sheet).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/machine.h"
#include "tests/streets/footings.h"
#include "tests/streets/street_survey.h"
#include "tests/support/scratch_directory.h"
#include QBT_PROGRAM_HEADER

namespace street_test {
namespace {

const std::string kLevel = "level" + std::to_string(QBT_LEVEL);

// Long enough for the slowest pacer of the four streets to come back.
constexpr int kFrames = 2400;

class QBT_STREET_SUITE : public ::testing::Test {
 protected:
  // The placements are tracked once: the program started as its main block
  // starts it, its street loaded.
  static void SetUpTestSuite() {
    qbt::test::ScratchDirectory dir("street-" + kLevel);
    std::filesystem::create_symlink(std::string(QBT_GAME_DIR) + "/" + kLevel + ".dat",
                                    kLevel + ".dat");
    pc::Machine machine{pc::MachineOptions{}};
    RunModuleInitialisations(QBT_LEVEL_PROGRAM);
    StoreHeroSpriteRole();
    LoadLevel((kLevel + ".dat").c_str());
    tracks_ = new std::vector<ActorTrack>(TrackPlacements(QBT_ASSETS_DIR, kLevel, kFrames));
  }
  static void TearDownTestSuite() {
    delete tracks_;
    tracks_ = nullptr;
  }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(map_.Load(QBT_ASSETS_DIR, kLevel, QBT_SHEET, error)) << error;
  }

  static std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
  }

  static std::vector<ActorTrack>* tracks_;
  StreetMap map_;
};

std::vector<ActorTrack>* QBT_STREET_SUITE::tracks_ = nullptr;

TEST_F(QBT_STREET_SUITE, WhatStandsOrHangsHasSomethingUnderOrOverIt) {
  const std::vector<std::string> faults = FootingFaults(map_, *tracks_, FootingsOf(QBT_LEVEL));
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  // The tables name kinds this program has: a misspelt set checks nothing.
  for (const KindFooting& k : FootingsOf(QBT_LEVEL)) {
    bool placed = false;
    for (const ActorTrack& t : *tracks_) placed = placed || t.set == k.set;
    EXPECT_TRUE(placed) << k.set << " is placed nowhere";
  }
}

TEST_F(QBT_STREET_SUITE, NoPickupLiesUnderAnotherActorAtStart) {
  const std::vector<std::string> faults = HiddenPickups(*tracks_);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(QBT_STREET_SUITE, EveryLadderLetsTheHeroStepOffAtItsTop) {
  const std::vector<std::string> faults = LadderFaults(map_);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
}  // namespace street_test
