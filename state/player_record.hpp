// The player record of one machine: what the settings store keeps for it.
#pragma once

#include "game/rules/player_figures.hpp"

#include <QString>

#include <cstdint>

namespace state {

// The play figures (bank, totalWon, totalWagered, amountInvested,
// gamesPlayed), the two choices and the name.
struct PlayerRecord : game::rules::PlayerFigures {
  std::int16_t winRoll = 0;
  std::int16_t reelSpeed = 0;
  QString currentPlayer;

  // What a delete takes away: the money and the games played. The name and
  // the win counter and reel speed choices stay with the machine.
  void clearPlay() { static_cast<game::rules::PlayerFigures&>(*this) = {}; }
};

}  // namespace state
