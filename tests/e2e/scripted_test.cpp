// The game with its draws given, so that every coin can be accounted for:
// a gamble won and collected, and the program ended from outside in the
// middle of a game and of a gamble, each time saving what the player is owed.
#include "tests/e2e/end_to_end.hpp"
#include "tests/support/case_name.hpp"

#include "game/rules/evaluation.hpp"
#include "game/rules/feature.hpp"

#include <array>

namespace e2e {
namespace {

constexpr int kLines = 20;
constexpr qint64 kInvested = 60000, kWager = 100000, kTotal = 50000, kBank = 10000, kGames = 1000;

// The first stops, in order, whose game pays at one coin on twenty lines
// without a feature; the rules are tested on their own.
struct KnownWin {
  std::array<int, game::rules::kReels> stops{};
  qint64 win = 0;
};

KnownWin firstPayingGame() {
  for (int n = 0;; ++n) {
    KnownWin game;
    for (int reel = 0, rest = n; reel < game::rules::kReels; ++reel, rest /= game::rules::kStops)
      game.stops[static_cast<std::size_t>(reel)] = rest % game::rules::kStops + 1;
    game::rules::ReelOutcome outcome;
    std::int16_t trigger = 0;
    game::rules::resolveBaseGame(game.stops, outcome, trigger);
    game::rules::Win win;
    game::rules::evaluateBaseGame(outcome, 1, kLines, win.record());
    if (trigger < 2 && win.spinWin > 0) {
      game.win = win.spinWin;
      return game;
    }
  }
}

class Scripted : public EndToEnd {
 protected:
  void SetUp() override {
    known = firstPayingGame();
    // Books that balance, and a return low enough for any feature to stand.
    folder.write(recordFile(0, 1, kInvested, kWager, kTotal, kBank, kGames, "Cap"));
  }

  QMap<QString, QString> draws(std::initializer_list<double> after) const {
    QStringList list;
    for (int stop : known.stops) list.append(QString::number(stopDraw(stop), 'g', 17));
    for (double u : after) list.append(QString::number(u, 'g', 17));
    return {{QStringLiteral("QUELMAR_DRAWS"), list.join(u' ')}};
  }

  // The known game at one coin a line, by the mouse; true once it is settled.
  bool playKnownGame(const XWindow& main) {
    return playGame(main, [&] { click(main, "play(1)"); }) && looksEnabled(main, "doublebutton");
  }

  bool openGamble(const XWindow& main) {
    click(main, "doublebutton");
    return waitFor([&] { return looksEnabled(main, "cancelbet") && !looksEnabled(main, "play(1)"); }, 5s);
  }

  QRect panel(const XWindow& main) const { return map().mainRect("pandouble").translated(main.geometry.topLeft()); }

  // After a pick: the card turns, then the result slides until it rests.
  bool waitForPickToRest(const XWindow& main, const QImage& before) {
    if (!waitFor([&] { return screen.grab(panel(main)) != before; }, 5s)) return false;
    QImage last = screen.grab(panel(main));
    int still = 0;
    return waitFor(
        [&] {
          const QImage now = screen.grab(panel(main));
          still = now == last ? still + 1 : 0;
          last = now;
          return still >= 20;
        },
        10s);
  }

