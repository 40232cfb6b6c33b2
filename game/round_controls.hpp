// The player's controls for money and for the next game: coins in, quick
// credit, collect, the payline and bet buttons, and the space bar.
#pragma once

#include "controls/feature_pace.hpp"
#include "controls/main_context.hpp"

namespace presentation {
class WinDisplay;
}

namespace game {

class ReelOutcomeDriver;

// The round controls are the bet, payline and coin buttons and the space bar.
// A game, the feature it wins and the gamble each lock them; these are the
// only way to lock them, to give them back, and to disable some of them.
void lockRound(const controls::MainContext& c, state::RoundPhase phase);
void giveRoundBack(const controls::MainContext& c);
// Only the bet and payline buttons, while a win is shown; the rest of the
// lock and its giving back are the round's own.
void disableBetsAndLines(const controls::MainContext& c);

// The gamble button: a win offers the gamble, and whatever starts anything
// else withdraws the offer. Only these switch it.
void offerGamble(const controls::MainContext& c);
void withdrawGamble(const controls::MainContext& c);
// The "no credit" panel shown when a bet is refused; a coin, a credit or a
// new game puts it away.
void hideNoCreditPanel(const controls::MainContext& c);

// Holds the round locked for a scope and gives it back on every way out of
// it, a failure included, unless it was handed on to whoever gives it back
// later. It gives back only a round that is still its own: a handler that
// ran inside the scope's pending events (the gamble, say) may have taken the
// round over, and then gives it back itself. A failure pays out what the
// round owes, as a close would, before the round comes back: a bet after it
// must find the last game's win already in the credit.
class RoundHold {
 public:
  enum Start { lockForBaseGame, alreadyLocked };
  RoundHold(const controls::MainContext& c, Start start);
  ~RoundHold();
  RoundHold(const RoundHold&) = delete;
  RoundHold& operator=(const RoundHold&) = delete;

  void giveBack();
  void handOn() { held_ = false; }

 private:
  bool stillOurs() const;

  const controls::MainContext& c_;
  state::RoundPhase phase_;
  bool held_ = true;
};

class RoundControls {
 public:
  RoundControls(const controls::MainContext& context, ReelOutcomeDriver& reels, presentation::WinDisplay& display,
                controls::FeaturePace& feature)
      : c(context), reels_(reels), display_(display), feature_(feature) {}

  void COINSIN_Click();
  void mnuquickcredit_Click();
  void mnuzerocredit_Click();
  void payline_Click(int i);
  // Plays one whole base game before it returns.
  void play_Click(int i);
  // The key as it goes on to the focused control; the handler may change it.
  void Form_KeyPress(int& key);

 private:
  bool creditTooLow() const;

  controls::MainContext c;
  ReelOutcomeDriver& reels_;
  presentation::WinDisplay& display_;
  controls::FeaturePace& feature_;
};

}  // namespace game
