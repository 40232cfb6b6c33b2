// The money of a free-game feature: what its free games still to come will
// pay, and how its total is credited at the close.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/outcome.hpp"

namespace game::rules {

// The pay of free games gamesInTotal + 1 to 15 of the feature won at the
// held stops (reelStop, index 1..5). The free games draw nothing, so the
// rules alone decide them; a close in mid-feature credits them unplayed.
std::int64_t freeGamesStillToPay(const std::array<std::int16_t, kReels + 1>& reelStop, int betPerLine,
                                 int linesPlayed, int gamesInTotal);

// The close of a feature: bank receives the whole total, totalWon only what
// it does not hold yet (payCounted, the winning base game's pay, entered it
// at that game's settlement). Each sum that would overflow is skipped.
void creditFeatureTotal(std::int32_t& bank, std::int32_t& totalWon, std::int32_t featureTotal,
                        std::int32_t payCounted);

}  // namespace game::rules
