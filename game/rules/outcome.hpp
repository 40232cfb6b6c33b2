// The reel outcome: where the reels stop and the line sums, clams and
// feature symbols they show, for base games and for the free games.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/reels.hpp"

namespace game::rules {

inline constexpr int kFreeGames = 15;
inline constexpr int kCodeEighths = 8;

struct ReelOutcome {
  // Index 1..5. Kept from one base game to the next; free games reuse them.
  std::array<std::int16_t, kReels + 1> reelStop{};
  std::array<std::int32_t, kReels + 1> reelTargetTop{};
  // The line code of each line symbol on each payline 1..20: the sum of the
  // weights of the reels that show the symbol (or a wild) there. Held in
  // eighths, so the free-game weights (halves, quarters, eighths) add and
  // compare exactly as whole numbers: lineSumEighths[symbol][payline].
  std::array<std::array<std::int16_t, kPaylines + 1>, kLineSymbols> lineSumEighths{};
  std::int16_t scatterCount = 0;
  std::array<std::int16_t, kReels + 1> scatterCell{};      // cell of a clam in view, 0 for none
  std::array<std::int16_t, kReels + 1> featureWildCell{};  // cell of the walking wild, 0 for none

  double lineSum(Symbol s, int payline) const {
    return lineSumEighths[static_cast<int>(s)][payline] / static_cast<double>(kCodeEighths);
  }
  // Sets a code directly; it must be a multiple of 1/8 from 0 to 4095.875.
  void setLineSum(Symbol s, int payline, double code);
};

// What the round reset clears before reel 1: clams, walking wild, line sums.
// Stops and target tops stay.
void clearRound(ReelOutcome& outcome);

// Int(22 u) + 1 for a uniform u in [0, 1).
int stopFromDraw(double u);

// A base-game reel at the given stop (1..22). Reel 1's wild sets
// featureTrigger to 1; an orca in view on reel 5 adds 1.
void resolveReelAtStop(int reel, int stop, ReelOutcome& outcome, std::int16_t& featureTrigger);

// Reel `reel` in free game n (1..15): the reel holding cell n carries only the
// walking wild; every other reel counts again at its held stop.
void resolveFreeReel(int reel, int freeGameNumber, ReelOutcome& outcome, std::int16_t& featureTrigger);

// One reel as the window's chain runs it: freeGameNumber 0 draws the stop
// (one call of draw, a uniform double in [0, 1)), 1..15 plays the free game.
template <class Draw>
void resolveReel(int reel, int freeGameNumber, ReelOutcome& outcome, std::int16_t& featureTrigger,
                 Draw&& draw) {
  if (freeGameNumber == 0) {
    resolveReelAtStop(reel, stopFromDraw(draw()), outcome, featureTrigger);
  } else {
    resolveFreeReel(reel, freeGameNumber, outcome, featureTrigger);
  }
}

// Whole outcomes: the round reset followed by reels 1 to 5. featureTrigger is
// only set or added to, never cleared, as in the chain.
void resolveBaseGame(const std::array<int, kReels>& stops, ReelOutcome& outcome,
                     std::int16_t& featureTrigger);
void resolveFreeGame(int freeGameNumber, ReelOutcome& outcome, std::int16_t& featureTrigger);

template <class Draw>
void spinBaseGame(ReelOutcome& outcome, std::int16_t& featureTrigger, Draw&& draw) {
  clearRound(outcome);
  for (int reel = 1; reel <= kReels; ++reel) resolveReel(reel, 0, outcome, featureTrigger, draw);
}

}  // namespace game::rules
