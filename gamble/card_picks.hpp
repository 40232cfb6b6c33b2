// The picks on the hidden card: a colour doubles the stake, a suit
// quadruples it, a wrong guess loses it and closes the panel.
#pragma once

#include "controls/main_context.hpp"
#include "gamble/rules/cards.hpp"

class WinCountUp;

class CardPicks {
 public:
  CardPicks(const MainContext& context, WinCountUp& winLabels) : c(context), winLabels_(winLabels) {}

  void betred_Click();
  void betblack_Click();
  // Index 1 to 4: hearts, clubs, diamonds, spades.
  void suitbet_Click(int Index);

 private:
  void pick(rules::CardPick pick);
  void putInHistory(int card);
  void won(rules::CardPick pick);
  void lost();
  void slide(ui::ImageControl& picture);
  MainContext c;
  WinCountUp& winLabels_;
};
