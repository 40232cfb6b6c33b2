// Closing at every point where a base game or the opening of a feature lets
// pending events run, or while a message box waits: the record is saved as
// the game would have left it once settled (a won feature as its close
// would), and nothing of the game goes on afterwards.
#include "base_game_fixture.hpp"
#include "tests/support/case_name.hpp"

#include <QAction>

namespace {

struct Record {
  int bank, total, wager, games;
};

struct CloseCase {
  const char* what;
  std::map<std::string, int> stored;
  std::vector<std::array<int, 5>> games;  // a replayed game draws twice
  int atYield;
  bool byExit;
  Record saved;
  int featureTotal;
  int stopSounds;
  // A won feature is credited whole: its free games' pays come on top of
  // bank, total and featureTotal above.
  bool featureCredited = false;
};
class ACloseDuringAGame : public BaseGameTable<CloseCase> {};

void PrintTo(const CloseCase& k, std::ostream* os) { *os << k.what; }

TEST_P(ACloseDuringAGame, SavesTheGameAsSettled) {
  const CloseCase& k = GetParam();
  start(k.stored);
  for (const auto& game : k.games) stops(game);
  int yields = 0;
  vp.time.onProcessEvents = [&] {
    if (++yields != k.atYield) return;
    if (k.byExit)
      c().mnuexit->trigger();
    else
      w().close();
  };
  bet(1);

  ASSERT_EQ(vp.lifetime.ended, 1);
  const int freeGames = k.featureCredited ? sumOf(freeGamePays(kFeature)) : 0;
  EXPECT_EQ(saved("bank"), QString::number(k.saved.bank + freeGames));
  EXPECT_EQ(saved("total"), QString::number(k.saved.total + freeGames));
  EXPECT_EQ(saved("wager"), QString::number(k.saved.wager));
  EXPECT_EQ(saved("games"), QString::number(k.saved.games));
  EXPECT_EQ(s().featureTotal, k.featureTotal + freeGames);
  // The game stopped where the close found it.
  EXPECT_EQ(yields, k.atYield);
  EXPECT_EQ(played(w().sounds.sndWave114), k.stopSounds);
}

const std::map<std::string, int> kFresh{{"bank", 100}};
// A feature that stands: the cap's ratio comes to exactly 150.
const std::map<std::string, int> kAtTheCap{{"bank", 1000}, {"total", 995}, {"wager", 1180}, {"games", 59}};
constexpr std::array<int, 5> kWinsTen{1, 1, 6, 1, 5};

INSTANTIATE_TEST_SUITE_P(
    Points, ACloseDuringAGame,
    ::testing::Values(
        // The clearing comes before any reel is decided or the bet taken.
        CloseCase{"win, clearing", kFresh, {kWinsTen}, 1, false, {100, 0, 0, 0}, 0, 0},
        CloseCase{"win, before the spin", kFresh, {kWinsTen}, 2, false, {90, 10, 20, 1}, 0, 0},
        CloseCase{"win, by exit before the spin", kFresh, {kWinsTen}, 2, true, {90, 10, 20, 1}, 0, 0},
        CloseCase{"win, after the game", kFresh, {kWinsTen}, 3, false, {90, 10, 20, 1}, 0, 5},
        // A won feature keeps its pay for the feature's total, which is
        // credited whole with the free games worked out.
        CloseCase{"feature, clearing", kAtTheCap, {kFeature}, 1, false, {1000, 995, 1180, 59}, 0, 0},
        CloseCase{"feature, before the spin", kAtTheCap, {kFeature}, 2, false, {985, 1000, 1200, 60}, 5, 0, true},
        CloseCase{"feature, after its pause", kAtTheCap, {kFeature}, 3, false, {985, 1000, 1200, 60}, 5, 5, true},
        CloseCase{"feature, after the game", kAtTheCap, {kFeature}, 4, false, {985, 1000, 1200, 60}, 5, 5, true},
        // A discarded game is taken back before its replacement clears.
        CloseCase{"replay, its clearing", {{"bank", 1000}}, {kFeature, kLosing}, 2, false, {1000, 0, 0, 0}, 0, 0},
        CloseCase{"replay, before its spin", {{"bank", 1000}}, {kFeature, kLosing}, 3, false, {980, 0, 20, 1}, 0, 0}),
    test::ByWhat());

// The quick-credit limit's message waits for the player; a terminate signal
// or the session's end there saves the credit the refusal leaves, never the
// refused coins.
struct LimitCase {
  const char* what;
  std::map<std::string, int> stored;
  bool featureFirst;  // the feature is won first; quick credit in its lead-in
  int bank, invested;  // saved; a feature's free games come on top of bank
};
class ACloseAtTheQuickCreditLimit : public BaseGameTable<LimitCase> {};

void PrintTo(const LimitCase& k, std::ostream* os) { *os << k.what; }

TEST_P(ACloseAtTheQuickCreditLimit, SavesTheCreditWithoutTheRefusedCoins) {
  const LimitCase& k = GetParam();
  start(k.stored);
  if (k.featureFirst) {
    stops(kFeature);
    bet(1);
    ASSERT_EQ(s().featureTrigger, 2);
    ASSERT_EQ(s().freeGameNumber, 0);
  }
  int changesAtClose = -1;
  vp.dialogs.onShown = [&](const platform::RecordingDialogs::Shown&) {
    w().Form_QueryUnload();
    changesAtClose = vp.settings.changes;
  };
  c().mnuquickcredit->trigger();

  ASSERT_EQ(vp.dialogs.shown.size(), 1u);
  EXPECT_EQ(vp.dialogs.shown[0].title, "QUELMAR");
  ASSERT_EQ(vp.lifetime.ended, 1);
  const int freeGames = k.featureFirst ? sumOf(freeGamePays(kFeature)) : 0;
  EXPECT_EQ(saved("bank").toStdString(), std::to_string(k.bank + freeGames));
  EXPECT_EQ(saved("amountinvested").toStdString(), std::to_string(k.invested));
  // Nothing of the command went on after the close.
  EXPECT_EQ(vp.settings.changes, changesAtClose);
  EXPECT_EQ(w().gate.depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Credits, ACloseAtTheQuickCreditLimit,
    ::testing::Values(LimitCase{"well past", {{"bank", 48000}, {"amountinvested", 48000}}, false, 48000, 48000},
                      LimitCase{"one coin past", {{"bank", 45001}, {"amountinvested", 700}}, false, 45001, 700},
                      // The feature's pay is owed on the close as well.
                      LimitCase{"in a feature's lead-in",
                                {{"bank", 46000}, {"amountinvested", 46000}, {"total", 995}, {"wager", 1180},
                                 {"games", 59}},
                                true, 45985, 46000}));

// The opening of a won feature, from the winning game's booked bet (its
// clearing, the first point, comes before any reel is decided) through the
// start of free game 3: the lead-in's flasher and count-up, free games 1 and
// 2 with their presentations, and handlers nested in one another's pending
// events. A close at each point ends the game there with the whole feature
// paid.
class ACloseInTheFeaturesOpening : public BaseGameTable<int> {};

TEST_P(ACloseInTheFeaturesOpening, EndsTheGameWithTheWholeFeaturePaid) {
  const int atYield = GetParam();
  start(kAtTheCap);
  stops(kFeature);
  int yields = 0;
  int freeGameAtClose = -1;
  vp.time.onProcessEvents = [&] {
    if (++yields != atYield) return;
    freeGameAtClose = s().freeGameNumber;
    w().close();
  };
  bet(1);
  vp.time.runUntil([&] { return vp.lifetime.ended > 0; }, 10 * 60 * 1000);

  ASSERT_EQ(vp.lifetime.ended, 1) << "the close at this point was lost";
  // The table stays within the opening; a slower lead-in would move it.
  ASSERT_GE(freeGameAtClose, 0);
  ASSERT_LE(freeGameAtClose, 3);
  const int freeGames = sumOf(freeGamePays(kFeature));
  EXPECT_EQ(saved("bank").toStdString(), std::to_string(985 + freeGames));
  EXPECT_EQ(saved("total").toStdString(), std::to_string(1000 + freeGames));
  EXPECT_EQ(saved("wager").toStdString(), "1200");
  EXPECT_EQ(saved("games").toStdString(), "60");
  EXPECT_TRUE(vp.sound.playing.isEmpty()) << "the feature's music plays on";

  // Nothing of the feature goes on after the close.
  const int changes = vp.settings.changes;
  const int yieldsAtEnd = yields;
  vp.time.advance(120000);
  EXPECT_EQ(yields, yieldsAtEnd);
  EXPECT_EQ(vp.settings.changes, changes);
  EXPECT_EQ(w().gate.depth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Yields, ACloseInTheFeaturesOpening, ::testing::Range(2, 23),
                         [](const auto& info) { return "AtYield" + std::to_string(info.param); });

}  // namespace
