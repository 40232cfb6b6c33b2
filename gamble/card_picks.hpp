// The picks on the hidden card: a colour doubles the stake, a suit
// quadruples it, a wrong guess loses it and closes the panel.
#pragma once

#include "controls/main_context.hpp"
#include "gamble/rules/cards.hpp"

namespace presentation {
class WinCountUp;
}

namespace gamble {

class CardPicks {
 public:
  CardPicks(const controls::MainContext& context, presentation::WinCountUp& winLabels)
      : c(context), winLabels_(winLabels) {}

  void betred_Click();
  void betblack_Click();
  // Index 1 to 4: hearts, clubs, diamonds, spades.
  void suitbet_Click(int Index);

 private:
  void pick(gamble::rules::CardPick pick);
  void putInHistory(int card);
  void won(gamble::rules::CardPick pick);
  void lost();
  void slide(controls::ImageControl& picture);
  controls::MainContext c;
  presentation::WinCountUp& winLabels_;
};

}  // namespace gamble
