// street_viewN: a picture of LEVELn's street for whoever lays it out: the
// map over a plain sky, its carrying tops (what a thing can be set on)
// dotted in white, with every placed actor's cell where it spawns
// (outlined) and the box its path covers (dotted), green where
// its kind's footing holds, red where it fails, blue for the kinds that may
// float; pickups hidden at start are outlined in yellow. A dotted box shows
// where its path takes it. It also prints the
// faults the street tests would report, and a line per placement.
//
//   street_viewN OUT.png [--list]     (run in the build's game directory)
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/main/level_main.h"
#include "engine/map/level_file.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/machine.h"
#include "tests/streets/footings.h"
#include "tests/streets/layout_rules.h"
#include "tests/streets/street_survey.h"
#include QBT_PROGRAM_HEADER

using namespace street_test;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: street_view%d OUT.png [--list]\n", QBT_LEVEL);
    return 2;
  }
  const std::string level = "level" + std::to_string(QBT_LEVEL);
  StreetMap map;
  std::string error;
  if (!map.Load(QBT_ASSETS_DIR, level, QBT_SHEET, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<ActorTrack> tracks;
  // The level file is read from the current directory; the engine names a
  // missing or damaged one in a line of its own and ends the level early.
  try {
    pc::Machine machine{pc::MachineOptions{}};
    RunModuleInitialisations(QBT_LEVEL_PROGRAM);
    StoreHeroSpriteRole();
    LoadLevel((level + ".dat").c_str());
    tracks = TrackPlacements(QBT_ASSETS_DIR, level, 2400);
  } catch (const pc::ProgramExit&) {
    return 1;
  }
  const auto kinds = FootingsOf(QBT_LEVEL);
  std::set<int> failing, hidden;
  std::vector<std::string> faults = FootingFaults(map, tracks, kinds);
  // Judged among all the others: a fountain stands on its hydrant.
  for (const ActorTrack& t : tracks)
    for (const std::string& f : faults)
      if (f.rfind(t.Name() + ":", 0) == 0) failing.insert(t.placement);
  const std::vector<std::string> pickups = HiddenPickups(tracks);
  faults.insert(faults.end(), pickups.begin(), pickups.end());
  for (const std::string& l : LadderFaults(map)) faults.push_back(l);
  tiledraw::StreetLayout layout;
  if (!ReadLayout(QBT_ASSETS_DIR, level, layout, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (const std::string& l : RailFaults(map, layout)) faults.push_back(l);
  for (const std::string& l : LampFaults(layout)) faults.push_back(l);
  for (const ActorTrack& p : tracks)
    for (const std::string& h : pickups)
      if (h.rfind(p.Name() + " lies", 0) == 0) hidden.insert(p.placement);
  for (const std::string& f : faults) std::printf("%s\n", f.c_str());

  tools::IndexedImage img;
  img.width = map.Columns() * 16;
  img.height = 209;
  img.palette = map.Sheet().palette;
  img.palette.resize(256);
  img.palette[0] = {150, 190, 230};
  img.palette[250] = {255, 40, 40};
  img.palette[251] = {40, 230, 40};
  img.palette[252] = {60, 120, 255};
  img.palette[253] = {255, 230, 0};
  img.palette[254] = {255, 255, 255};
  img.pixels.assign(static_cast<size_t>(img.width) * img.height, 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.at(x, y) = map.CarryingTop(x, y) && (x + y) % 2 == 0 ? 254 : map.Pixel(x, y);
  auto put = [&](int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.at(x, y) = c;
  };
  for (const ActorTrack& t : tracks) {
    if (!t.exists || t.cells.empty() || t.set == "InvisibleSprites") continue;
    bool checked = false;
    for (const KindFooting& k : kinds) checked = checked || t.set == k.set;
    const uint8_t c = hidden.count(t.placement)   ? 253
                      : failing.count(t.placement) ? 250
                      : checked                    ? 251
                                                   : 252;
    const auto [x0, y0] = t.cells[0];
    for (int x = x0; x < x0 + t.width; ++x) {
      put(x, y0, c);
      put(x, y0 + t.height - 1, c);
    }
    for (int y = y0; y < y0 + t.height; ++y) {
      put(x0, y, c);
      put(x0 + t.width - 1, y, c);
    }
    // The box its whole path covers, dotted.
    int lo = x0, hi = x0, top = y0, bottom = y0;
    for (const auto& [x, y] : t.cells) {
      lo = std::min<int>(lo, x);
      hi = std::max<int>(hi, x);
      top = std::min<int>(top, y);
      bottom = std::max<int>(bottom, y);
    }
    if (hi > lo || bottom > top) {
      for (int x = lo; x < hi + t.width; x += 2) {
        put(x, top, c);
        put(x, bottom + t.height - 1, c);
      }
      for (int y = top; y < bottom + t.height; y += 2) {
        put(lo, y, c);
        put(hi + t.width - 1, y, c);
      }
    }
    if (argc > 2 && std::string(argv[2]) == "--list")
      std::printf("%3d script %2d %-26s %5d/%-4d cell %dx%d, path x %d..%d, y %d..%d\n",
                  t.placement, t.script, t.set.c_str(), t.x, t.y, t.width, t.height, lo, hi, top,
                  bottom);
  }
  if (!tools::WriteIndexedPng(argv[1], img, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return faults.empty() ? 0 : 3;
}
