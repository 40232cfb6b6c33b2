#include "presentation/win_count_up.hpp"

#include "game/rules/money.hpp"
#include "presentation/rules/count_up.hpp"
#include "presentation/win_line_flasher.hpp"

namespace presentation {

namespace pr = presentation::rules;

WinCountUp::WinCountUp(const controls::MainContext& context, const WinLineFlasher& flasher)
    : c(context), flasher_(flasher) {
  c.controls.Timerwincounter->setHandler(c.gate.wrap("Timerwincounter_Timer", [this] { Timerwincounter_Timer(); }));
}

void WinCountUp::Timerwincounter_Timer() {
  // A tick inside a free game's own round reset would find no pay yet and
  // end the count-up before it began: the count waits for the free game.
  if (c.state.freeGameUnderWay) return;
  // No free game starts while a count-up runs.
  holdFeature();
  if (!c.state.featureWon())
    baseMode();
  else
    featureMode();
}

void WinCountUp::baseMode() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;
  const pr::CountTick tick =
      pr::baseCountTick(s.winCountShown, s.winCountStep, s.spinWin, s.record.winRoll != 0, flasher_.running());
  if (tick.ended) {
    showWin(s.spinWin);
    // The pay went into the credit at settlement; the player sees it now.
    k.showCredit(s.record.bank);
    stop();
    s.winCountShown = 0;
    s.winCountStep = 0;
  } else {
    showWin(tick.shown);
    s.winCountShown = tick.shown;
    s.winCountStep = tick.step;
  }
}

void WinCountUp::featureMode() {
  state::GameState& s = c.state;
  const pr::CountTick tick = pr::featureCountTick(s.winCountShown, s.winCountStep, s.spinWin);
  s.winCountShown = tick.shown;
  s.winCountStep = tick.step;
  if (!tick.ended) {
    // A total that cannot be reckoned leaves the labels as they were.
    if (const auto total = pr::featureRunningTotal(s.featureTotal, s.spinWin, tick.shown)) showWin(*total);
    return;
  }
  showWin(s.featureTotal);
  c.gate.letPendingEventsRun();
  if (s.featureWon()) resumeFeature();
  stop();
  s.winCountShown = 0;
  s.winCountStep = 0;
  s.spinWin = 0;
}

void WinCountUp::holdFeature() {
  if (pace_) pace_->hold();
}

void WinCountUp::resumeFeature() {
  if (pace_) pace_->resume();
}

void WinCountUp::start() { c.controls.Timerwincounter->setEnabled(true); }

void WinCountUp::stop() { c.controls.Timerwincounter->setEnabled(false); }

bool WinCountUp::running() const { return c.controls.Timerwincounter->isEnabled(); }

void WinCountUp::showWin(std::int32_t coins) {
  c.controls.LABWIN->setCaption(QString::number(coins));
  c.controls.lblwin->setCaption(QString::fromStdString(game::rules::moneyDisplay(coins)));
}

void WinCountUp::showGoodLuck() {
  c.controls.LABWIN->setCaption(QStringLiteral("Good Luck"));
  c.controls.lblwin->setCaption(QString());
}

void WinCountUp::showNoWin() {
  c.controls.LABWIN->setCaption(QStringLiteral("No Win"));
  c.controls.lblwin->setCaption(QStringLiteral(" "));
}

void WinCountUp::blankMoney() { c.controls.lblwin->setCaption(QStringLiteral(" ")); }

}  // namespace presentation
