#include "gamble/gamble_controls.hpp"

#include "gamble/rules/stake.hpp"

namespace gamble {

void showStake(ui::MainControls& k, std::int32_t stake) {
  k.risklab->setCaption(QStringLiteral("At Risk  ") + QString::number(stake));
  if (const auto prize = rules::checkedTimes(stake, 2))
    k.lblblackred->setCaption(QStringLiteral("Black/Red Win = ") + QString::number(*prize));
  if (const auto prize = rules::checkedTimes(stake, 4))
    k.lblsuit->setCaption(QStringLiteral("Suit Win = ") + QString::number(*prize));
}

void giveRoundControlsBack(const MainContext& c) {
  ui::MainControls& k = c.controls;
  for (int i = 1; i <= 5; ++i) k.payline[i]->setEnabled(true);
  for (int i = 1; i <= 6; ++i) k.play[i]->setEnabled(true);
  k.COINSIN->setEnabled(true);
  k.refresh();
  c.state.keyShortcutOn = true;
}

}  // namespace gamble
