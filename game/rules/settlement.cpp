/*
 * Pure settlement rules: a table of thresholds maps a win to a sound number, and a payout ratio
 * decides whether a feature-winning game is discarded.
 */
#include "game/rules/settlement.hpp"

#include <array>
#include <cmath>

namespace game::rules {

int winTierSound(std::int32_t spinWin) {
  struct Tier {
    std::int32_t upTo;
    int sound;
  };
  // Each upTo is an inclusive bound: 10 gives 101, 11 gives 102, and anything above 1000 gives
  // 111.
  static constexpr std::array<Tier, 9> kTiers{{
      {10, 101}, {20, 102}, {50, 103}, {100, 104}, {200, 105},
      {300, 106}, {450, 107}, {600, 108}, {1000, 109},
  }};
  if (spinWin <= 0) return 0;
  for (const Tier& t : kTiers) {
    if (spinWin <= t.upTo) return t.sound;
  }
  return 111;
}

double payoutCapRatio(std::int32_t totalWon, int betPerLine, std::int32_t totalWagered) {
  if (totalWagered == 0) return 0.0;
  const double ratio =
      (static_cast<double>(totalWon) + static_cast<double>(kPayoutCapCoinsPerBet) * betPerLine) /
      totalWagered * 100.0;
  // A non-finite result also reports 0, which can never exceed the cap.
  return std::isfinite(ratio) ? ratio : 0.0;
}

bool payoutCapDiscards(std::int16_t featureTrigger, double ratio) {
  // Only trigger value 2 is capped, and the ratio must be strictly above 150.
  return featureTrigger == 2 && ratio > kPayoutCapPercent;
}

}  // namespace game::rules
