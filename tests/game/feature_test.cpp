// The free-game feature played through the window's own handlers in virtual
// time: won by a bet with chosen stops, run by its timers to its close.
#include "base_game_fixture.hpp"
#include "tests/support/case_name.hpp"

#include "game/rules/money.hpp"
#include "windows/frmquelmoptions.hpp"

#include <QAction>
#include <QApplication>

#include <cstdint>
#include <vector>

namespace {

// A machine whose totals let a won feature stand: after the bet the payout
// cap's ratio is (1000 + 800) / 1200 x 100, exactly 150.
const std::map<std::string, int> kAtTheCap{{"bank", 1000}, {"total", 995}, {"wager", 1180}, {"games", 59}};
const std::map<std::string, int> kAtTheCapNothingWon{{"bank", 1000}, {"total", 1000}, {"wager", 1180}, {"games", 59}};
constexpr std::array<int, 5> kFeatureNoPay{19, 1, 1, 1, 1};  // wins the feature, pays nothing

constexpr std::int64_t kLongEnough = 10 * 60 * 1000;

// What the player could see of a feature. Free games may run nested inside
// another handler's pending events, so each is looked at in its own 2000 ms
// pause: the reels are decided there, its pay is not yet added, and the
// count-up of the game before must have ended.
struct FreeGameSeen {
  std::int64_t start = -1;
  std::int16_t trigger = -1;      // featureTrigger after its reels
  std::int32_t totalBefore = -1;  // featureTotal before its pay
  QString shown;                  // LABWIN then
  std::int32_t countShown = -1;   // winCountShown then: 0 once a count-up has ended
};

struct FeatureTrace {
  std::int64_t settled = 0;  // when the bet's handler returned
  std::array<FreeGameSeen, 16> game{};
  std::vector<std::int32_t> banks;  // each credit seen, once per change
  std::int64_t closed = -1;
};

class FeatureTest : public BaseGameTest {
 protected:
  void seeBank(FeatureTrace& t) {
    if (t.banks.empty() || s().record.bank != t.banks.back()) t.banks.push_back(s().record.bank);
  }

