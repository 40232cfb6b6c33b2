// Settling a base game: the evaluation, the statistics and the bet, the
// payout cap, the spin, the hand-over to the win display, and the win
// credited or kept for the feature.
#pragma once

#include "controls/main_context.hpp"

namespace presentation {
class WinDisplay;
}

namespace game {

class ReelOutcomeDriver;
class SpinAnimation;

class Settlement {
 public:
  // Registers with the close what a game owes between its bet and its credit.
  Settlement(const controls::MainContext& context, ReelOutcomeDriver& reels, SpinAnimation& spin,
             presentation::WinDisplay& display);

  void settleSpin();

 private:
  // Closing after the bet was taken and before the win was credited: the
  // record is saved as if the game had been settled.
  void payOwedOnClose();
  void creditWin();
  // A game that won the feature keeps its pay in featureTotal, as its
  // settlement would; the feature adds its free games and credits the whole
  // total, and its own pay-out on close is where that is worked out.
  void keepWinForFeature();

  controls::MainContext c;
  ReelOutcomeDriver& reels_;
  SpinAnimation& spin_;
  presentation::WinDisplay& display_;
  // The bet is taken and spinWin is neither credited nor kept yet.
  bool winOwed_ = false;
  // This game's pay entered totalWon (an overflowing sum is skipped).
  bool wonBooked_ = false;
};

}  // namespace game
