#include "game/feature_driver.hpp"

#include "game/reel_outcome_driver.hpp"
#include "game/round_controls.hpp"
#include "game/rules/checked.hpp"
#include "game/rules/feature.hpp"
#include "presentation/win_cells.hpp"
#include "presentation/win_display.hpp"
#include "state/while_running.hpp"

namespace game {

FeatureDriver::FeatureDriver(const controls::MainContext& context, ReelOutcomeDriver& reels,
                             presentation::WinDisplay& display)
    : c(context), reels_(reels), display_(display) {
  c.controls.Timerfeature->setHandler(c.gate.wrap("Timerfeature_Timer", [this] { Timerfeature_Timer(); }));
  c.owed.add([this] { payOwedOnClose(); });
}

void FeatureDriver::hold() { c.controls.Timerfeature->setEnabled(false); }

void FeatureDriver::resume() { c.controls.Timerfeature->setEnabled(true); }

void FeatureDriver::Timerfeature_Timer() {
  state::GameState& s = c.state;

  // The last game's count-up has not ended (its tick may simply be served
  // after ours): wait for it; its end switches the driver on again.
  if (display_.countUp().running()) {
    hold();
    return;
  }

  display_.animations().stopClams();
  display_.animations().startWildWalk();
  display_.countUp().start();
  ++s.freeGameNumber;
  s.wildAnimFrame = 0;
  if (s.freeGameNumber <= game::rules::kFreeGames)
    playFreeGame();
  else
    closeFeature();
}

void FeatureDriver::playFreeGame() {
  state::GameState& s = c.state;
  // Cleared however the game ends, so no count-up is left waiting for good.
  const state::WhileRunning underWay(s.freeGameUnderWay);
  reels_.resolveReel1();
}

void FeatureDriver::closeFeature() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  // However the close ends the round comes back, and so the feature must
  // end with it: a bet in a feature left open would clear its total.
  RoundHold round(c, RoundHold::alreadyLocked);
  struct Ending {
    FeatureDriver& driver;
    bool done = false;
    ~Ending() {
      if (!done) driver.endAfterAFailedClose();
    }
  } ending{*this};

  c.platform.sound.play(c.sounds.wave(state::Sound::FeatureEnd));
  s.wildAnimFrame = 0;
  display_.countUp().stop();
  round.giveBack();
  creditTotal();
  k.showCredit(s.record.bank);
  offerGamble(c);
  hold();
  display_.animations().stopWildWalk();
  display_.flasher().stop();
  presentation::hideWinCells(k);
  // The win labels keep the total the last count-up showed.
  ending.done = true;
}

void FeatureDriver::endAfterAFailedClose() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  hold();
  display_.countUp().stop();
  // Credited once: the failure may have come after the credit.
  if (s.freeGameNumber > 0 || s.featureWon()) creditTotal();
  k.showCredit(s.record.bank);
  offerGamble(c);
  // Nothing of the feature goes on showing behind the given-back round.
  display_.animations().stopWildWalk();
  display_.flasher().stop();
  presentation::hideWinCells(k);
}

void FeatureDriver::creditTotal() {
  state::GameState& s = c.state;
  s.freeGameNumber = 0;
  s.featureTrigger = 0;
  game::rules::creditFeatureTotal(s.record.bank, s.record.totalWon, s.featureTotal, s.featurePayCounted);
  s.lastFeatureWin = s.featureTotal;
  s.featurePayCounted = 0;
  s.freeGamesInTotal = 0;
}

void FeatureDriver::payOwedOnClose() {
  state::GameState& s = c.state;
  // From the won game's hand-over (settlement's own pay-out does it for a
  // close inside that game) until the feature's close.
  if (s.freeGameNumber == 0 && !s.featureWon()) return;
  game::rules::checkedAdd(s.featureTotal, game::rules::freeGamesStillToPay(s.outcome.reelStop, s.betPerLine,
                                                                           s.linesPlayed, s.freeGamesInTotal));
  creditTotal();
}

}  // namespace game
