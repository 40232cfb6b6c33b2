// The pure rules of settling a base game: the win sound and the payout cap.
#pragma once

#include <cstdint>

namespace game::rules {

// The sound number (101..109, 111) for a win of spinWin coins; 0 for none.
int winTierSound(std::int32_t spinWin);

inline constexpr int kPayoutCapCoinsPerBet = 800;
inline constexpr double kPayoutCapPercent = 150.0;

// (totalWon + 800 x betPerLine) / totalWagered x 100, from the totals that
// already hold this game; 0 when it cannot be computed.
double payoutCapRatio(std::int32_t totalWon, int betPerLine, std::int32_t totalWagered);

// A game that won the feature is replayed while the ratio is above the cap.
bool payoutCapDiscards(std::int16_t featureTrigger, double ratio);

}  // namespace game::rules
