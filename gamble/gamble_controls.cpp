/*
 * Writes the gamble panel's stake captions and shows or hides the panel; endGamble hides it, gives
 * the round controls back, then refreshes once so both changes show together.
 */
#include "gamble/gamble_controls.hpp"

#include "gamble/rules/stake.hpp"
#include "game/round_controls.hpp"

namespace gamble {

void showStake(controls::MainControls& k, std::int32_t stake) {
  k.risklab->setCaption(QStringLiteral("At Risk  ") + QString::number(stake));
  // Each prize is checked alone: a stake of 600000000 still updates the colour prize to 1200000000
  // while the suit caption keeps its old text.
  if (const auto prize = gamble::rules::checkedTimes(stake, 2))
    k.lblblackred->setCaption(QStringLiteral("Black/Red Win = ") + QString::number(*prize));
  if (const auto prize = gamble::rules::checkedTimes(stake, 4))
    k.lblsuit->setCaption(QStringLiteral("Suit Win = ") + QString::number(*prize));
}

void showPanel(const controls::MainContext& c) { c.controls.pandouble->show(); }

void hidePanel(const controls::MainContext& c) { c.controls.pandouble->hide(); }

void endGamble(const controls::MainContext& c) {
  hidePanel(c);
  game::giveRoundBack(c);
  c.controls.refresh();
}

}  // namespace gamble
