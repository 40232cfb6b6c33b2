#include "game/free_game_evaluation.hpp"

#include "game/rules/checked.hpp"
#include "game/rules/evaluation.hpp"
#include "presentation/win_display.hpp"

namespace game {

void FreeGameEvaluation::walk() {
  state::GameState& s = c.state;

  // Clears spinWin, winLine and the clams, which pay nothing here.
  game::rules::evaluateFreeGame(s.outcome, s.betPerLine, s.linesPlayed,
                          game::rules::WinRecord{s.spinWin, s.winLine, s.winShape, s.currentLine});
  game::rules::checkedAdd(s.featureTotal, s.spinWin);
  // From here a close finds this game's pay in the total.
  s.freeGamesInTotal = s.freeGameNumber;

  if (s.spinWin <= 0) s.winCountStep = 0;
  display_.animations().startWildWalk();
  if (s.spinWin > 0) {
    display_.flasher().start();
    s.winCountStep = 1;
  }
}

}  // namespace game
