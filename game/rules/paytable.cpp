/*
 * Hands out the base-game and free-game pay tables and the clam multipliers read-only. The spans
 * refer to static constant arrays, so callers may keep them.
 */
#include "game/rules/paytable.hpp"

#include <array>
#include <stdexcept>

namespace game::rules {

namespace {

// Rows are in evaluation order, not Symbol enum order. The three, four and five fields are the
// pays for that many of the symbol on a line.
constexpr std::array<PayEntry, kLineSymbols> kBasePays{{
    {Symbol::Stingray, 10, 30, 100},
    {Symbol::Coral, 10, 50, 100},
    {Symbol::Fish, 10, 35, 150},
    {Symbol::Jellyfish, 30, 150, 1000},
    {Symbol::Crab, 10, 50, 200},
    {Symbol::Seahorse, 5, 20, 30},
    {Symbol::K, 10, 20, 100},
    {Symbol::Q, 5, 15, 100},
    {Symbol::Starfish, 5, 30, 100},
    {Symbol::J, 5, 10, 50},
}};

// Same ten symbols in another order, and some pays differ: Seahorse pays 2/5/30 here against
// 5/20/30 in the base game.
constexpr std::array<PayEntry, kLineSymbols> kFreePays{{
    {Symbol::Fish, 10, 35, 150},
    {Symbol::Jellyfish, 30, 150, 1000},
    {Symbol::Crab, 10, 50, 200},
    {Symbol::K, 5, 20, 100},
    {Symbol::Q, 5, 15, 100},
    {Symbol::Starfish, 5, 30, 100},
    {Symbol::Seahorse, 2, 5, 30},
    {Symbol::J, 5, 10, 50},
    {Symbol::Coral, 10, 50, 100},
    {Symbol::Stingray, 5, 30, 100},
}};

// Indexed by clam count: zero or one clam pays nothing, and four clams pay 5 times the total bet.
constexpr std::array<int, 6> kScatterMultiplier{0, 0, 1, 3, 5, 10};

}  // namespace

std::span<const PayEntry> basePayTable() { return kBasePays; }
std::span<const PayEntry> freePayTable() { return kFreePays; }

int scatterMultiplier(int clams) {
  if (clams < 0 || clams > 5) throw std::out_of_range("clam count outside 0..5");
  return kScatterMultiplier[clams];
}

}  // namespace game::rules
