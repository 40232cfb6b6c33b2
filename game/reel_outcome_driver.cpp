/*
 * Runs one game's reel outcome as a chain of calls. Reel 1 first clears the previous result, then
 * each reel procedure resolves its own reel and calls the next. After reel 5, the walk callback
 * takes over in a free game and the settle callback in a base game. The whole chain, including
 * that callback, therefore runs inside the single call to resolveReel1.
 */
#include "game/reel_outcome_driver.hpp"

#include "game/round_controls.hpp"
#include "game/rules/outcome.hpp"
#include "presentation/win_cells.hpp"
#include "presentation/win_display.hpp"

namespace game {

namespace {

// How long the gate pauses after reel 5 of a free game, before the walk starts.
constexpr int kFreeGamePauseMs = 2000;

}  // namespace

void ReelOutcomeDriver::clearPreviousResult() {
  controls::MainControls& ctl = c.controls;
  withdrawGamble(c);
  hideNoCreditPanel(c);
  display_.stopLinesAndCells();
  game::rules::clearRound(c.state.outcome);
  presentation::clearWinCells(ctl);
  display_.flasher().clearLines();
  // The flasher's first tick after the game falls in its off phase.
  display_.flasher().nextTickOff(21);
  c.gate.letPendingEventsRun();
}

void ReelOutcomeDriver::resolve(int reel) {
  game::rules::resolveReel(reel, c.state.freeGameNumber, c.state.outcome, c.state.featureTrigger,
                     [this] { return c.platform.random.draw(); });
}

void ReelOutcomeDriver::resolveReel1() {
  clearPreviousResult();
  resolve(1);
  resolveReel2();
}

void ReelOutcomeDriver::resolveReel2() {
  resolve(2);
  resolveReel3();
}

void ReelOutcomeDriver::resolveReel3() {
  resolve(3);
  resolveReel4();
}

void ReelOutcomeDriver::resolveReel4() {
  resolve(4);
  resolveReel5();
}

void ReelOutcomeDriver::resolveReel5() {
  resolve(5);
  if (c.state.freeGameNumber > 0) {
    c.gate.pause(kFreeGamePauseMs);
    if (walk_) walk_();
  } else if (settleSpin_) {
    settleSpin_();
  }
}

}  // namespace game
