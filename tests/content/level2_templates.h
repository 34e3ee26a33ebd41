// What every ScriptTable entry of LEVEL2 makes of a freshly spawned actor:
// the role its spawn script selects, its collision handler, class, mask and
// item-effect bits, the shots a Destructible actor takes (hitsLeft + 1; 0 for
// the others, whose hitsLeft stays 0), its errand recipient id, the actor's
// frame and move ticks (display frames per step) and step size, and how many
// placements use the entry. A spawn through the real interpreter must give
// these values; the content test reads the spawn scripts for them too.
#pragma once

#include <cstdint>

namespace content::test {

struct TemplateExpectation {
  int script;
  uint8_t role;
  uint8_t handler;
  uint16_t collisionClass;
  uint16_t collisionMask;
  uint16_t effectBits;
  int hits;
  uint8_t recipientId;
  uint8_t frameTicks;
  uint8_t moveTicks;
  uint8_t stepSize;
  int placed;
};

// script, role, handler, class, mask, effect bits, hits, recipient,
// frame ticks, move ticks, step size, placements
inline constexpr TemplateExpectation kLevel2Templates[] = {
    {1, 0x94, 12, 0, 2, 1, 0, 3, 2, 2, 1, 1},  {2, 0x9B, 16, 0, 2, 5, 0, 0, 4, 2, 1, 11},
    {3, 0x8F, 8, 0, 2, 5, 0, 0, 4, 2, 1, 7},   {4, 0x90, 8, 0, 2, 5, 0, 0, 4, 2, 1, 6},
    {5, 0x91, 8, 0, 2, 5, 0, 0, 4, 2, 1, 6},   {6, 0x92, 8, 0, 2, 5, 0, 0, 4, 2, 1, 6},
    {7, 0x87, 3, 0, 2, 5, 0, 0, 2, 2, 1, 5},   {8, 0x89, 5, 0, 2, 5, 0, 0, 2, 2, 1, 1},
    {9, 0x88, 4, 0, 2, 5, 0, 0, 2, 2, 1, 2},   {10, 0x8A, 6, 0, 2, 5, 0, 0, 2, 2, 1, 1},
    {11, 0x86, 2, 0, 2, 5, 0, 0, 2, 2, 1, 1},  {12, 0x97, 13, 0, 2, 5, 0, 0, 6, 2, 1, 4},
    {13, 0x98, 14, 0, 2, 5, 0, 0, 2, 2, 1, 2}, {14, 0x8B, 7, 0, 2, 5, 0, 0, 4, 2, 1, 3},
    {15, 0x9C, 17, 0, 2, 1, 0, 6, 2, 2, 1, 0}, {16, 0x99, 15, 0, 2, 1, 0, 0, 2, 2, 1, 0},
    {17, 0x93, 10, 0, 2, 1, 0, 0, 4, 2, 1, 1}, {18, 0x9F, 21, 0, 2, 1, 0, 0, 2, 2, 1, 1},
    {19, 0x9E, 20, 0, 2, 5, 0, 0, 6, 2, 1, 2}, {20, 11, 18, 128, 1, 3, 1, 0, 2, 2, 1, 16},
    {21, 4, 0, 128, 0, 1, 0, 0, 6, 1, 1, 27},  {22, 3, 18, 128, 1, 3, 3, 0, 4, 2, 2, 0},
    {23, 2, 0, 128, 0, 3, 0, 0, 4, 2, 1, 3},   {24, 22, 18, 128, 1, 3, 2, 0, 6, 2, 2, 6},
    {25, 8, 18, 128, 1, 3, 3, 0, 4, 1, 1, 3},  {26, 16, 18, 128, 1, 3, 3, 0, 4, 1, 1, 5},
    {27, 27, 18, 128, 1, 3, 2, 0, 8, 2, 2, 8}, {28, 27, 18, 128, 1, 3, 2, 0, 8, 2, 2, 3},
    {29, 1, 18, 128, 1, 3, 3, 0, 8, 1, 1, 2},  {30, 28, 18, 128, 1, 3, 2, 0, 8, 1, 1, 4},
    {31, 20, 0, 0, 0, 1, 0, 0, 4, 2, 12, 2},   {32, 20, 17, 0, 2, 1, 0, 8, 4, 2, 12, 1},
    {33, 19, 0, 0, 0, 1, 0, 0, 4, 2, 12, 2},   {34, 19, 0, 0, 0, 1, 0, 0, 4, 2, 12, 4},
    {35, 19, 17, 0, 2, 1, 0, 9, 4, 2, 12, 1},  {36, 17, 18, 128, 1, 3, 1, 0, 2, 2, 1, 7},
    {37, 17, 18, 128, 1, 3, 1, 0, 2, 2, 1, 9}, {38, 6, 0, 192, 0, 3, 0, 0, 2, 2, 1, 8},
    {39, 5, 0, 192, 0, 3, 0, 0, 2, 2, 1, 4},   {40, 29, 18, 128, 1, 3, 2, 0, 8, 1, 1, 1},
    {41, 7, 0, 0, 0, 1, 0, 0, 2, 2, 1, 3},     {42, 10, 0, 128, 0, 1, 0, 0, 10, 2, 1, 5},
    {43, 15, 18, 128, 1, 3, 2, 0, 6, 2, 8, 2}, {44, 21, 18, 128, 1, 3, 3, 0, 4, 1, 1, 3},
    {45, 24, 0, 128, 0, 3, 0, 0, 6, 2, 1, 0},  {46, 18, 18, 128, 1, 3, 2, 0, 4, 1, 1, 4},
    {47, 18, 18, 128, 1, 3, 2, 0, 4, 1, 1, 3}, {48, 9, 12, 0, 2, 1, 0, 3, 2, 2, 1, 1},
    {49, 14, 0, 128, 0, 1, 0, 0, 2, 1, 2, 0},  {50, 25, 18, 0, 1, 3, 2, 0, 6, 2, 1, 1},
    {51, 12, 0, 0, 0, 3, 0, 0, 2, 2, 1, 90},   {52, 3, 18, 128, 1, 3, 3, 0, 4, 2, 2, 0},
    {53, 23, 18, 128, 1, 3, 3, 0, 4, 1, 1, 0},
};

}  // namespace content::test