  // Bets with the stops, then lets time run until the feature has closed.
  FeatureTrace playFeature(const std::map<std::string, int>& record, const std::array<int, 5>& won) {
    start(record);
    stops(won);
    FeatureTrace t;
    vp.time.onSleep = [&](int ms) {
      seeBank(t);
      const int n = s().freeGameNumber;
      if (ms != 2000 || n < 1 || n > 15) return;
      t.game[static_cast<std::size_t>(n)] = {vp.time.now(), s().featureTrigger, s().featureTotal,
                                             c().LABWIN->caption(), s().winCountShown};
    };
    bet(1);
    t.settled = vp.time.now();
    seeBank(t);
    const bool done = vp.time.runUntil(
        [&] {
          seeBank(t);
          return s().featureTrigger == 0;
        },
        kLongEnough);
    t.closed = vp.time.now();
    vp.time.onSleep = nullptr;  // it looks into this call's trace
    EXPECT_TRUE(done) << "the feature did not close";
    return t;
  }
};

struct PacingCase {
  const char* what;
  bool overdueLatestFirst;
  bool slowYields;  // every pending-events call finds 60 ms gone by
};
class AWholeFeature : public FeatureTest, public ::testing::WithParamInterface<PacingCase> {};

void PrintTo(const PacingCase& k, std::ostream* os) { *os << k.what; }

TEST_P(AWholeFeature, PlaysFifteenFreeGamesAndCreditsItsTotalOnce) {
  const PacingCase& k = GetParam();
  vp.time.overdueLatestFirst = k.overdueLatestFirst;
  if (k.slowYields)
    vp.time.onProcessEvents = [&] {
      if (s().featureTrigger >= 2) vp.time.sleep(60);
    };
  const auto pays = freeGamePays(kFeature);
  const std::int32_t total = 5 + sumOf(pays);

  const FeatureTrace t = playFeature(kAtTheCap, kFeature);

  // Fifteen free games in order, each paying what the rules say, with the
  // walking wild's effect on featureTrigger.
  const std::int16_t triggers[] = {-1, 3, 4, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  std::int32_t before = 5;
  for (std::size_t n = 1; n <= 15; ++n) {
    SCOPED_TRACE("free game " + std::to_string(n));
    const FreeGameSeen& g = t.game[n];
    EXPECT_GT(g.start, n == 1 ? t.settled : t.game[n - 1].start);
    EXPECT_EQ(g.trigger, triggers[n]);
    EXPECT_EQ(g.totalBefore, before);
    // The count-up of the game before had ended, showing its total.
    EXPECT_EQ(g.shown, QString::number(before));
    EXPECT_EQ(g.countShown, 0);
    before += pays[n];
  }
  EXPECT_EQ(s().featureTotal, total);
  EXPECT_EQ(t.banks, (std::vector<std::int32_t>{980, 980 + total}));
  EXPECT_EQ(s().record.totalWon, 995 + total);
  EXPECT_EQ(s().record.totalWagered, 1200);
  EXPECT_EQ(s().record.gamesPlayed, 60);
  EXPECT_EQ(vp.random.draws, 5);  // free games draw nothing

  // The state after the close.
  EXPECT_EQ(s().lastFeatureWin, total);
  EXPECT_EQ(s().freeGameNumber, 0);
  EXPECT_EQ(s().featureTrigger, 0);
  EXPECT_EQ(s().spinWin, 0);
  EXPECT_EQ(vp.sound.calls.back().kind, Call::Play);
  EXPECT_EQ(vp.sound.calls.back().wave, w().sounds.sndWave104);
  EXPECT_TRUE(s().keyShortcutOn);
  EXPECT_TRUE(roundEnabled());
  EXPECT_TRUE(c().doublebutton->isEnabled());
  for (const char* timer : {"Timer1", "Timer2", "Timer4", "Timerwincounter", "Timerfeature"})
    EXPECT_FALSE(on(timer)) << timer;
  for (int n = 1; n <= 15; ++n) EXPECT_FALSE(c().flasher[n]->isVisible()) << n;
  EXPECT_EQ(c().PANELBANK->caption(), QString::number(980 + total));
  EXPECT_EQ(c().Lblcredit->caption(), QString::fromStdString(game::rules::moneyDisplay(980 + total)));
  EXPECT_EQ(c().LABWIN->caption(), QString::number(total));
  EXPECT_EQ(c().lblwin->caption(), QString::fromStdString(game::rules::moneyDisplay(total)));

  // Nothing more happens.
  vp.time.advance(10000);
  EXPECT_EQ(s().record.bank, 980 + total);
  EXPECT_EQ(s().freeGameNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(
    TimerOrders, AWholeFeature,
    ::testing::Values(PacingCase{"overdue timers in due order", false, false},
                      PacingCase{"overdue timers latest due first", true, false},
                      // A count-up tick falls due inside each free game's round reset.
                      PacingCase{"slow yields", false, true},
                      PacingCase{"slow yields, latest due first", true, true}),
    test::ByWhat());

// The base game paid nothing: no count-up runs, so the flasher's first tick,
// 250 ms after the settlement, switches the driver on. Free games that pay
// nothing take the pause, one count-up tick and the driver's second.
TEST_F(FeatureTest, ABaseGameWithoutPayAndFreeGamesWithout) {
  const auto pays = freeGamePays(kFeatureNoPay);
  const std::int32_t total = sumOf(pays);
  const FeatureTrace t = playFeature(kAtTheCapNothingWon, kFeatureNoPay);

  EXPECT_EQ(t.game[1].start, t.settled + 250 + 1000);
  EXPECT_EQ(t.game[1].shown, "Good Luck");
  EXPECT_EQ(t.game[1].totalBefore, 0);
  int without = 0;
  for (std::size_t n = 1; n <= 15; ++n) {
    if (pays[n] != 0) continue;
    SCOPED_TRACE("free game " + std::to_string(n));
    ++without;
    const std::int64_t next = n == 15 ? t.closed : t.game[n + 1].start;
    EXPECT_EQ(next - t.game[n].start, 2000 + 1000);
    if (n < 15) {
      EXPECT_EQ(t.game[n + 1].shown, t.game[n].shown);
    }
  }
  ASSERT_GE(without, 2) << "the stops no longer give free games without pay";

  EXPECT_EQ(t.banks, (std::vector<std::int32_t>{980, 980 + total}));
  EXPECT_EQ(s().record.totalWon, 1000 + total);
  EXPECT_EQ(s().lastFeatureWin, total);
  EXPECT_EQ(c().LABWIN->caption(), QString::number(total));
}

// The close offers the feature total to the gamble: a won colour pick
// doubles it, and collect pays it and counts only the growth as won.
TEST_F(FeatureTest, TheGambleStakesTheFeatureTotalAfterTheClose) {
  const std::int32_t total = 5 + sumOf(freeGamePays(kFeature));
  playFeature(kAtTheCap, kFeature);
  ASSERT_TRUE(c().doublebutton->isEnabled());

  click("doublebutton");
  EXPECT_EQ(s().amountAtRisk, total);
  EXPECT_EQ(s().lastFeatureWin, 0);
  EXPECT_EQ(s().record.bank, 980);
  EXPECT_EQ(c().PANELBANK->caption(), "980");

  vp.random.script = {(1 - 0.5) / 4.0};  // the ace of hearts
  click("betred");
  EXPECT_EQ(s().amountAtRisk, 2 * total);
  click("cancelbet");
  EXPECT_EQ(s().record.bank, 980 + 2 * total);
  EXPECT_EQ(s().record.totalWon, 995 + 2 * total);
  EXPECT_TRUE(roundEnabled());
}

// ------------------------------------------------------------ options

// Where in a feature the player chooses Options.
struct OptionsPoint {
  const char* what;
  int freeGame;  // freeGameNumber there (0: the lead-in)
  bool countUpOn;
};
class OptionsInAFeature : public FeatureTest, public ::testing::WithParamInterface<OptionsPoint> {
 protected:
  windows::frmquelmoptions* optionsWindow() {
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (shown->objectName() == QLatin1String("frmquelmoptions") && shown->isVisible())
        return qobject_cast<windows::frmquelmoptions*>(shown);
    return nullptr;
  }
  void storeMachine2() {
    for (const auto& [key, text] : kMachine2) vp.settings.values.insert(QStringLiteral("player2/") + key, text);
  }
  const std::map<QString, QString> kMachine2{{"winroll", "1"},  {"reelspeed", "1"}, {"amountinvested", "840"},
                                             {"wager", "340"},  {"total", "0"},     {"bank", "500"},
                                             {"games", "17"},   {"currentplayer", "Bea"}};
};

void PrintTo(const OptionsPoint& k, std::ostream* os) { *os << k.what; }

TEST_P(OptionsInAFeature, DoesNothingAndTheWholeTotalReachesTheMachineThatWonIt) {
  const OptionsPoint& k = GetParam();
  const std::int32_t total = 5 + sumOf(freeGamePays(kFeature));
  storeMachine2();
  start(kAtTheCap);
  stops(kFeature);
  bet(1);
  ASSERT_TRUE(s().featureWon());

  bool chosen = false, opened = false;
  const bool reached = vp.time.runUntil(
      [&] {
        if (s().freeGameNumber != k.freeGame || c().Timerwincounter->isEnabled() != k.countUpOn) return false;
        vp.sound.calls.clear();
        vp.settings.writes.clear();
        c().mnuplayer->trigger();
        chosen = true;
        if (auto* options = optionsWindow()) {
          // What the player did with it: chose another machine and closed it.
          opened = true;
          options->machine[2]->click();
          options->btnokplayer->click();
        }
        return true;
      },
      kLongEnough);
  ASSERT_TRUE(reached && chosen) << "the point was never reached";
  EXPECT_FALSE(opened);
  EXPECT_TRUE(vp.sound.calls.empty());
  EXPECT_TRUE(vp.settings.writes.isEmpty());
  EXPECT_TRUE(w().isEnabled());

  ASSERT_TRUE(vp.time.runUntil([&] { return !s().featureWon(); }, kLongEnough)) << "the feature did not close";
  EXPECT_EQ(s().currentMachine, 1);
  EXPECT_EQ(s().record.bank, 980 + total);
  w().close();
  EXPECT_EQ(saved("bank"), QString::number(980 + total));
  EXPECT_EQ(saved("total"), QString::number(995 + total));
  EXPECT_EQ(saved("wager"), "1200");
  EXPECT_EQ(saved("games"), "60");
  for (const auto& [key, text] : kMachine2)
    EXPECT_EQ(vp.settings.values.value(QStringLiteral("player2/") + key), text) << key.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Points, OptionsInAFeature,
                         ::testing::Values(OptionsPoint{"lead-in, counting up the winning game's pay", 0, true},
                                           OptionsPoint{"lead-in, waiting for free game 1", 0, false},
                                           OptionsPoint{"between free games 7 and 8", 7, false},
                                           OptionsPoint{"free game 15 shown, before the close", 15, false}));

// ------------------------------------------------------------ closing

// Where in the feature the program is ended: at a "let pending events run"
// (nested inside a handler) or between two events of the event loop.
struct ClosePoint {
  const char* what;
  bool nested;
  int freeGame;    // freeGameNumber there (0: the lead-in)
  int yield;       // nested: which of that free game's yields, from 1
  bool countUpOn;  // between events: whether its count-up is still on
};

enum class Ending { CloseBox, ExitCommand, TerminateSignal };

class ClosingInAFeature : public FeatureTest,
                          public ::testing::WithParamInterface<std::tuple<ClosePoint, Ending>> {
 protected:
  void end(Ending how) {
    switch (how) {
      case Ending::CloseBox: w().close(); break;
      case Ending::ExitCommand: c().mnuexit->trigger(); break;
      case Ending::TerminateSignal: w().Form_QueryUnload(); break;  // what the signal's handler runs
    }
  }
};

void PrintTo(const std::tuple<ClosePoint, Ending>& k, std::ostream* os) {
  const char* how[] = {"close box", "exit command", "terminate signal"};
  *os << std::get<0>(k).what << ", " << how[static_cast<int>(std::get<1>(k))];
}

TEST_P(ClosingInAFeature, SavesTheRecordAsTheFeaturesCloseWould) {
  const auto& [at, how] = GetParam();
  const std::int32_t total = 5 + sumOf(freeGamePays(kFeature));
  start(kAtTheCap);
  stops(kFeature);
  bet(1);
  ASSERT_EQ(s().featureTrigger, 2);

  bool ended = false;
  int yields = 0, yieldsGame = -1;
  vp.time.onProcessEvents = [&] {
    if (ended || !at.nested || s().featureTrigger < 2) return;
    if (s().freeGameNumber != yieldsGame) yields = 0, yieldsGame = s().freeGameNumber;
    if (s().freeGameNumber == at.freeGame && ++yields == at.yield) {
      ended = true;
      end(how);
    }
  };
  vp.time.runUntil(
      [&] {
        if (!ended && !at.nested && s().freeGameNumber == at.freeGame && s().featureTrigger >= 2 &&
            c().Timerwincounter->isEnabled() == at.countUpOn) {
          ended = true;
          end(how);
        }
        return ended;
      },
      kLongEnough);
  ASSERT_TRUE(ended) << "the point was never reached";
  ASSERT_EQ(vp.lifetime.ended, 1);
  EXPECT_EQ(saved("bank"), QString::number(980 + total));
  EXPECT_EQ(saved("total"), QString::number(995 + total));
  EXPECT_EQ(saved("wager"), "1200");
  EXPECT_EQ(saved("games"), "60");

  // The feature went no further once the record was saved: no free game
  // added its pay a second time.
  vp.time.advance(60000);
  EXPECT_EQ(s().featureTotal, total);
  EXPECT_EQ(s().record.bank, 980 + total);
  EXPECT_EQ(vp.random.draws, 5);
}

const ClosePoint kClosePoints[] = {
    {"lead-in, inside its display's first yield", true, 0, 1, false},
    {"lead-in, waiting for free game 1", false, 0, 0, false},
    {"free game 1, its round reset", true, 1, 1, false},
    {"free game 8, its round reset", true, 8, 1, false},
    {"free game 8, its presentation", true, 8, 2, false},
    {"free game 8, during its count-up", false, 8, 0, true},
    {"between free games 8 and 9", false, 8, 0, false},
    {"free game 15, its round reset", true, 15, 1, false},
    {"free game 15 shown, before the close", false, 15, 0, false},
};

const char* const kEndingNames[] = {"ByTheCloseBox", "ByTheExitCommand", "ByATerminateSignal"};

INSTANTIATE_TEST_SUITE_P(Points, ClosingInAFeature,
                         ::testing::Combine(::testing::ValuesIn(kClosePoints),
                                            ::testing::Values(Ending::CloseBox, Ending::ExitCommand,
                                                              Ending::TerminateSignal)),
                         [](const auto& info) {
                           return test::caseName(std::get<0>(info.param).what) + "_" +
                                  kEndingNames[static_cast<int>(std::get<1>(info.param))];
                         });

// The same record as a feature played to its close and then ended.
TEST_F(FeatureTest, EndingAfterTheCloseSavesWhatTheCloseCredited) {
  playFeature(kAtTheCap, kFeature);
  const std::int32_t total = 5 + sumOf(freeGamePays(kFeature));
  w().close();
  EXPECT_EQ(saved("bank"), QString::number(980 + total));
  EXPECT_EQ(saved("total"), QString::number(995 + total));
}

}  // namespace
