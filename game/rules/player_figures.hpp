// The play figures of one machine's record: its money and games. The record
// holds them, and the statistics are worked out from them.
#pragma once

#include <cstdint>

namespace game::rules {

struct PlayerFigures {
  std::int32_t gamesPlayed = 0;
  std::int32_t totalWagered = 0;
  std::int32_t totalWon = 0;
  std::int32_t bank = 0;
  std::int32_t amountInvested = 0;
};

}  // namespace game::rules
