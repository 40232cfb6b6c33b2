/*
 * Drives the game window through a virtual platform with random player actions, keeping a Books
 * ledger alongside and comparing the two after every action. run() loops over step(), which reads
 * what is on screen (options window, gamble panel, pending feature or a ready round) and hands off
 * to one state's step, which in turn picks an action. Each action first calls offerDraws to script
 * the random draws it allows and reset the draw baseline, then clicks a button or triggers a menu
 * command, reads drawsTaken, updates the books the same way and ends with check(). Any
 * disagreement becomes a fault in report_, and the first fault ends the run.
 */
#include "tests/soak/soak_player.hpp"

#include "game/rules/spin_frames.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"
#include "windows/frmquelmoptions.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <array>
#include <chrono>
#include <sstream>

namespace soak {

namespace {

// Indexed by play button number 1..6. Index 0 names no button: betButtonOf returns 0 when nothing
// matches, and bet() treats 0 as no earlier bet to repeat.
constexpr std::array<int, 7> kBetPerLineOf{0, 1, 2, 3, 5, 10, 20};  // play(i)
// Indexed by payline button 1..5; readyStep records kLinesOf[i] as the lines played after clicking
// payline(i), e.g. payline(3) plays 10 lines.
constexpr std::array<int, 6> kLinesOf{0, 1, 5, 10, 15, 20};          // payline(i)
// Long enough for any feature, short enough to report a game that hangs.
constexpr std::int64_t kFeatureLimitMs = 30 * 60 * 1000;
// Measured in virtual milliseconds by runUntil, like the feature limit above.
constexpr std::int64_t kCountUpLimitMs = 10 * 60 * 1000;
// A stake the player takes home rather than risk: far below the 32-bit range.
constexpr std::int64_t kStakeToTakeHome = 1'000'000;
// Feature games the payout cap may replace within one bet, with room to spare.
constexpr int kGamesOfferedPerBet = 8;
// The pause after the reels of a game that wins the feature.
constexpr std::int64_t kFeaturePauseMs = 3000;

// indexed("play", 3) gives "play(3)", the object name that button() looks up.
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Maps a bet per line back to its button, e.g. 5 coins gives button 4; 0 when no button bets that
// amount.
int betButtonOf(int betPerLine) {
  for (int i = 1; i <= 6; ++i)
    if (kBetPerLineOf[static_cast<std::size_t>(i)] == betPerLine) return i;
  return 0;
}

}  // namespace

// Order matters here: the settle hook is wired before any play, an empty offer sets the draw
// baseline before the window loads, and the start-up check compares the loaded figures with empty
// books.
Player::Player(const Config& config)
    : config_(config), books_(config.features), rng_(config.seed), vp_(std::make_unique<platform::VirtualPlatform>()) {
  // Books calls this for every settled base game, from bet and from settleBet alike; wagered
  // counts betPerLine × lines, e.g. 3 × 20 = 60.
  books_.onSettled = [this](const Settled& game) {
    ++report_.games;
    report_.replaced += game.discarded;
    report_.features += game.feature ? 1 : 0;
    report_.wagered += static_cast<std::int64_t>(game.betPerLine) * game.lines;
    report_.value += game.pay + game.featurePay;
    if (onSettled) onSettled(game);
  };
  window_ = std::make_unique<ui::quelm>(vp_->platform());
  offerDraws({});
  window_->Form_Load();
  keepHidden();
  if (config_.showWindow) {
    // Painting needs a window the display has mapped; the virtual pump never
    // asks the toolkit for its events, so let it have them once here.
    QElapsedTimer mapping;
    mapping.start();
    // Waits at most 2000 ms of wall time, in slices of up to 20 ms, for the display to map the
    // window.
    while (!window_->testAttribute(Qt::WA_Mapped) && mapping.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  check("start-up");
}

// Resetting in the body destroys the window before any member, so it goes while the virtual
// platform it was built on still exists.
Player::~Player() { window_.reset(); }

Report Player::run() {
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t virtualStart = vp_->time.now();
  // Games are counted by the settle hook, so the loop may end mid-round; a fault stops it at the
  // next test.
  while (report_.games < config_.games && report_.faults.empty()) {
    step();
    // The toolkit's own events between actions, as its event loop would run
    // them: left queued they pile up and every new one searches them all.
    QCoreApplication::processEvents();
    // The doubles keep a record of everything; a long run needs none of it.
    vp_->sound.calls.clear();
    vp_->dialogs.shown.clear();
    vp_->time.forgetHistory();
  }
  report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report_.virtualMs = vp_->time.now() - virtualStart;
  return report_;
}

// ---------------------------------------------------------------- states

void Player::step() {
  // The tests run in order of what covers what: an open options window first, then the gamble
  // panel, then a pending feature, and only then a ready round. Anything else is a lock with no
  // cause.
  if (optionsWindow()) {
    optionsStep();
  } else if (!window_->controls.pandouble->isHidden()) {
    gambleStep();
  } else if (books_.featurePending()) {
    waitOutFeature();
  } else if (button(QStringLiteral("play(1)"))->isEnabled()) {
    readyStep();
  } else {
    fault("the round controls are locked with no feature, gamble or window open");
  }
}

void Player::readyStep() {
  const int total = lastBetPerLine_ * books_.lines();
  // Short of credit when the last bet no longer fits, or when the bank is under 400 coins.
  const bool short_ = total > books_.record().bank || books_.record().bank < 400;
  // Weights of the player's choices; short of credit, money goes in more often.
  const int coins = short_ ? 6 : 1, quick = short_ ? 8 : 1;
  const bool canGamble = window_->controls.doublebutton->isEnabled();
  const int gamble = canGamble ? 25 : 0;
  // Weights by choice: bet, space bar, command inside a bet, payline, coins, quick credit,
  // collect, gamble, options, wait, credit to the limit.
  const std::array<int, 11> weights{50, 6, 3, 6, coins, quick, 1, gamble, 1, 14, 1};
  int sum = 0;
  for (int w : weights) sum += w;
  // Walks the weights until r falls inside one. With no gamble and enough credit the sum is 84; r
  // = 57 goes 57 − 50 = 7, 7 − 6 = 1, and 1 < 3 picks choice 2.
  int r = below(sum), choice = 0;
  while (r >= weights[static_cast<std::size_t>(choice)]) r -= weights[static_cast<std::size_t>(choice++)];

  switch (choice) {
    // Picks play button 1..6 at random.
    case 0: bet(1 + below(6), false); break;
    // Repeats the last bet by space bar; betButtonOf gives 0 before any clicked bet, and bet()
    // then does nothing.
    case 1: bet(betButtonOf(lastBetPerLine_), true); break;
    case 2: betWithCommandInside(); break;
    case 3: {
      const int i = 1 + below(5);
      offerDraws({});
      button(indexed("payline", i))->click();
      books_.choosePaylines(kLinesOf[static_cast<std::size_t>(i)]);
      ++report_.paylineChanges;
      check("payline(" + std::to_string(i) + ")");
      break;
    }
    case 4:
      offerDraws({});
      button(QStringLiteral("COINSIN"))->click();
      books_.coinsIn();
      ++report_.coins;
      check("COINSIN");
      break;
    case 5: {
      offerDraws({});
      command("mnuquickcredit")->trigger();
      const bool added = books_.quickCredit();
      ++(added ? report_.quickCredits : report_.quickCreditsRefused);
      check("Quick Credit");
      break;
    }
    case 6:
      offerDraws({});
      command("mnuzerocredit")->trigger();
      books_.collect();
      ++report_.zeroCredits;
      check("Collect (Zero Credit)");
      break;
    case 7: openGamble(); break;
    case 8: openOptions(); break;
    case 9: waitAWhile(); break;
    default:
      // Credit up to the limit, and once more.
      for (bool added = true; added;) {
        offerDraws({});
        command("mnuquickcredit")->trigger();
        added = books_.quickCredit();
        ++(added ? report_.quickCredits : report_.quickCreditsRefused);
        check("Quick Credit up to the limit");
      }
      break;
  }
}

void Player::gambleStep() {
  // A negative bank over the panel, or a 4 in 100 chance, sends a credit command instead of a
  // pick.
  if (books_.record().bank < 0 || below(100) < 4) {
    // The menu stays live over the panel.
    offerDraws({});
    if (below(2) == 0) {
      command("mnuquickcredit")->trigger();
      ++(books_.quickCredit() ? report_.quickCredits : report_.quickCreditsRefused);
      check("Quick Credit over the gamble");
    } else {
      command("mnuzerocredit")->trigger();
      books_.collect();
      ++report_.zeroCredits;
      check("Collect (Zero Credit) over the gamble");
    }
    return;
  }
  // Collects 30 times in 100, and always once the stake passes kStakeToTakeHome.
  if (below(100) < 30 || books_.stake() > kStakeToTakeHome) {
    offerDraws({});
    button(QStringLiteral("cancelbet"))->click();
    books_.gambleCollected();
    ++report_.gambleCollects;
    if (!roundBack()) fault("cancelbet: the round controls are still locked");
    check("cancelbet");
    return;
  }
  // Colours twice as often as suits.
  static constexpr std::array<Pick, 8> kChoices{Pick::Red,    Pick::Black,    Pick::Red,      Pick::Black,
                                                Pick::Hearts, Pick::Clubs, Pick::Diamonds, Pick::Spades};
  // Four of the eight entries are colours, so colours come twice as often as suits.
  pick(kChoices[static_cast<std::size_t>(below(8))]);
}

void Player::optionsStep() {
  windows::frmquelmoptions* options = optionsWindow();
  offerDraws({});
  // r in 0..10: three machine changes, two speed, two counter, three OK presses and one close box.
  const int r = below(11);
  std::string action;
  if (r < 3) {
    const int i = 1 + below(6);
    if (i != books_.machine()) ++report_.machineChanges;
    options->machine[i]->click();
    books_.switchMachine(i);
    action = "machine(" + std::to_string(i) + ")";
  } else if (r < 5) {
    const int i = below(5);
    options->setspeed[i]->click();
    ++report_.speedChanges;
    action = "setspeed(" + std::to_string(i) + ")";
  } else if (r < 7) {
    const int i = 1 + below(2);
    options->wincounter[i]->click();
    ++report_.counterChanges;
    action = "wincounter(" + std::to_string(i) + ")";
  } else if (r < 10) {
    options->btnokplayer->click();
    action = "btnokplayer";
  } else {
    options->close();
    action = "the options window's close box";
  }
  // Whatever the action, the game's current machine must match the one the books switched to.
  if (books_.machine() != window_->state.currentMachine)
    fault(action + ": machine " + std::to_string(window_->state.currentMachine) + " is current, the player chose " +
          std::to_string(books_.machine()));
  check(action);
  // The saved records are only checked once the window has closed.
  if (optionsWindow()) return;
  keepHidden();
  // Every machine left behind was saved as the books have it.
  for (int m = 1; m <= 6; ++m) {
    const Record& rec = books_.record(m);
    const QString section = QStringLiteral("player%1/").arg(m);
    auto stored = [&](const char* key) { return vp_->settings.values.value(section + QLatin1String(key)).toLongLong(); };
    // A machine with no saved bank key has no saved record and is skipped.
    if (!vp_->settings.values.contains(section + QStringLiteral("bank"))) continue;
    if (stored("bank") != rec.bank || stored("amountinvested") != rec.invested || stored("total") != rec.won ||
        stored("wager") != rec.wagered || stored("games") != rec.games)
      fault(action + ": the saved record of machine " + std::to_string(m) + " differs from the books");
  }
}

void Player::waitOutFeature() {
  offerDraws({});
  const state::GameState& s = window_->state;
  // runUntil returns false when the limit passes before the feature ends.
  if (!vp_->time.runUntil([&s] { return !s.featureWon(); }, kFeatureLimitMs)) {
    fault("the feature did not close within " + std::to_string(kFeatureLimitMs / 60000) + " minutes");
    return;
  }
  // Its close gives the round back at once.
  if (!roundBack()) fault("the feature's close: the round controls are still locked");
  // Nothing was offered, so any draw during the feature shows here as a non-empty list.
  if (!drawsTaken().empty()) fault("the feature drew a reel stop");
  books_.featureClosed();
  check("the feature's close");
}

// ---------------------------------------------------------------- actions

void Player::bet(int i, bool bySpaceBar) {
  // i == 0 gives a bet of 0, which is only reached when there is no last bet to repeat.
  const int betPerLine = kBetPerLineOf[static_cast<std::size_t>(i)];
  // The space bar repeats the last bet only while the key preview is on, and
  // only after a first bet; otherwise the player clicks.
  if (bySpaceBar && (i == 0 || !window_->state.keyShortcutOn)) {
    if (i == 0) return;
    bySpaceBar = false;
  }
  // Refusal is judged before the click, from the books' credit.
  const bool refused = books_.betRefused(betPerLine);
  // Eight games make 40 draws. If the cap replaced more than seven, books_.bet returns -1, which
  // differs from the draws taken and is reported.
  offerDraws(gameDraws(kGamesOfferedPerBet));
  const std::int64_t startedAt = vp_->time.now();
  if (bySpaceBar) {
    QWidget* target = window_->focusWidget() ? window_->focusWidget() : window_.get();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(target, &release);
  } else {
    button(indexed("play", i))->click();
    lastBetPerLine_ = betPerLine;
  }
  const std::vector<double> taken = drawsTaken();
  std::string action = (bySpaceBar ? "space bar at " : "play(") + std::to_string(i) + (bySpaceBar ? "" : ")");
  int wanted = 0;
  if (refused) {
    ++report_.refusedBets;
    // A refused space bar leaves the last game's win on offer; a refused
    // bet button clears it.
    if (!bySpaceBar) wanted = books_.bet(betPerLine, offered_);
  } else {
    wanted = books_.bet(betPerLine, offered_);
    if (bySpaceBar) ++report_.spaceBarGames;
    // Round timing and the unlocked controls are only checked for bets that were taken.
    checkRoundAfterGame(action, startedAt);
  }
  if (wanted != static_cast<int>(taken.size()))
    fault(action + ": the game took " + std::to_string(taken.size()) + " draws, the books " + std::to_string(wanted));
  check(action);
}

void Player::betWithCommandInside() {
  const int i = 1 + below(6);
  const int betPerLine = kBetPerLineOf[static_cast<std::size_t>(i)];
  // A bet that would be refused goes through the plain path, which counts the refusal.
  if (books_.betRefused(betPerLine)) return bet(i, false);
  const bool quick = below(2) == 0;
  // At once: it runs as the game clears the last result, before the bet is
  // taken. A millisecond later: it waits through the spin to the game's end.
  const bool early = below(2) == 0;
  // Shared, so the posted task writes to a flag that stays alive even if it runs after this method
  // returns.
  auto ran = std::make_shared<bool>(false);
  vp_->time.post(
      [this, quick, ran] {
        *ran = true;
        command(quick ? "mnuquickcredit" : "mnuzerocredit")->trigger();
      },
      early ? 0 : 1);
  offerDraws(gameDraws(kGamesOfferedPerBet));
  const std::int64_t startedAt = vp_->time.now();
  button(indexed("play", i))->click();
  lastBetPerLine_ = betPerLine;
  const std::vector<double> taken = drawsTaken();
  const std::string action = std::string(quick ? "Quick Credit" : "Collect (Zero Credit)") +
                             (early ? " as play(" : " at the end of play(") + std::to_string(i) + ")";
  if (!*ran) {
    fault(action + ": the command did not run inside the game");
    return;
  }
  checkRoundAfterGame(action, startedAt);
  ++report_.nestedCommands;
  auto runCommand = [&] {
    if (!quick) {
      books_.collect();
      ++report_.zeroCredits;
    } else {
      ++(books_.quickCredit() ? report_.quickCredits : report_.quickCreditsRefused);
    }
  };
  // The early command reaches the books before the bet is settled, so settleBet skips the credit
  // test and the cap sees the changed totals; the late command comes after settlement.
  if (early) runCommand();
  const int wanted = books_.settleBet(betPerLine, offered_);
  if (!early) runCommand();
  if (wanted != static_cast<int>(taken.size()))
    fault(action + ": the game took " + std::to_string(taken.size()) + " draws, the books " + std::to_string(wanted));
  check(action);
}

void Player::openGamble() {
  offerDraws({});
  button(QStringLiteral("doublebutton"))->click();
  if (window_->controls.pandouble->isHidden()) {
    fault("doublebutton: the gamble did not open");
    return;
  }
  books_.gambleOpened();
  ++report_.gambles;
  check("doublebutton");
}

void Player::pick(Pick choice) {
  // In the order of Pick: Red, Black, then Hearts, Clubs, Diamonds and Spades as suits 1 to 4.
  static const char* const names[] = {"betred", "betblack", "suitbet(1)", "suitbet(2)", "suitbet(3)", "suitbet(4)"};
  const char* name = names[static_cast<int>(choice)];
  // Exactly one draw is offered, for the card; the pick must take exactly one.
  offerDraws({uniform()});
  button(QString::fromLatin1(name))->click();
  const std::vector<double> taken = drawsTaken();
  if (taken.size() != 1) {
    fault(std::string(name) + ": the pick took " + std::to_string(taken.size()) + " draws");
    return;
  }
  ++report_.picks;
  if (books_.pick(choice, taken[0])) ++report_.picksWon;
  const bool open = !window_->controls.pandouble->isHidden();
  // A won pick keeps the panel open and a lost one closes it, in the game as in the books.
  if (open != books_.gambleOpen())
    fault(std::string(name) + (open ? ": the panel stayed open after a lost pick" : ": the panel closed after a won pick"));
  if (!open && !roundBack()) fault(std::string(name) + ": the round controls are still locked after a lost pick");
  check(name);
}

void Player::openOptions() {
  offerDraws({});
  command("mnuplayer")->trigger();
  if (!optionsWindow()) {
    fault("Options: the window did not open");
    return;
  }
  ++report_.optionVisits;
  check("Options");
}

void Player::waitAWhile() {
  offerDraws({});
  platform::VirtualTime& time = vp_->time;
  std::string action;
  switch (below(4)) {
    case 0: {
      // To the end of the count-up.
      platform::Timer* countUp = window_->controls.Timerwincounter.get();
      if (!time.runUntil([countUp] { return !countUp->isEnabled(); }, kCountUpLimitMs))
        fault("the count-up did not end");
      action = "waiting for the count-up";
      break;
    }
    case 1:
      time.advance(below(400));
      action = "a short wait";
      break;
    default:
      time.advance(below(4000));
      action = "a wait";
      break;
  }
  if (!drawsTaken().empty()) fault(action + ": a draw while nothing was played");
  check(action);
}

// ---------------------------------------------------------------- helpers

bool Player::roundBack() const {
  const state::GameState& s = window_->state;
  // Back means the key preview is on, the phase is Idle, and COINSIN, all six play buttons and all
  // five payline buttons are enabled.
  bool back = s.keyShortcutOn && s.phase == state::RoundPhase::Idle && button(QStringLiteral("COINSIN"))->isEnabled();
  for (int i = 1; i <= 6; ++i) back = back && button(indexed("play", i))->isEnabled();
  for (int i = 1; i <= 5; ++i) back = back && button(indexed("payline", i))->isEnabled();
  return back;
}

void Player::checkRoundAfterGame(const std::string& action, std::int64_t startedAt) {
  const state::GameState& s = window_->state;
  // The game's own pauses: the spin and, when it wins the feature, the
  // lead-in's pause. Whatever held the round past them is a fault.
  const std::int64_t own =
      game::rules::spinPauseTotal(s.outcome.reelTargetTop, s.record.reelSpeed) + (s.featureWon() ? kFeaturePauseMs : 0);
  const std::int64_t held = vp_->time.now() - startedAt;
  if (held > own)
    fault(action + ": the round was held " + std::to_string(held) + " ms, the game's own pauses take " +
          std::to_string(own));
  // Won, the feature holds it until its close; otherwise it is back now.
  if (s.featureWon()) {
    if (!s.roundLocked()) fault(action + ": the round came back with a feature to play");
  } else if (!roundBack()) {
    fault(action + ": the round controls are still locked after the game");
  }
}

QAbstractButton* Player::button(const QString& name) const {
  auto* found = qobject_cast<QAbstractButton*>(window_->controls.find(name));
  // Throws instead of recording a fault, so the exception leaves run() rather than ending up in
  // the report.
  if (!found) throw std::logic_error("no button " + name.toStdString());
  return found;
}

QAction* Player::command(const char* name) const {
  auto* found = window_->findChild<QAction*>(QLatin1String(name));
  if (!found) throw std::logic_error(std::string("no menu command ") + name);
  return found;
}

windows::frmquelmoptions* Player::optionsWindow() const {
  // Only a visible options window counts; a hidden one leaves step() in the other states.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmquelmoptions") && w->isVisible())
      return qobject_cast<windows::frmquelmoptions*>(w);
  return nullptr;
}

void Player::offerDraws(const std::vector<double>& draws) {
  offered_ = draws;
  // Replaces the script and records the draw count, so drawsTaken counts only draws made after
  // this call.
  vp_->random.script.assign(draws.begin(), draws.end());
  drawsBefore_ = vp_->random.draws;
}

std::vector<double> Player::drawsTaken() const {
  const int n = vp_->random.draws - drawsBefore_;
  // More than were offered came from the double's own generator: unknown to the books.
  if (n > static_cast<int>(offered_.size())) return std::vector<double>(static_cast<std::size_t>(n), -1.0);
  return {offered_.begin(), offered_.begin() + n};
}

std::vector<double> Player::gameDraws(int games) {
  std::vector<double> draws;
  for (int g = 0; g < games; ++g) {
    std::array<double, 5> u{};
    std::array<int, 5> stops{};
    do {
      for (int r = 0; r < 5; ++r) {
        u[static_cast<std::size_t>(r)] = uniform();
        stops[static_cast<std::size_t>(r)] = stopOf(u[static_cast<std::size_t>(r)]);
      }
      // Without the feature in the game, its outcomes are left out whole,
      // so the others keep their equal chances.
    } while (!config_.features && winsFeature(stops));
    draws.insert(draws.end(), u.begin(), u.end());
  }
  return draws;
}

double Player::uniform() {
  std::uniform_real_distribution<double> d(0.0, 1.0);
  double u;
  // 1.0 is rejected because stopOf would give 23 and cardOf 5, beyond the reels and cards.
  do u = d(rng_);
  while (u >= 1.0);
  return u;
}

// Takes rng_'s output modulo n; n must be positive.
int Player::below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

void Player::check(const std::string& action) {
  const state::GameState& s = window_->state;
  const std::string diff = books_.check(
      {s.record.bank, s.record.amountInvested, s.record.totalWon, s.record.totalWagered, s.record.gamesPlayed});
  if (!diff.empty()) fault(action + ": " + diff);
}

void Player::fault(const std::string& text) {
  std::ostringstream out;
  // Every fault carries the games played, the virtual time and the machine, e.g. "after 120 games,
  // at 45000 ms on machine 3: …".
  out << "after " << report_.games << " games, at " << vp_->time.now() << " ms on machine " << books_.machine()
      << ": " << text;
  report_.faults.push_back(out.str());
}

void Player::keepHidden() {
  // Form_Load and closing the options window can show the window, so it is hidden again unless the
  // config asks to show it.
  if (!config_.showWindow && window_->isVisible()) window_->hide();
}

}  // namespace soak
