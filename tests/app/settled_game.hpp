// Puts the window where a bet and the settlement of its base game leave it,
// with chosen stops, so the win presentation can be driven on its own. It
// follows the round's own order: the bet's reset, the clearing of the
// previous result, the reel outcome, the evaluation, the bet taken, and the
// display timers switched on. The spin and the sounds are left out.
#pragma once

#include "game/rules/evaluation.hpp"
#include "game/rules/outcome.hpp"
#include "ui/quelm.hpp"

#include <array>

namespace test {

inline void clearPreviousResult(quelm& w) {
  ui::MainControls& k = w.controls;
  k.Timer1->setEnabled(false);
  k.Timer2->setEnabled(false);
  k.Timer4->setEnabled(false);
  for (int cell = 1; cell <= 15; ++cell) {
    k.flasher[cell]->setVisible(false);
    k.flasher[cell]->setPicture(k.ImageList1.picture(10));
  }
  for (int line = 1; line <= 20; ++line) k.l[line]->setVisible(true);
  w.state.flashPhase = 21;
  for (int seg = 1; seg <= 6; ++seg) k.Lineflash[seg]->setVisible(false);
}

inline void settleBaseGame(quelm& w, const std::array<int, 5>& stops, int betPerLine = 1, int linesPlayed = 20) {
  GameState& s = w.state;
  ui::MainControls& k = w.controls;
  // The bet.
  for (auto* timer : {k.Timer1.get(), k.Timer2.get(), k.Timer4.get(), k.Timerwincounter.get(), k.Timerfeature.get()})
    timer->setEnabled(false);
  s.betPerLine = static_cast<std::int16_t>(betPerLine);
  s.linesPlayed = static_cast<std::int16_t>(linesPlayed);
  s.featureTrigger = 0;
  s.freeGameNumber = 0;
  s.featureTotal = 0;
  s.winCountShown = 0;
  s.winCountStep = 0;
  s.spinWin = 0;
  s.winShape = {};
  k.LABWIN->setCaption(QStringLiteral("Good Luck"));

  clearPreviousResult(w);
  rules::resolveBaseGame(stops, s.outcome, s.featureTrigger);

  // The settlement, without the payout cap and the spin.
  rules::evaluateBaseGame(s.outcome, betPerLine, linesPlayed, {s.spinWin, s.winLine, s.winShape, s.currentLine});
  const int totalBet = betPerLine * linesPlayed;
  s.record.totalWon += s.spinWin;
  s.record.totalWagered += totalBet;
  s.record.bank -= totalBet;
  k.showCredit(s.record.bank);
  if (s.spinWin > 0) {
    k.Timerwincounter->setEnabled(true);
    k.Timer1->setEnabled(true);
    if (s.outcome.scatterCount > 1) k.Timer2->setEnabled(true);
  } else {
    s.winCountStep = 0;
  }
  if (s.featureTrigger == 2) {
    k.Timer1->setEnabled(true);
    s.winCountStep = 1;
    s.featureTotal += s.spinWin;
    s.outcome.scatterCount = 0;
    return;
  }
  s.record.bank += s.spinWin;
  if (s.spinWin > 0) s.winCountStep = 1;
}

// Choosing the number of paylines, as the payline buttons do: the markers
// show played and not-played pictures, the highlight boxes go, and the loop
// counter is left at 16.
inline void choosePaylines(quelm& w, int lines) {
  ui::MainControls& k = w.controls;
  w.state.linesPlayed = static_cast<std::int16_t>(lines);
  for (int n = 1; n <= 20; ++n) k.l[n]->setPicture(k.linepics.picture(n));
  for (int n = lines + 1; n <= 20; ++n) k.l[n]->setPicture(k.linepics.picture(n + 20));
  for (int n = 1; n <= 15; ++n) k.flasher[n]->setVisible(false);
  w.state.flashPhase = 16;
}

}  // namespace test
