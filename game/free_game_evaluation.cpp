#include "game/free_game_evaluation.hpp"

#include "game/rules/checked.hpp"
#include "game/rules/evaluation.hpp"

void FreeGameEvaluation::walk() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;

  // Clears spinWin, winLine and the clams, which pay nothing here.
  rules::evaluateFreeGame(s.outcome, s.betPerLine, s.linesPlayed,
                          rules::WinRecord{s.spinWin, s.winLine, s.winShape, s.currentLine});
  rules::checkedAdd(s.featureTotal, s.spinWin);
  // From here a close finds this game's pay in the total.
  s.freeGamesInTotal = s.freeGameNumber;

  if (s.spinWin <= 0) s.winCountStep = 0;
  k.Timer4->setEnabled(true);
  if (s.spinWin > 0) {
    k.Timer1->setEnabled(true);
    s.winCountStep = 1;
  }
}
