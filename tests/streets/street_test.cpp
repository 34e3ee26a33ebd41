// A level's street as a player sees it, on the level's own data unit and
// committed map: what stands or hangs has something under or over it along
// its whole path, the playthrough shows no faller hanging where its view
// left it, no pickup lies hidden under another actor at start, every
// ladder lets the hero step off at its top, no viaduct's railing carries
// and no two street lamps stand side by side. Built once per level
// program (QBT_LEVEL, its program and its street's sheet).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/machine.h"
#include "tests/streets/footing_rule.h"
#include "tests/streets/footings.h"
#include "tests/streets/layout_rules.h"
#include "tests/streets/street_survey.h"
#include "tests/support/level_run.h"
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
    ASSERT_TRUE(ReadLayout(QBT_ASSETS_DIR, kLevel, layout_, error)) << error;
  }

  static std::string Lines(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "\n  " + f;
    return out;
  }

  static std::vector<ActorTrack>* tracks_;
  StreetMap map_;
  tiledraw::StreetLayout layout_;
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

// The engine moves only what is in view: a faller the view leaves behind is
// held where it is, and when the view comes back it is seen there. Along
// the level's playthrough, stopped every kHoldStep retraces, a faller held
// out of view in the air must not be gone from there at a later stop: the
// view came back and showed it hanging.
TEST_F(QBT_STREET_SUITE, NoFallerIsSeenHangingWhereTheViewLeftIt) {
  constexpr long kHoldStep = 500;
  std::map<std::string, const KindFooting*> fallers;
  for (const KindFooting& k : FootingsOf(QBT_LEVEL))
    if (k.footing == Footing::Rest) fallers[k.set] = &k;
  if (fallers.empty()) GTEST_SKIP() << "no faller in this street";
  std::map<std::string, const ActorTrack*> shapes;
  for (const ActorTrack& t : *tracks_)
    if (fallers.count(t.set) != 0) shapes[t.set] = &t;
  const std::vector<std::string> names = SetNames(QBT_ASSETS_DIR, kLevel);  // by set id
  const std::string script = qbt::test::PlaythroughScript(QBT_LEVEL);
  ASSERT_FALSE(script.empty()) << kLevel << "-playthrough.txt";
  const long last = qbt::test::LastRetrace(script);
  const auto carrying = [&](int x, int row) { return map_.CarryingTop(x, row); };

  // A held faller: its set, x and y, and the stop it was held at.
  struct Held {
    int64_t set, x, y;
    int64_t retrace;
  };
  std::vector<Held> held;
  std::vector<std::string> faults;
  // The stops on the way, then the whole script.
  for (long at = kHoldStep; at <= last; at += kHoldStep) {
    const bool whole = at + kHoldStep > last;
    qbt::test::ScratchDirectory dir;
    const qbt::test::LevelRun r = qbt::test::RunLevel(
        QBT_GAME_DIR, QBT_LEVEL, whole ? script : qbt::test::ScriptUntil(script, at), dir);
    ASSERT_EQ(r.run.exit_code, 0) << r.run.output;
    const auto actors = r.Table("Actors");
    // Held where it was, or moved on since: the view came back to it there.
    std::erase_if(held, [&](const Held& h) {
      const bool there = std::any_of(actors.begin(), actors.end(), [&](const auto& a) {
        return a.at("set") == h.set && a.at("x") == h.x && a.at("y") == h.y;
      });
      if (!there)
        faults.push_back(names[static_cast<size_t>(h.set)] + " held in the air at " +
                         std::to_string(h.x) + "/" + std::to_string(h.y) + " (retrace " +
                         std::to_string(h.retrace) + ") and seen there when the view came back");
      return !there;
    });
    const int64_t right = r.Value("ViewRightX");
    for (const auto& a : actors) {
      const size_t set = static_cast<size_t>(a.at("set"));
      if (set >= names.size() || shapes.count(names[set]) == 0) continue;
      const ActorTrack& shape = *shapes.at(names[set]);
      const KindFooting& kind = *fallers.at(shape.set);
      const int x = static_cast<int>(a.at("x")), y = static_cast<int>(a.at("y"));
      const bool inView = x < right && x + shape.width > right - kViewWidth;
      if (inView || a.at("remove") != 0 || Rests(shape.foot, x, y, kind.sink, -1, carrying)) continue;
      const Held h{a.at("set"), x, y, r.Value("retraces")};
      if (std::none_of(held.begin(), held.end(), [&](const Held& k) {
            return k.set == h.set && k.x == h.x && k.y == h.y;
          }))
        held.push_back(h);
    }
  }
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(QBT_STREET_SUITE, EveryLadderLetsTheHeroStepOffAtItsTop) {
  const std::vector<std::string> faults = LadderFaults(map_);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(QBT_STREET_SUITE, NoViaductsRailingCarries) {
  const std::vector<std::string> faults = RailFaults(map_, layout_);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(QBT_STREET_SUITE, StreetLampsStandApart) {
  const std::vector<std::string> faults = LampFaults(layout_);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
}  // namespace street_test
