// The player record of one machine: what the settings store keeps for it.
#pragma once

#include <QString>

#include <cstdint>

struct PlayerRecord {
  std::int32_t bank = 0;
  std::int32_t totalWon = 0;
  std::int32_t totalWagered = 0;
  std::int32_t amountInvested = 0;
  std::int32_t gamesPlayed = 0;
  std::int16_t winRoll = 0;
  std::int16_t reelSpeed = 0;
  QString currentPlayer;

  // What a delete takes away: the money and the games played. The name and
  // the win counter and reel speed choices stay with the machine.
  void clearPlay() {
    amountInvested = 0;
    totalWagered = 0;
    totalWon = 0;
    bank = 0;
    gamesPlayed = 0;
  }
};
