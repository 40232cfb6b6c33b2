#include "presentation/win_count_up.hpp"

#include "game/rules/money.hpp"
#include "presentation/rules/count_up.hpp"

namespace pr = presentation::rules;

WinCountUp::WinCountUp(const MainContext& context) : c(context) {
  c.controls.Timerwincounter->setHandler(c.gate.wrap("Timerwincounter_Timer", [this] { Timerwincounter_Timer(); }));
}

void WinCountUp::Timerwincounter_Timer() {
  // A tick inside a free game's own round reset would find no pay yet and
  // end the count-up before it began: the count waits for the free game.
  if (c.state.freeGameUnderWay) return;
  // No free game starts while a count-up runs.
  c.controls.Timerfeature->setEnabled(false);
  if (!c.state.featureWon())
    baseMode();
  else
    featureMode();
}

void WinCountUp::baseMode() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;
  const pr::CountTick tick =
      pr::baseCountTick(s.winCountShown, s.winCountStep, s.spinWin, s.record.winRoll != 0, k.Timer1->isEnabled());
  if (tick.ended) {
    showWin(s.spinWin);
    // The pay went into the credit at settlement; the player sees it now.
    k.showCredit(s.record.bank);
    k.Timerwincounter->setEnabled(false);
    s.winCountShown = 0;
    s.winCountStep = 0;
  } else {
    showWin(tick.shown);
    s.winCountShown = tick.shown;
    s.winCountStep = tick.step;
  }
}

void WinCountUp::featureMode() {
  GameState& s = c.state;
  ui::MainControls& k = c.controls;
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
  if (s.featureWon()) k.Timerfeature->setEnabled(true);
  k.Timerwincounter->setEnabled(false);
  s.winCountShown = 0;
  s.winCountStep = 0;
  s.spinWin = 0;
}

void WinCountUp::showWin(std::int32_t coins) {
  c.controls.LABWIN->setCaption(QString::number(coins));
  c.controls.lblwin->setCaption(QString::fromStdString(rules::moneyDisplay(coins)));
}
