/*
 * Settles one base game. It evaluates the outcome and books the statistics and the bet with
 * overflow-checked sums. Under the payout cap it may discard a feature-winning game, undoing only
 * what was booked and handing back to the reel driver. Otherwise it runs the blocking spin, starts
 * the win display, and either credits the win or keeps it for the feature. winOwed_ marks the span
 * between taking the bet and crediting or keeping the win, and the close handler registered in the
 * constructor pays that span's win before the record is saved.
 */
#include "game/settlement.hpp"

#include "game/reel_outcome_driver.hpp"
#include "game/rules/checked.hpp"
#include "game/rules/evaluation.hpp"
#include "game/rules/money.hpp"
#include "game/round_controls.hpp"
#include "game/rules/settlement.hpp"
#include "game/spin_animation.hpp"
#include "presentation/win_display.hpp"

namespace game {

namespace {

constexpr int kFeaturePauseMs = 3000;

QString money(std::int64_t coins) { return QString::fromStdString(game::rules::moneyDisplay(coins)); }

}  // namespace

Settlement::Settlement(const controls::MainContext& context, ReelOutcomeDriver& reels, SpinAnimation& spin,
                       presentation::WinDisplay& display)
    : c(context), reels_(reels), spin_(spin), display_(display) {
  // The handler captures this, so it is only valid while this Settlement lives.
  c.owed.add([this] { payOwedOnClose(); });
}

void Settlement::payOwedOnClose() {
  // Nothing is due after a discard or once creditWin or keepWinForFeature has run.
  if (!winOwed_) return;
  if (c.state.featureJustWon())
    keepWinForFeature();
  else
    creditWin();
}

void Settlement::creditWin() {
  game::rules::checkedAdd(c.state.record.bank, c.state.spinWin);
  winOwed_ = false;
}

void Settlement::keepWinForFeature() {
  state::GameState& s = c.state;
  game::rules::checkedAdd(s.featureTotal, s.spinWin);
  // Records how much of the kept pay already entered totalWon: all of spinWin when it was booked,
  // otherwise 0.
  s.featurePayCounted = wonBooked_ ? s.spinWin : 0;
  s.freeGamesInTotal = 0;
  winOwed_ = false;
}

void Settlement::settleSpin() {
  state::GameState& s = c.state;
  controls::MainControls& ctl = c.controls;

  // A stored speed of 0 becomes 1; any other value is left for allowedReelSpeed to map.
  if (s.record.reelSpeed == 0) s.record.reelSpeed = 1;
  // Cleared first so that nothing from the last game reaches this one's evaluation or its close
  // payment.
  s.featureTotal = 0;
  s.spinWin = 0;
  s.amountAtRisk = 0;
  winOwed_ = false;
  wonBooked_ = false;

  game::rules::evaluateBaseGame(s.outcome, s.betPerLine, s.linesPlayed,
                          game::rules::WinRecord{s.spinWin, s.winLine, s.winShape, s.currentLine});

  // Statistics, then the bet. Each sum that would overflow is skipped, and
  // only what was booked is taken back by the payout cap.
  const int totalBet = s.betPerLine * s.linesPlayed;
  wonBooked_ = game::rules::checkedAdd(s.record.totalWon, s.spinWin);
  const bool wagerBooked = game::rules::checkedAdd(s.record.totalWagered, totalBet);
  const bool gameBooked = game::rules::checkedAdd(s.record.gamesPlayed, 1);
  const bool betTaken = game::rules::checkedAdd(s.record.bank, -totalBet);
  // From here until creditWin or keepWinForFeature, a close pays the win through payOwedOnClose.
  winOwed_ = true;

  ctl.showCredit(s.record.bank);
  ctl.LABLAST->setCaption(QString::number(totalBet));
  ctl.lbllast->setCaption(money(totalBet));

  const double ratio = game::rules::payoutCapRatio(s.record.totalWon, s.betPerLine, s.record.totalWagered);
  if (game::rules::payoutCapDiscards(s.featureTrigger, ratio)) {
    // Nothing of this game has been seen: play another in its place.
    s.featureTrigger = 0;
    if (wagerBooked) game::rules::checkedAdd(s.record.totalWagered, -totalBet);
    if (wonBooked_) game::rules::checkedAdd(s.record.totalWon, -static_cast<std::int64_t>(s.spinWin));
    if (betTaken) game::rules::checkedAdd(s.record.bank, totalBet);
    if (gameBooked) game::rules::checkedAdd(s.record.gamesPlayed, -1);
    s.spinWin = 0;
    // Cleared so that no clams of the discarded outcome are shown. Nothing has been drawn or
    // played yet when control returns through resolveReel1.
    s.outcome.scatterCount = 0;
    winOwed_ = false;
    reels_.resolveReel1();
    return;
  }

  // Pending events run before spinReels blocks the thread for the whole spin.
  c.gate.letPendingEventsRun();
  spin_.spinReels();
  display_.flasher().ticksLeftOnLine(6);

  if (s.featureJustWon()) {
    s.keyShortcutOn = false;
    c.platform.sound.play(c.sounds.wave(state::Sound::FeatureWon));
    // The game holds for 3000 ms after the feature sound before the win display begins.
    c.gate.pause(kFeaturePauseMs);
    c.gate.letPendingEventsRun();
  }

  if (s.spinWin > 0) {
    display_.countUp().start();
    display_.flasher().start();
    if (s.outcome.scatterCount > 1) display_.animations().startClams();
    disableBetsAndLines(c);
  }

  if (s.spinWin >= 1)
    c.platform.sound.play(c.sounds.wave(static_cast<state::Sound>(game::rules::winTierSound(s.spinWin))));
  else
    s.winCountStep = 0;

  if (s.featureJustWon()) {
    // The flasher's tick is what starts the feature, even with nothing won.
    display_.flasher().start();
    s.winCountStep = 1;
    // This clears winOwed_, so a close during the feature music does not credit the win as well.
    keepWinForFeature();
    s.outcome.scatterCount = 0;
    c.platform.sound.playLooping(c.sounds.wave(state::Sound::FeatureMusic));
    return;
  }

  // The credit labels keep the credit after the bet until the count-up ends.
  creditWin();
  if (s.spinWin < 1)
    display_.countUp().showNoWin();
  else
    display_.countUp().blankMoney();
  if (s.spinWin > 0) {
    // The gamble is offered only after a win has been credited to the bank.
    offerGamble(c);
    s.winCountStep = 1;
  }
}

}  // namespace game