  void expectRecord(qint64 bankChange, qint64 wonChange, qint64 games) {
    const auto saved = readSection(folder.read(), "player1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->number("bank"), kBank + bankChange);
    EXPECT_EQ(saved->number("total"), kTotal + wonChange);
    EXPECT_EQ(saved->number("wager"), kWager + games * kLines);
    EXPECT_EQ(saved->number("games"), kGames + games);
    EXPECT_EQ(saved->number("amountinvested"), kInvested);
    EXPECT_EQ(saved->values.value("currentplayer"), "Cap");
  }

  KnownWin known;
  SettingsFolder folder;
};

TEST_F(Scripted, AGambleWonOnRedIsCollected) {
  GameRun run(scriptedBinary(), folder, draws({cardDraw(1)}));  // the ace of hearts
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  ASSERT_TRUE(playKnownGame(*main)) << "the known game did not pay";
  ASSERT_TRUE(openGamble(*main));
  const QImage before = screen.grab(panel(*main));
  ASSERT_TRUE(input.click(at(*main, map().main("betred"))));
  ASSERT_TRUE(waitForPickToRest(*main, before));
  shot(main->geometry, "scripted-01-red-won");
  click(*main, "cancelbet");
  ASSERT_TRUE(waitFor([&] { return looksEnabled(*main, "play(1)"); }, 5s)) << "collect did not give the round back";
  menu(*main, "mnuexit");
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  // The doubled stake is credited; only its growth is newly won.
  expectRecord(-kLines + 2 * known.win, 2 * known.win, 1);
}

// Double Up clicked while the reels spin is served once the game has settled
// and offered the gamble: the gamble then holds the round until collect, and
// the stake reaches the record once.
TEST_F(Scripted, DoubleUpClickedDuringTheSpinOpensAGambleThatKeepsTheRound) {
  // The slowest reels: the click lands while they spin.
  folder.write(recordFile(0, 10, kInvested, kWager, kTotal, kBank, kGames, "Cap"));
  GameRun run(scriptedBinary(), folder, draws({}));
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  const QImage still = screen.grab(panel(*main));
  click(*main, "play(1)");
  ASSERT_TRUE(waitFor([&] { return screen.grab(panel(*main)) != still; }, 5s));
  click(*main, "doublebutton");
  // The reels under the panel stop, and the panel covers them.
  QImage last = screen.grab(panel(*main));
  int unchanged = 0;
  ASSERT_TRUE(waitFor(
      [&] {
        const QImage now = screen.grab(panel(*main));
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
        return unchanged >= 20;
      },
      30s));
  ASSERT_TRUE(looksEnabled(*main, "cancelbet")) << "the click opened no gamble";

  // With the panel open: a bet, the space bar, Options; then collect, which
  // only an enabled main window takes.
  click(*main, "play(1)");
  ASSERT_TRUE(input.key("space"));
  menu(*main, "mnuplayer");
  click(*main, "cancelbet");
  ASSERT_TRUE(waitFor([&] { return looksEnabled(*main, "play(1)"); }, 10s)) << "collect did not give the round back";
  menu(*main, "mnuexit");
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  expectRecord(-kLines + known.win, known.win, 1);
}

// Where the program is when the terminate signal comes, and what the record
// must then hold: the win and any stake the gamble holds, paid.
struct Interrupted {
  const char* moment;
  double card;  // the gamble's draw, where a pick is made
  bool gamble, pickRed;
  qint64 bankChange, wonChange;  // in known wins, less the bet
};

class ACloseFromOutside : public Scripted, public ::testing::WithParamInterface<Interrupted> {};

TEST_P(ACloseFromOutside, SavesWhatThePlayerIsOwed) {
  const Interrupted& c = GetParam();
  GameRun run(scriptedBinary(), folder, draws({c.card}));
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  const QRect reels = map().mainRect("Picture1").united(map().mainRect("Picture5")).translated(main->geometry.topLeft());
  if (!c.gamble) {
    const QImage still = screen.grab(reels);
    click(*main, "play(1)");
    // The reels move once the stops are drawn and the bet is booked.
    ASSERT_TRUE(waitFor([&] { return screen.grab(reels) != still; }, 5s));
  } else {
    ASSERT_TRUE(playKnownGame(*main));
    ASSERT_TRUE(openGamble(*main));
    if (c.pickRed) {
      const QImage before = screen.grab(panel(*main));
      ASSERT_TRUE(input.click(at(*main, map().main("betred"))));
      // The card is shown; its result slides in afterwards.
      ASSERT_TRUE(waitFor([&] { return screen.grab(panel(*main)) != before; }, 5s));
    }
  }
  run.terminate();
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  expectRecord(-kLines + c.bankChange * known.win, c.wonChange * known.win, 1);
}

INSTANTIATE_TEST_SUITE_P(
    E2E, ACloseFromOutside,
    ::testing::Values(Interrupted{"while the reels spin", 0, false, false, 1, 1},
                      Interrupted{"with the gamble open", 0, true, false, 1, 1},
                      Interrupted{"while a won pick shows", cardDraw(3), true, true, 2, 2},   // diamonds: red
                      Interrupted{"while a lost pick shows", cardDraw(4), true, true, 0, 1}),  // spades
    [](const auto& info) { return test::caseName(info.param.moment); });

// The stops that win the feature, and what the whole feature pays at one
// coin on twenty lines: the winning game's pay and fifteen free games.
struct KnownFeature {
  static constexpr std::array<int, game::rules::kReels> kStops{20, 3, 3, 3, 9};
  qint64 total = 0;
};

KnownFeature featureAtOneCoin() {
  game::rules::ReelOutcome outcome;
  std::int16_t trigger = 0;
  game::rules::resolveBaseGame(KnownFeature::kStops, outcome, trigger);
  EXPECT_EQ(trigger, 2) << "these stops no longer win the feature";
  game::rules::Win win;
  game::rules::evaluateBaseGame(outcome, 1, kLines, win.record());
  return {win.spinWin + game::rules::freeGamesStillToPay(outcome.reelStop, 1, kLines, 0)};
}

class Feature : public Scripted {
 protected:
  QMap<QString, QString> featureDraws() const {
    QStringList list;
    for (int stop : KnownFeature::kStops) list.append(QString::number(stopDraw(stop), 'g', 17));
    return {{QStringLiteral("QUELMAR_DRAWS"), list.join(u' ')}};
  }
  KnownFeature feature = featureAtOneCoin();
};

TEST_F(Feature, IsWonPlayedToItsEndAndOfferedToTheGamble) {
  GameRun run(scriptedBinary(), folder, featureDraws());
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  // The round stays locked through the fifteen free games.
  ASSERT_TRUE(playGame(*main, [&] { click(*main, "play(1)"); }, 150s)) << "the feature did not end";
  shot(main->geometry, "feature-01-ended");
  ASSERT_TRUE(looksEnabled(*main, "doublebutton")) << "the feature's total is not offered to the gamble";
  ASSERT_TRUE(openGamble(*main));
  click(*main, "cancelbet");
  ASSERT_TRUE(waitFor([&] { return looksEnabled(*main, "play(1)"); }, 5s));
  menu(*main, "mnuexit");
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  expectRecord(-kLines + feature.total, feature.total, 1);
}

// Ended from outside while the feature is under way, the record holds the
// whole feature: the free games not yet played are paid as they would have
// been.
struct FeatureMoment {
  const char* moment;
  bool inFreeGames;
};

class AFeatureEndedFromOutside : public Feature, public ::testing::WithParamInterface<FeatureMoment> {};

TEST_P(AFeatureEndedFromOutside, PaysItsWholeTotal) {
  GameRun run(scriptedBinary(), folder, featureDraws());
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  const QRect reels = map().mainRect("Picture1").united(map().mainRect("Picture5")).translated(main->geometry.topLeft());
  const QImage still = screen.grab(reels);
  click(*main, "play(1)");
  ASSERT_TRUE(waitFor([&] { return screen.grab(reels) != still; }, 5s)) << "the reels did not move";
  if (GetParam().inFreeGames) {
    // The reels stop, and stand still through the pause that announces the
    // feature. Cell 1 is on no winning line of these stops: the next thing
    // it shows is the wild that walks there in free game 1.
    QImage last = screen.grab(reels);
    int unchanged = 0;
    ASSERT_TRUE(waitFor(
        [&] {
          const QImage now = screen.grab(reels);
          unchanged = now == last ? unchanged + 1 : 0;
          last = now;
          return unchanged >= 40;
        },
        10s));
    const QRect cell = map().mainRect("flasher(1)").translated(main->geometry.topLeft());
    const QImage settled = screen.grab(cell);
    ASSERT_TRUE(waitFor([&] { return screen.grab(cell) != settled; }, 20s)) << "no walking wild in free game 1";
    shot(main->geometry, "feature-01-walking-wild");
  }
  run.terminate();
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  expectRecord(-kLines + feature.total, feature.total, 1);
}

INSTANTIATE_TEST_SUITE_P(E2E, AFeatureEndedFromOutside,
                         ::testing::Values(FeatureMoment{"AsItIsWon", false}, FeatureMoment{"InTheFreeGames", true}),
                         [](const auto& info) { return std::string(info.param.moment); });

}  // namespace
}  // namespace e2e
