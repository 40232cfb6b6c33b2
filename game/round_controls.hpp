// The player's controls for money and for the next game: coins in, quick
// credit, collect, the payline and bet buttons, and the space bar.
#pragma once

#include "controls/main_context.hpp"

class ReelOutcomeDriver;

class RoundControls {
 public:
  RoundControls(const MainContext& context, ReelOutcomeDriver& reels) : c(context), reels_(reels) {}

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
  void setRoundEnabled(bool on);

  MainContext c;
  ReelOutcomeDriver& reels_;
};
