/*
 * Gives every frame's latch block an offset in video memory. PlaceLatchRequests starts one run
 * right of the panel picture in each row, sorts the requests by size and fits each one into the
 * shortest run that still holds it, carving from the run's front. A block that no run holds goes
 * at the cursor, which then advances. Each address is stored back at the request's collection
 * index.
 */
#include "engine/sprites/latch_placement.h"

#include <cstddef>
#include <utility>

void SortLatchRequests(std::vector<LatchRequest>& requests) {
  const std::size_t n = requests.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (requests[i].latchBytes > requests[j].latchBytes) std::swap(requests[i], requests[j]);
    }
  }
}

int16_t FindBestLatchRun(const LatchRun (&runs)[kLatchRuns], int16_t size) {
  int16_t best = -1;
  // Starts above every run's length so that the first fitting run is accepted; the strict < keeps
  // the lowest number among equals.
  int16_t bestLength = 32000;
  for (int i = 0; i < kLatchRuns; ++i) {
    if (runs[i].length >= size && runs[i].length < bestLength) {
      bestLength = runs[i].length;
      best = static_cast<int16_t>(i + 1);
    }
  }
  return best;
}

uint16_t PlaceLatchBlock(LatchRun (&runs)[kLatchRuns], uint16_t latchBytes, uint16_t& cursor) {
  const uint16_t first = cursor;
  const int16_t size = static_cast<int16_t>(latchBytes);
  const int16_t r = FindBestLatchRun(runs, size);
  if (r > 0) {
    LatchRun& run = runs[r - 1];
    // Example: a 10-byte block in a run starting at 500 with length 30 gets 500, and the run
    // becomes 510 with length 20.
    const uint16_t a = run.start;
    run.start = static_cast<uint16_t>(run.start + latchBytes);
    run.length = static_cast<int16_t>(run.length - size);
    return a;
  }
  cursor = static_cast<uint16_t>(cursor + latchBytes);
  return first;
}

LatchPlacement PlaceLatchRequests(const std::vector<uint16_t>& latchBytes, uint16_t next) {
  LatchPlacement placement;
  for (int i = 0; i < kLatchRuns; ++i) {
    placement.runs[i].start = static_cast<uint16_t>(i * kRowBytes + kPanelRowBytes);
    placement.runs[i].length = kLatchRunBytes;
  }
  std::vector<LatchRequest> requests;
  requests.reserve(latchBytes.size());
  for (std::size_t i = 0; i < latchBytes.size(); ++i) {
    requests.push_back({latchBytes[i], static_cast<uint16_t>(i)});
  }
  SortLatchRequests(requests);
  placement.address.assign(latchBytes.size(), 0);
  placement.start = next;
  uint16_t cursor = next;
  for (const LatchRequest& request : requests) {
    const uint16_t before = cursor;
    placement.address[request.index] = PlaceLatchBlock(placement.runs, request.latchBytes, cursor);
    // Only blocks placed at the cursor move it, so their sizes add up to the overflow total.
    if (cursor != before) placement.overflowBytes += request.latchBytes;
  }
  placement.cursor = cursor;
  return placement;
}
