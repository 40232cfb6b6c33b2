#include "game/round_controls.hpp"

#include "game/reel_outcome_driver.hpp"
#include "game/rules/checked.hpp"
#include "presentation/win_cells.hpp"
#include "presentation/win_display.hpp"
#include "resources/art/picture_numbers.hpp"

#include <QMainWindow>

#include <array>
#include <cstdint>

namespace game {

namespace {

const char* const kQuickCreditTitle = "QUELMAR";

QString quickCreditLimitMessage() {
  return QStringLiteral("Sorry... You've reached the limit, \rPlease lose some more first\r(Shouldn't take long !!!)");
}

constexpr int kCoinsPerClick = 15;
constexpr int kQuickCredit = 5000;
constexpr int kQuickCreditLimit = 50000;
constexpr std::array<std::int16_t, 6> kLinesOf{0, 1, 5, 10, 15, 20};          // payline(i)
constexpr std::array<std::int16_t, 7> kBetPerLineOf{0, 1, 2, 3, 5, 10, 20};  // play(i)
constexpr int kSpace = 32;

// The bet button of a bet per line; 0 before the first bet.
int betButtonOf(int betPerLine) {
  for (int i = 1; i <= 6; ++i)
    if (kBetPerLineOf[static_cast<std::size_t>(i)] == betPerLine) return i;
  return 0;
}

}  // namespace

bool RoundControls::creditTooLow() const { return c.state.betPerLine * c.state.linesPlayed > c.state.record.bank; }

void offerGamble(const controls::MainContext& c) { c.controls.doublebutton->setEnabled(true); }

void withdrawGamble(const controls::MainContext& c) { c.controls.doublebutton->setEnabled(false); }

void hideNoCreditPanel(const controls::MainContext& c) { c.controls.pannomoney->hide(); }

void RoundControls::COINSIN_Click() {
  state::GameState& s = c.state;
  hideNoCreditPanel(c);
  game::rules::checkedAdd(s.record.bank, kCoinsPerClick);
  game::rules::checkedAdd(s.record.amountInvested, kCoinsPerClick);
  c.controls.showCredit(s.record.bank);
  c.controls.refresh();
  s.keyShortcutOn = true;
}

void RoundControls::mnuquickcredit_Click() {
  state::GameState& s = c.state;
  if (s.freeGameNumber > 0) return;
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  // Refused before the message shows, not added and taken back after it:
  // while it shows the credit is already what the refusal leaves, so a close
  // there saves no coins that were never given.
  if (static_cast<std::int64_t>(s.record.bank) + kQuickCredit > kQuickCreditLimit) {
    c.gate.message([&] {
      c.platform.dialogs.information(c.controls.window, QString::fromLatin1(kQuickCreditTitle),
                                     quickCreditLimitMessage());
    });
    return;
  }
  game::rules::checkedAdd(s.record.bank, kQuickCredit);
  hideNoCreditPanel(c);
  game::rules::checkedAdd(s.record.amountInvested, kQuickCredit);
  c.controls.showCredit(s.record.bank);
  s.keyShortcutOn = true;
}

void RoundControls::mnuzerocredit_Click() {
  state::GameState& s = c.state;
  if (s.freeGameNumber > 0) return;
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  game::rules::checkedAdd(s.record.amountInvested, -static_cast<std::int64_t>(s.record.bank));
  s.record.bank = 0;
  c.controls.showCredit(s.record.bank);
}

void RoundControls::payline_Click(int i) {
  state::GameState& s = c.state;
  controls::MainControls& ctl = c.controls;
  s.linesPlayed = kLinesOf.at(static_cast<std::size_t>(i));
  for (int n = 1; n <= 20; ++n) ctl.l[n]->setPicture(ctl.linepics.picture(art::lineMarker(n)));
  for (int n = s.linesPlayed + 1; n <= 20; ++n) ctl.l[n]->setPicture(ctl.linepics.picture(art::lineWhiteTile(n)));
  presentation::hideWinCells(ctl);
  display_.flasher().nextTickOff(16);
}

void lockRound(const controls::MainContext& c, state::RoundPhase phase) {
  disableBetsAndLines(c);
  c.state.keyShortcutOn = false;
  c.controls.COINSIN->setEnabled(false);
  c.state.phase = phase;
}

void disableBetsAndLines(const controls::MainContext& c) {
  for (int i = 1; i <= 6; ++i) c.controls.play[i]->setEnabled(false);
  for (int i = 1; i <= 5; ++i) c.controls.payline[i]->setEnabled(false);
}

void giveRoundBack(const controls::MainContext& c) {
  for (int i = 1; i <= 6; ++i) c.controls.play[i]->setEnabled(true);
  for (int i = 1; i <= 5; ++i) c.controls.payline[i]->setEnabled(true);
  c.state.keyShortcutOn = true;
  c.controls.COINSIN->setEnabled(true);
  c.state.phase = state::RoundPhase::Idle;
}

RoundHold::RoundHold(const controls::MainContext& c, Start start) : c_(c), phase_(c.state.phase) {
  if (start == lockForBaseGame) {
    lockRound(c_, state::RoundPhase::BaseGame);
    phase_ = state::RoundPhase::BaseGame;
  }
}

bool RoundHold::stillOurs() const { return c_.state.phase == phase_; }

RoundHold::~RoundHold() {
  // Left neither given back nor handed on: the scope failed part-way, or
  // the program is ending under it, whose close has paid out already.
  if (!held_ || !stillOurs()) return;
  if (!c_.gate.ending()) {
    c_.owed.payAll();
    c_.controls.showCredit(c_.state.record.bank);
  }
  giveRoundBack(c_);
}

void RoundHold::giveBack() {
  held_ = false;
  if (stillOurs()) giveRoundBack(c_);
}

void RoundControls::play_Click(int i) {
  state::GameState& s = c.state;
  controls::MainControls& ctl = c.controls;
  const std::int16_t betPerLine = kBetPerLineOf.at(static_cast<std::size_t>(i));

  s.lastFeatureWin = 0;
  s.spinWin = 0;
  s.featureTotal = 0;
  s.outcome.scatterCount = 0;
  s.featureTrigger = 0;
  s.winCountShown = 0;
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  display_.flasher().startFromFirstLine();
  s.freeGameNumber = 0;
  s.winCountStep = 0;
  s.betPerLine = betPerLine;

  const bool countingUp = display_.countUp().running();
  display_.stop();
  feature_.hold();
  // The count-up would have shown the credit with the last win at its end;
  // cut short, it leaves that to us.
  if (countingUp) ctl.showCredit(s.record.bank);
  withdrawGamble(c);
  ctl.doublebutton->show();
  s.outcome.scatterCell = {};
  display_.flasher().searchFromLine(6);
  for (int n = 1; n <= 8; ++n) s.winShape[static_cast<std::size_t>(n)] = 0;

  if (creditTooLow()) {
    c.platform.sound.play(c.sounds.wave(state::Sound::Refused));
    ctl.pannomoney->show();
    ctl.COINSIN->setEnabled(true);
    s.keyShortcutOn = false;
    return;
  }

  // Given back however the game ends: a failure inside it must not leave
  // the round locked for the rest of the run.
  RoundHold round(c, RoundHold::lockForBaseGame);
  display_.flasher().ticksLeftOnLine(3);
  display_.countUp().showGoodLuck();

  reels_.resolveReel1();
  c.gate.letPendingEventsRun();

  if (s.featureWon()) {
    // The round stays locked; the close of the feature gives it back.
    round.handOn();
    s.keyShortcutOn = false;
    s.phase = state::RoundPhase::Feature;
    return;
  }
  round.giveBack();
  display_.flasher().ticksLeftOnLine(3);
}

void RoundControls::Form_KeyPress(int& key) {
  state::GameState& s = c.state;
  if (creditTooLow()) {
    c.platform.sound.play(c.sounds.wave(state::Sound::Refused));
    c.controls.pannomoney->show();
    c.controls.refresh();
    return;
  }
  ++s.keyBusy;
  // A press while an earlier one still runs its game is dropped.
  if (s.keyBusy > 1) return;
  if (key == kSpace) {
    // Runs the game to its end; a disabled button does nothing.
    if (const int i = betButtonOf(s.betPerLine)) c.controls.play[i]->press();
  } else {
    key = kSpace;
  }
  s.keyBusy = 0;
}

}  // namespace game
