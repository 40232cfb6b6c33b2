// Pay tables of the base game and the free games.
#pragma once

#include "game/rules/reels.hpp"

#include <span>

namespace game::rules {

struct PayEntry {
  Symbol symbol;
  int three;
  int four;
  int five;
};

// In the order in which the symbols are evaluated; multiples of the bet per line.
std::span<const PayEntry> basePayTable();
std::span<const PayEntry> freePayTable();

// Multiple of the total bet for 0..5 clams in view.
int scatterMultiplier(int clams);

}  // namespace game::rules
