#include "gamble/card_picks.hpp"

#include "gamble/gamble_controls.hpp"
#include "gamble/rules/card_history.hpp"
#include "gamble/rules/result_slide.hpp"
#include "gamble/rules/stake.hpp"
#include "game/round_controls.hpp"
#include "presentation/win_count_up.hpp"
#include "resources/art/picture_numbers.hpp"
#include "state/while_running.hpp"

void CardPicks::betred_Click() { pick(rules::CardPick::red()); }

void CardPicks::betblack_Click() { pick(rules::CardPick::black()); }

void CardPicks::suitbet_Click(int Index) { pick(rules::CardPick::onSuit(Index)); }

void CardPicks::pick(rules::CardPick pick) {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;
  // The pick buttons stay enabled while a pick lets events run; a nested pick
  // could lose and close the panel under this one.
  if (s.pickUnderWay || !s.stakeHeld) return;
  const WhileRunning running(s.pickUnderWay);

  c.platform.sound.play(c.sounds.wave(Sound::Click));
  k.gamblewin->hide();
  s.cardHistoryPos = rules::nextCardHistoryPos(s.cardHistoryPos);
  k.risklab->setCaption(QStringLiteral("At Risk  ") + QString::number(s.amountAtRisk));
  const int card = rules::cardFromDraw(c.platform.random.draw());
  putInHistory(card);
  k.piccardholder->setPicture(k.imagelistcards.picture(art::cardFace(card)));

  // The money is settled as soon as the card is drawn; the rest only shows
  // it. A close at the yield below then saves what this pick decided.
  const bool wins = rules::pickWins(pick, card);
  if (wins)
    rules::multiplyStake(s.amountAtRisk, rules::pickFactor(pick));
  else
    s.stakeHeld = false;

  c.gate.letPendingEventsRun();
  if (wins)
    won(pick);
  else
    lost();
}

void CardPicks::putInHistory(int card) {
  ui::MainControls& k = c.controls;
  const rules::HistoryStep step = rules::historyStep(c.state.cardHistoryPos);
  if (step.rearrange) {
    for (int place = 1; place <= rules::kHistoryPlaces; ++place)
      k.historypic[step.elementAt[place]]->move(ui::px(rules::historyPlaceLeft(place)), ui::px(rules::kHistoryTop));
  }
  ui::PictureButton& newest = *k.historypic[step.newest];
  newest.setPicture(k.imagelistcards.picture(art::suitTile(card)));
  if (!step.rearrange) newest.show();
}

void CardPicks::won(rules::CardPick pick) {
  ui::MainControls& k = c.controls;
  c.platform.sound.play(c.sounds.wave(static_cast<Sound>(rules::pickWinSound(pick))));
  k.betred->setEnabled(true);
  k.betblack->setEnabled(true);
  k.cancelbet->setEnabled(true);
  gamble::showStake(k, c.state.amountAtRisk);
  slide(*k.gamblewin);
}

void CardPicks::lost() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;
  // The stake is gone: however the rest ends, so is the gamble.
  gamble::GambleEnding ending(c);
  withdrawGamble(c);
  c.platform.sound.play(c.sounds.wave(Sound::Refused));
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

void CardPicks::slide(ui::ImageControl& picture) {
  // Paced to a fixed time; each frame is shown before the next move.
  for (int frame = 0; frame < rules::kSlideFrames; ++frame) {
    picture.show();
    picture.moveTo(rules::kSlideLeft, rules::slideTop(frame));
    c.gate.pause(rules::kSlideFrameMs);
  }
}
