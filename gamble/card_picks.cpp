#include "gamble/card_picks.hpp"

#include "gamble/gamble_controls.hpp"
#include "gamble/rules/card_history.hpp"
#include "gamble/rules/result_slide.hpp"
#include "gamble/rules/stake.hpp"
#include "game/round_controls.hpp"
#include "presentation/win_count_up.hpp"
#include "resources/art/picture_numbers.hpp"
#include "state/while_running.hpp"

namespace gamble {

void CardPicks::betred_Click() { pick(gamble::rules::CardPick::red()); }

void CardPicks::betblack_Click() { pick(gamble::rules::CardPick::black()); }

void CardPicks::suitbet_Click(int Index) { pick(gamble::rules::CardPick::onSuit(Index)); }

void CardPicks::pick(gamble::rules::CardPick pick) {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  // The pick buttons stay enabled while a pick lets events run; a nested pick
  // could lose and close the panel under this one.
  if (s.pickUnderWay || !s.stakeHeld) return;
  const state::WhileRunning running(s.pickUnderWay);

  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  k.gamblewin->hide();
  s.cardHistoryPos = gamble::rules::nextCardHistoryPos(s.cardHistoryPos);
  k.risklab->setCaption(QStringLiteral("At Risk  ") + QString::number(s.amountAtRisk));
  const int card = gamble::rules::cardFromDraw(c.platform.random.draw());
  putInHistory(card);
  k.piccardholder->setPicture(k.imagelistcards.picture(art::cardFace(card)));

  // The money is settled as soon as the card is drawn; the rest only shows
  // it. A close at the yield below then saves what this pick decided.
  const bool wins = gamble::rules::pickWins(pick, card);
  if (wins)
    gamble::rules::multiplyStake(s.amountAtRisk, gamble::rules::pickFactor(pick));
  else
    s.stakeHeld = false;

  c.gate.letPendingEventsRun();
  if (wins)
    won(pick);
  else
    lost();
}

void CardPicks::putInHistory(int card) {
  controls::MainControls& k = c.controls;
  const gamble::rules::HistoryStep step = gamble::rules::historyStep(c.state.cardHistoryPos);
  if (step.rearrange) {
    for (int place = 1; place <= gamble::rules::kHistoryPlaces; ++place)
      k.historypic[step.elementAt[place]]->move(controls::px(gamble::rules::historyPlaceLeft(place)),
                                                controls::px(gamble::rules::kHistoryTop));
  }
  controls::PictureButton& newest = *k.historypic[step.newest];
  newest.setPicture(k.imagelistcards.picture(art::suitTile(card)));
  if (!step.rearrange) newest.show();
}

void CardPicks::won(gamble::rules::CardPick pick) {
  controls::MainControls& k = c.controls;
  c.platform.sound.play(c.sounds.wave(static_cast<state::Sound>(gamble::rules::pickWinSound(pick))));
  k.betred->setEnabled(true);
  k.betblack->setEnabled(true);
  k.cancelbet->setEnabled(true);
  gamble::showStake(k, c.state.amountAtRisk);
  slide(*k.gamblewin);
}

void CardPicks::lost() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  // The stake is gone: however the rest ends, so is the gamble.
  gamble::GambleEnding ending(c);
  game::withdrawGamble(c);
  c.platform.sound.play(c.sounds.wave(state::Sound::Refused));
  slide(*k.gamblelose);
  k.lblblackred->hide();
  k.lblsuit->hide();
  k.risklab->setCaption(QStringLiteral("No Win  "));
  k.betred->setEnabled(false);
  k.betblack->setEnabled(false);
  k.cancelbet->setEnabled(false);
  c.gate.letPendingEventsRun();
  c.gate.pause(3000);

  gamble::hidePanel(c);
  k.showCredit(s.record.bank);
  winLabels_.showNoWin();
  ending.endNow();
}

void CardPicks::slide(controls::ImageControl& picture) {
  // Paced to a fixed time; each frame is shown before the next move.
  for (int frame = 0; frame < gamble::rules::kSlideFrames; ++frame) {
    picture.show();
    picture.moveTo(gamble::rules::kSlideLeft, gamble::rules::slideTop(frame));
    c.gate.pause(gamble::rules::kSlideFrameMs);
  }
}

}  // namespace gamble
