#include "game/feature_driver.hpp"

#include "game/reel_outcome_driver.hpp"
#include "game/round_controls.hpp"
#include "game/rules/checked.hpp"
#include "game/rules/feature.hpp"
#include "state/while_running.hpp"

FeatureDriver::FeatureDriver(const MainContext& context, ReelOutcomeDriver& reels) : c(context), reels_(reels) {
  c.controls.Timerfeature->setHandler(c.gate.wrap("Timerfeature_Timer", [this] { Timerfeature_Timer(); }));
  c.owed.add([this] { payOwedOnClose(); });
}

void FeatureDriver::Timerfeature_Timer() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;

  // The last game's count-up has not ended (its tick may simply be served
  // after ours): wait for it; its end switches the driver on again.
  if (k.Timerwincounter->isEnabled()) {
    k.Timerfeature->setEnabled(false);
    return;
  }

  k.Timer2->setEnabled(false);
  k.Timer4->setEnabled(true);
  k.Timerwincounter->setEnabled(true);
  ++s.freeGameNumber;
  s.wildAnimFrame = 0;
  if (s.freeGameNumber <= rules::kFreeGames)
    playFreeGame();
  else
    closeFeature();
}

void FeatureDriver::playFreeGame() {
  GameState& s = c.state;
  // Cleared however the game ends, so no count-up is left waiting for good.
  const WhileRunning underWay(s.freeGameUnderWay);
  reels_.resolveReel1();
}

void FeatureDriver::closeFeature() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;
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

  c.platform.sound.play(c.sounds.wave(Sound::FeatureEnd));
  s.wildAnimFrame = 0;
  k.Timerwincounter->setEnabled(false);
  round.giveBack();
  creditTotal();
  k.showCredit(s.record.bank);
  k.doublebutton->setEnabled(true);
  k.Timerfeature->setEnabled(false);
  k.Timer4->setEnabled(false);
  k.Timer1->setEnabled(false);
  for (int n = 1; n <= 15; ++n) k.flasher[n]->hide();
  // LABWIN keeps the total the last count-up showed.
  ending.done = true;
}

void FeatureDriver::endAfterAFailedClose() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;
  k.Timerfeature->setEnabled(false);
  k.Timerwincounter->setEnabled(false);
  // Credited once: the failure may have come after the credit.
  if (s.freeGameNumber > 0 || s.featureWon()) creditTotal();
  k.showCredit(s.record.bank);
  k.doublebutton->setEnabled(true);
}

void FeatureDriver::creditTotal() {
  GameState& s = c.state;
  s.freeGameNumber = 0;
  s.featureTrigger = 0;
  rules::creditFeatureTotal(s.record.bank, s.record.totalWon, s.featureTotal, s.featurePayCounted);
  s.lastFeatureWin = s.featureTotal;
  s.featurePayCounted = 0;
  s.freeGamesInTotal = 0;
}

void FeatureDriver::payOwedOnClose() {
  GameState& s = c.state;
  // From the won game's hand-over (settlement's own pay-out does it for a
  // close inside that game) until the feature's close.
  if (s.freeGameNumber == 0 && !s.featureWon()) return;
  rules::checkedAdd(s.featureTotal, rules::freeGamesStillToPay(s.outcome.reelStop, s.betPerLine, s.linesPlayed,
                                                               s.freeGamesInTotal));
  creditTotal();
}
