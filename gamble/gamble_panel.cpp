#include "gamble/gamble_panel.hpp"

#include "gamble/gamble_controls.hpp"
#include "gamble/rules/stake.hpp"
#include "game/round_controls.hpp"
#include "game/rules/checked.hpp"
#include "presentation/win_cells.hpp"
#include "presentation/win_display.hpp"
#include "resources/art/picture_numbers.hpp"

namespace gamble {

GamblePanel::GamblePanel(const controls::MainContext& context, presentation::WinDisplay& display)
    : c(context), display_(display) {
  c.owed.add([this] { payStake(); });
}

void GamblePanel::payStake() {
  state::GameState& s = c.state;
  if (!s.stakeHeld) return;
  gamble::rules::collectStake(s.record.bank, s.record.totalWon, s.amountAtRisk, s.amountStaked);
  s.stakeHeld = false;
}

void GamblePanel::doublebutton_Click() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  // A second opening would overwrite the stake still held.
  if (s.stakeHeld) return;

  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  k.piccardholder->setPicture(k.imagelistcards.picture(art::kCardBack));
  for (int i = 1; i <= 4; ++i) k.suitbet[i]->setPicture(k.imagelistcards.picture(art::suitTile(i)));
  presentation::hideWinCells(k);
  // The win display stops where it is.
  display_.stop();
  // Until the stake is held, a failure ends the gamble it was opening.
  gamble::GambleEnding ending(c);
  game::withdrawGamble(c);
  k.betred->setEnabled(true);
  k.betblack->setEnabled(true);
  k.cancelbet->setEnabled(true);
  gamble::showPanel(c);
  k.gamblewin->hide();
  k.gamblelose->hide();
  game::lockRound(c, state::RoundPhase::Gamble);

  s.amountAtRisk = gamble::rules::openingStake(s.spinWin, s.lastFeatureWin);
  s.lastFeatureWin = 0;
  s.amountStaked = s.amountAtRisk;
  display_.countUp().showWin(s.amountAtRisk);
  k.lblblackred->show();
  k.lblsuit->show();
  gamble::showStake(k, s.amountAtRisk);

  // Taken even from a credit emptied since the win: the labels go negative
  // and collect puts it back.
  game::rules::checkedAdd(s.record.bank, -static_cast<std::int64_t>(s.amountAtRisk));
  s.stakeHeld = true;
  ending.keepOpen();
  k.showCredit(s.record.bank);
  c.gate.letPendingEventsRun();
}

void GamblePanel::cancelbet_Click() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  // A running pick decides the stake first; the player collects after it.
  if (s.pickUnderWay || !s.stakeHeld) return;
  gamble::GambleEnding ending(c);

  gamble::hidePanel(c);
  game::withdrawGamble(c);
  payStake();
  c.platform.sound.play(c.sounds.wave(state::Sound::Collect));
  k.showCredit(s.record.bank);
  display_.countUp().showWin(s.amountAtRisk);
  ending.endNow();
}

}  // namespace gamble
