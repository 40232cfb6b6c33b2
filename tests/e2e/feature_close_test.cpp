// The main window's close box asked early in a won feature, from 8.9 to 9.85
// seconds after the bet, where at one coin and the fastest reels the second
// free game starts and pauses: each close ends the game, with the whole
// feature in the saved record, bare and under a window manager. Each moment
// is a fresh run on a desktop of its own.
#include "tests/e2e/own_desktop.hpp"

#include "game/rules/evaluation.hpp"
#include "game/rules/feature.hpp"

#include <QThread>

#include <array>
#include <memory>
#include <string>

namespace e2e {
namespace {

constexpr int kLines = 20;
constexpr qint64 kInvested = 60000, kWager = 100000, kTotal = 50000, kBank = 10000, kGames = 1000;
// The stops that win the feature.
constexpr std::array<int, game::rules::kReels> kFeatureStops{20, 3, 3, 3, 9};

// At one coin on twenty lines: the winning game's pay and the fifteen free games'.
qint64 featureTotal() {
  game::rules::ReelOutcome outcome;
  std::int16_t trigger = 0;
  game::rules::resolveBaseGame(kFeatureStops, outcome, trigger);
  EXPECT_EQ(trigger, 2) << "these stops no longer win the feature";
  game::rules::Win win;
  game::rules::evaluateBaseGame(outcome, 1, kLines, win.record());
  return win.spinWin + game::rules::freeGamesStillToPay(outcome.reelStop, 1, kLines, 0);
}

struct CloseMoment {
  const char* desktop;
  bool windowManager;
  int afterBetMs;  // from the click on the bet to the close
};

void PrintTo(const CloseMoment& m, std::ostream* os) { *os << m.desktop << ", " << m.afterBetMs << " ms"; }

class AFeatureClosedByItsCloseBox : public OnOwnDesktop, public ::testing::WithParamInterface<CloseMoment> {
 protected:
  void SetUp() override {
    startDesktop(GetParam().windowManager);
    // Books that balance, a return low enough for the feature to stand, the
    // win counter on and the fastest reels.
    folder.write(recordFile(1, 1, kInvested, kWager, kTotal, kBank, kGames, "Cap"));
  }
};

TEST_P(AFeatureClosedByItsCloseBox, EndsTheGameWithTheWholeFeaturePaid) {
  const qint64 total = featureTotal();
  QStringList draws;
  for (int stop : kFeatureStops) draws.append(QString::number(stopDraw(stop), 'g', 17));
  game = std::make_unique<GameRun>(scriptedBinary(), folder,
                                   QMap<QString, QString>{{"DISPLAY", QString::fromLatin1(display->name())},
                                                          {"QUELMAR_DRAWS", draws.join(u' ')}});
  const auto main = x->waitForPlaced(game->pid(), QStringLiteral("Current Player"));
  ASSERT_TRUE(main) << "no main window: " << game->errors().toStdString();
  const QPoint bet = main->geometry.topLeft() + map().main("play(1)");

  ASSERT_TRUE(keys->click(bet));
  QThread::msleep(static_cast<unsigned long>(GetParam().afterBetMs));
  ASSERT_TRUE(x->askToClose(main->id));
  ASSERT_TRUE(game->waitForCleanExit()) << "the close did not end the game: " << game->errors().toStdString();

  const auto saved = readSection(folder.read(), "player1");
  ASSERT_TRUE(saved) << "nothing saved at the close";
  EXPECT_EQ(saved->number("bank"), kBank - kLines + total);
  EXPECT_EQ(saved->number("total"), kTotal + total);
  EXPECT_EQ(saved->number("wager"), kWager + kLines);
  EXPECT_EQ(saved->number("games"), kGames + 1);
}

std::vector<CloseMoment> moments() {
  std::vector<CloseMoment> all;
  for (const auto& [desktop, windowManager] : {std::pair{"Bare", false}, std::pair{"Openbox", true}})
    for (int ms : {8900, 9050, 9100, 9400, 9850}) all.push_back({desktop, windowManager, ms});
  return all;
}

INSTANTIATE_TEST_SUITE_P(FeatureCloses, AFeatureClosedByItsCloseBox, ::testing::ValuesIn(moments()),
                         [](const auto& info) {
                           return std::string(info.param.desktop) + "At" + std::to_string(info.param.afterBetMs) +
                                  "ms";
                         });

}  // namespace
}  // namespace e2e
