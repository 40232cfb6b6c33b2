// Base games played through the window's own buttons, in virtual time, with
// chosen reel stops.
#include "base_game_fixture.hpp"
#include "tests/support/case_name.hpp"

#include <QAction>

#include <limits>

namespace {

using Shown = platform::RecordingDialogs::Shown;

// At 20 lines and one coin a line the bet is 20, so a credit of 100 becomes 80, which the dollar
// label shows as "$ 0.8".
TEST_F(BaseGameTest, ALosingGame) {
  start({{"bank", 100}});
  stops(kLosing);
  bool underWayInside = false;
  // This runs each time the game yields to the event loop during the bet, and each run overwrites
  // the flag, so it keeps the state seen at the last yield.
  vp.time.onProcessEvents = [&] { underWayInside = s().baseGameUnderWay(); };
  bet(1);

  EXPECT_EQ(s().record.bank, 80);
  EXPECT_EQ(c().PANELBANK->caption(), "80");
  EXPECT_EQ(c().Lblcredit->caption(), "$ 0.8");
  EXPECT_EQ(c().LABLAST->caption(), "20");
  EXPECT_EQ(c().lbllast->caption(), "$ 0.2");
  EXPECT_EQ(s().record.totalWagered, 20);
  EXPECT_EQ(s().record.totalWon, 0);
  EXPECT_EQ(s().record.gamesPlayed, 1);
  EXPECT_EQ(c().LABWIN->caption(), "No Win");
  EXPECT_EQ(c().lblwin->caption(), " ");
  for (const char* timer : {"Timer1", "Timer2", "Timer4", "Timerwincounter", "Timerfeature"})
    EXPECT_FALSE(on(timer)) << timer;
  EXPECT_FALSE(c().doublebutton->isEnabled());
  EXPECT_TRUE(results().empty());
  EXPECT_EQ(played(w().sounds.sndWave117), 1);
  // Five sndWave114 plays, one per reel, as TheSpin also expects for each game.
  EXPECT_EQ(played(w().sounds.sndWave114), 5);
  EXPECT_EQ(s().winCountStep, 0);

  // The round is given back, and was under way while it ran.
  EXPECT_TRUE(roundEnabled());
  EXPECT_TRUE(s().keyShortcutOn);
  EXPECT_TRUE(underWayInside);
  EXPECT_FALSE(s().baseGameUnderWay());
  // Each reel stop is 1500 units, so kLosing's stops 2 and 4 leave reels 1 and 5 at -3000 and
  // -6000.
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(c().reel[r]->top(), -1500 * kLosing[r - 1]) << r;
}

// sound points to a member of the sound bank, so each case names the one sound that results()
// should hold after the game.
struct WinCase {
  std::array<int, 5> stops;
  int win;
  QByteArray state::SoundBank::*sound;
  bool clamsAnimate;
};
class AWinningGame : public BaseGameTable<WinCase> {};

TEST_P(AWinningGame, IsCreditedAndHandedToTheWinDisplay) {
  const WinCase& k = GetParam();
  start({{"bank", 100}});
  stops(k.stops);
  bet(1);

  // The win is already in the record's bank, while the captions below still show 80.
  EXPECT_EQ(s().record.bank, 80 + k.win);
  EXPECT_EQ(s().record.totalWon, k.win);
  // The credit labels show the credit after the bet until the count-up ends.
  EXPECT_EQ(c().PANELBANK->caption(), "80");
  EXPECT_EQ(c().Lblcredit->caption(), "$ 0.8");
  EXPECT_EQ(results(), std::vector<QByteArray>{w().sounds.*k.sound});
  EXPECT_TRUE(on("Timer1"));
  EXPECT_TRUE(on("Timerwincounter"));
  EXPECT_EQ(on("Timer2"), k.clamsAnimate);
  EXPECT_TRUE(c().doublebutton->isEnabled());
  EXPECT_EQ(c().LABWIN->caption(), "Good Luck");
  EXPECT_EQ(c().lblwin->caption(), " ");
  EXPECT_EQ(s().winCountStep, 1);
  EXPECT_EQ(s().currentLine, 21);
  EXPECT_TRUE(roundEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Wins, AWinningGame,
    ::testing::Values(WinCase{{1, 9, 1, 5, 7}, 205, &state::SoundBank::sndWave106, true},  // five clams
                      WinCase{{1, 1, 6, 1, 5}, 10, &state::SoundBank::sndWave101, false}),
    [](const auto& info) {
      // Gives names such as "ClamsPay205" and "ALinePays10".
      return (info.param.clamsAnimate ? "ClamsPay" : "ALinePays") + std::to_string(info.param.win);
    });

// payline and play are indexes of the buttons clicked: payline(5) plays 20 lines and payline(1)
// plays one, as PaylinesShowWhichLinesArePlayed shows.
struct CreditCase {
  int payline, play, bank;
  bool plays;
};
class TheCreditTest : public BaseGameTable<CreditCase> {};

TEST_P(TheCreditTest, PlaysOnlyABetTheCreditCovers) {
  const CreditCase& k = GetParam();
  start({{"bank", k.bank}});
  stops(kLosing);
  click(QStringLiteral("payline(%1)").arg(k.payline));
  bet(k.play);

  EXPECT_EQ(s().record.gamesPlayed, k.plays ? 1 : 0);
  EXPECT_EQ(c().pannomoney->isVisible(), !k.plays);
  EXPECT_EQ(played(w().sounds.sndWave113), k.plays ? 0 : 1);
  // A refused bet draws no random numbers at all, so the reels are never decided; a game that is
  // played draws one for each of the five reels.
  EXPECT_EQ(vp.random.draws, k.plays ? 5 : 0);
  EXPECT_TRUE(roundEnabled());
  EXPECT_EQ(s().keyShortcutOn, k.plays);
  // The losing stops pay nothing, so the credit falls by exactly the amount wagered.
  EXPECT_EQ(s().record.bank, k.plays ? k.bank - s().record.totalWagered : k.bank);
}

INSTANTIATE_TEST_SUITE_P(Bets, TheCreditTest,
                         ::testing::Values(CreditCase{5, 1, 20, true}, CreditCase{5, 1, 19, false},  // 20 lines, 1 coin
                                           CreditCase{5, 6, 399, false},  // 20 lines at 20 coins need 400
                                           CreditCase{1, 6, 399, true}),  // 1 line at 20 coins
                         [](const auto& info) {
                           const CreditCase& k = info.param;
                           return "Payline" + std::to_string(k.payline) + "Play" + std::to_string(k.play) + "Credit" +
                                  std::to_string(k.bank) + (k.plays ? "Plays" : "IsRefused");
                         });

TEST_F(BaseGameTest, ARefusedBetStopsTheLastWinDisplay) {
  start({{"bank", 100}});
  stops({1, 9, 1, 5, 7});
  // The five-clam stops win 205, which starts all three timers of the win display.
  bet(1);
  ASSERT_TRUE(on("Timer1") && on("Timer2") && on("Timerwincounter"));
  s().record.bank = 10;
  // A credit of 10 cannot cover the 20 that the bet needs, so the bet is refused.
  bet(1);
  EXPECT_FALSE(on("Timer1") || on("Timer2") || on("Timerwincounter"));
  EXPECT_FALSE(c().doublebutton->isEnabled());
  // The double button stays visible while it can no longer be clicked.
  EXPECT_TRUE(c().doublebutton->isVisible());
}

// A refused bet cuts the last win's count-up short: the credit labels, which
// the count-up would have brought up to date at its end, show the credit.
struct CutShortCase {
  const char* what;
  int winRoll;
  int ticks;  // count-up ticks before the refused bet
};
class ARefusedBetDuringTheCountUp : public BaseGameTable<CutShortCase> {};

// googletest prints a case with this, so failures and case listings show the case's text; with no
// name generator given, the cases are named only by their index.
void PrintTo(const CutShortCase& k, std::ostream* os) { *os << k.what; }

TEST_P(ARefusedBetDuringTheCountUp, ShowsTheCreditInTheBank) {
  const CutShortCase& k = GetParam();
  // winroll 1 gives the count-up of this 10-coin win four ticks; winroll 0 gives it a single tick.
  start({{"bank", 20}, {"winroll", k.winRoll}});
  stops({1, 1, 6, 1, 5});  // pays 10
  bet(1);
  // A credit of 20 minus the bet of 20 leaves 10; the win of 10 has not yet been shown in the
  // captions.
  ASSERT_EQ(s().record.bank, 10);
  // The test takes each count-up tick to be 50 ms of virtual time, so 2 ticks need 100 ms.
  vp.time.advance(50 * k.ticks);
  ASSERT_TRUE(on("Timerwincounter"));
  const QString counted = c().LABWIN->caption();

  bet(1);  // 20 coins on a credit of 10
  ASSERT_TRUE(c().pannomoney->isVisible());
  EXPECT_FALSE(on("Timerwincounter"));
  EXPECT_EQ(c().LABWIN->caption(), counted);  // the count stops where it was
  EXPECT_EQ(s().record.bank, 10);
  EXPECT_EQ(c().PANELBANK->caption(), "10");
  // The captions now show 10 coins as "$ 0.1" even though the count-up never reached its end.
  EXPECT_EQ(c().Lblcredit->caption(), "$ 0.1");
}

INSTANTIATE_TEST_SUITE_P(Points, ARefusedBetDuringTheCountUp,
                         ::testing::Values(CutShortCase{"before its first tick", 1, 0},
                                           CutShortCase{"after two of its four ticks", 1, 2},
                                           CutShortCase{"win counter off, before its only tick", 0, 0}));

struct CoinsCase {
  std::int32_t bank, invested, bankAfter, investedAfter;
};
class CoinsIn : public BaseGameTable<CoinsCase> {};

TEST_P(CoinsIn, AddFifteenCoins) {
  const CoinsCase& k = GetParam();
  start({{"bank", k.bank}, {"amountinvested", k.invested}});
  // The no-money panel is shown first, so the test can check that adding coins hides it again.
  c().pannomoney->show();
  click("COINSIN");
  EXPECT_EQ(s().record.bank, k.bankAfter);
  EXPECT_EQ(s().record.amountInvested, k.investedAfter);
  EXPECT_EQ(c().PANELBANK->caption(), QString::number(k.bankAfter));
  EXPECT_FALSE(c().pannomoney->isVisible());
  EXPECT_TRUE(s().keyShortcutOn);
  // Adding coins starts no sound.
  EXPECT_TRUE(vp.sound.calls.empty());
}

constexpr std::int32_t kMaxCoins = std::numeric_limits<std::int32_t>::max();
INSTANTIATE_TEST_SUITE_P(Sums, CoinsIn,
                         ::testing::Values(CoinsCase{0, 0, 15, 15},
                                           // An addition that would overflow is skipped.
                                           CoinsCase{kMaxCoins - 10, 40, kMaxCoins - 10, 55}),
                         [](const auto& info) { return "ToACreditOf" + std::to_string(info.param.bank); });

struct QuickCase {
  std::int32_t bank;
  int freeGame;
  bool added, limit, click;
};
class QuickCredit : public BaseGameTable<QuickCase> {};

TEST_P(QuickCredit, AddsFiveThousandUpToItsLimit) {
  const QuickCase& k = GetParam();
  start({{"bank", k.bank}, {"amountinvested", 700}});
  // A non-zero free game number puts the machine inside a feature, where quick credit does
  // nothing.
  s().freeGameNumber = static_cast<std::int16_t>(k.freeGame);
  c().mnuquickcredit->trigger();

  EXPECT_EQ(s().record.bank, k.bank + (k.added ? 5000 : 0));
  EXPECT_EQ(s().record.amountInvested, 700 + (k.added ? 5000 : 0));
  EXPECT_EQ(c().PANELBANK->caption(), QString::number(s().record.bank));
  // Keyboard shortcuts come back only when credit has actually been added.
  EXPECT_EQ(s().keyShortcutOn, k.added);
  EXPECT_EQ(played(w().sounds.sndWave117), k.click ? 1 : 0);
  ASSERT_EQ(vp.dialogs.shown.size(), k.limit ? 1u : 0u);
  if (k.limit) {
    EXPECT_EQ(vp.dialogs.shown[0].kind, Shown::Information);
    EXPECT_EQ(vp.dialogs.shown[0].title, "QUELMAR");
    EXPECT_EQ(vp.dialogs.shown[0].text,
              "Sorry... You've reached the limit, \rPlease lose some more first\r(Shouldn't take long !!!)");
  }
}

INSTANTIATE_TEST_SUITE_P(Credits, QuickCredit,
                         ::testing::Values(QuickCase{45000, 0, true, false, true},  // to exactly 50000
                                           QuickCase{45001, 0, false, true, true},  // to 50001
                                           // Near the 32-bit limit the addition is skipped, and so
                                           // is taking it back.
                                           QuickCase{kMaxCoins - 10, 0, false, true, true},
                                           QuickCase{100, 3, false, false, false}),  // a free game runs
                         [](const auto& info) {
                           const QuickCase& k = info.param;
                           return "ToACreditOf" + std::to_string(k.bank) +
                                  (k.freeGame ? "InFreeGame" + std::to_string(k.freeGame) : std::string());
                         });

struct CollectCase {
  std::int32_t bank, investedAfter;
};
class Collect : public BaseGameTable<CollectCase> {};

TEST_P(Collect, EmptiesTheCredit) {
  const CollectCase& k = GetParam();
  start({{"amountinvested", 700}});
  s().record.bank = k.bank;
  c().mnuzerocredit->trigger();
  EXPECT_EQ(s().record.bank, 0);
  // Collecting takes the credit off the invested sum: 700 - 250 = 450, and a debt of 300 raises it
  // to 700 + 300 = 1000.
  EXPECT_EQ(s().record.amountInvested, k.investedAfter);
  EXPECT_EQ(c().PANELBANK->caption(), "0");
  EXPECT_EQ(c().Lblcredit->caption(), "$ 0");
  EXPECT_EQ(played(w().sounds.sndWave117), 1);
}

INSTANTIATE_TEST_SUITE_P(Credits, Collect,
                         ::testing::Values(CollectCase{0, 700}, CollectCase{250, 450},
                                           CollectCase{-300, 1000}),  // a debt left by a gamble
                         [](const auto& info) {
                           const std::int32_t bank = info.param.bank;
                           // A negative credit gets a name such as "ADebtOf300", because a minus
                           // sign cannot go into a test name.
                           return bank < 0 ? "ADebtOf" + std::to_string(-bank) : "ACreditOf" + std::to_string(bank);
                         });

TEST_F(BaseGameTest, PaylinesShowWhichLinesArePlayed) {
  start({});
  // Each pair holds a payline button and the number of lines it selects.
  const std::pair<int, int> buttons[] = {{1, 1}, {2, 5}, {3, 10}, {4, 15}, {5, 20}};
  for (auto [button, lines] : buttons) {
    SCOPED_TRACE(button);
    // A flasher is shown before each click, so the check below proves that the click hides every
    // flasher.
    c().flasher[7]->show();
    click(QStringLiteral("payline(%1)").arg(button));
    EXPECT_EQ(s().linesPlayed, lines);
    for (int n = 1; n <= 20; ++n) {
      // A played line shows picture n and an unplayed one shows n + 20: with button 2 (5 lines),
      // l(5) shows picture 5 and l(6) shows picture 26.
      const int picture = n <= lines ? n : n + 20;
      // Comparing cache keys checks that both are the very same picture, not just pictures that
      // look alike.
      EXPECT_EQ(c().l[n]->picture().cacheKey(), c().linepics.picture(picture).cacheKey()) << "l(" << n << ")";
    }
    for (int n = 1; n <= 15; ++n) EXPECT_FALSE(c().flasher[n]->isVisible());
    EXPECT_EQ(s().flashPhase, 16);
  }
}

TEST_F(BaseGameTest, TheClearingLeavesNoTraceOfTheLastResult) {
  start({{"bank", 100}});
  click("payline(1)");
  for (int n = 1; n <= 15; ++n) c().flasher[n]->show();
  for (int k = 1; k <= 6; ++k) c().Lineflash[k]->setVisible(true);
  c().l[9]->hide();
  stops(kLosing);
  int yields = 0;
  vp.time.onProcessEvents = [&] {
    // Only the first yield is checked, which is when the clearing must already be done.
    if (++yields != 1) return;
    for (int n = 1; n <= 15; ++n) {
      EXPECT_FALSE(c().flasher[n]->isVisible());
      EXPECT_EQ(c().flasher[n]->picture().cacheKey(), c().ImageList1.picture(10).cacheKey());
    }
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(c().l[n]->isVisible());
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(c().Lineflash[k]->isVisible());
    EXPECT_EQ(s().flashPhase, 21);
    // The clearing comes before the game draws for its reels.
    EXPECT_EQ(vp.random.draws, 0);  // nothing decided yet
  };
  bet(1);
  // A game on these stops yields to the event loop exactly three times.
  EXPECT_EQ(yields, 3);
  EXPECT_EQ(s().record.gamesPlayed, 1);
}

TEST_F(BaseGameTest, AFeatureOnAFreshMachineIsReplayedUnseen) {
  start({{"bank", 1000}});
  stops(kFeature);
  // Two sets of stops are queued: the feature's and then the losing one, which replaces it.
  stops(kLosing);
  bet(1);

  // The statistics end as if one game was played: the replacement.
  EXPECT_EQ(s().record.gamesPlayed, 1);
  EXPECT_EQ(s().record.totalWagered, 20);
  EXPECT_EQ(s().record.totalWon, 0);
  EXPECT_EQ(s().record.bank, 980);
  EXPECT_EQ(s().featureTrigger, 0);
  // Ten draws means both sets were used: five for the feature game, which is thrown away, and five
  // for its replacement.
  EXPECT_EQ(vp.random.draws, 10);
  // Only the replacement moved the reels.
  EXPECT_EQ(played(w().sounds.sndWave114), 5);
  EXPECT_EQ(c().reel[1]->top(), -1500 * kLosing[0]);
  EXPECT_TRUE(results().empty());
  EXPECT_TRUE(roundEnabled());
}

TEST_F(BaseGameTest, AFeatureAtExactlyTheCapStands) {
  // After the game: (1000 + 800) / 1200 x 100 = 150.
  start({{"bank", 1000}, {"total", 995}, {"wager", 1180}, {"games", 59}});
  // The wager rises from 1180 to 1200 with this game's 20, and the games from 59 to 60.
  stops(kFeature);
  bet(1);

  EXPECT_EQ(s().featureTrigger, 2);
  EXPECT_EQ(s().record.gamesPlayed, 60);
  // The recorded total of 995 plus the feature's pay of 5 gives 1000.
  EXPECT_EQ(s().record.totalWon, 1000);
  EXPECT_EQ(s().record.bank, 980);  // the pay waits for the feature
  EXPECT_EQ(s().featureTotal, 5);
  EXPECT_EQ(s().winCountStep, 1);
  EXPECT_EQ(s().outcome.scatterCount, 0);
  EXPECT_TRUE(roundLocked());
  EXPECT_FALSE(s().keyShortcutOn);
  EXPECT_FALSE(s().baseGameUnderWay());
  EXPECT_EQ(s().phase, state::RoundPhase::Feature);
  EXPECT_TRUE(on("Timer1"));
  EXPECT_FALSE(c().doublebutton->isEnabled());
  EXPECT_EQ(c().LABWIN->caption(), "Good Luck");
  EXPECT_EQ(results(), (std::vector<QByteArray>{w().sounds.sndWave112, w().sounds.sndWave101, w().sounds.sndWave116}));
  EXPECT_TRUE(vp.sound.looping);
  // The last sleep of the game lasts 3000 ms.
  EXPECT_EQ(vp.time.sleeps().back(), 3000);
}

// For reel 1: phase1Frames is the number of frames it moves before it lands, first and last are
// its positions in the first and last of those frames, runsAs is the speed the game actually uses,
// and stoppingPhaseFrames is the number of frames each of the other four reels takes to stop.
struct SpinCase {
  int stop, speed;
  int phase1Frames, first, last;
  int runsAs, stoppingPhaseFrames;
};
class TheSpin : public BaseGameTable<SpinCase> {};

TEST_P(TheSpin, MovesReelOneFrameByFrame) {
  const SpinCase& k = GetParam();
  start({{"bank", 100}, {"reelspeed", k.speed}});
  stops({k.stop, 7, 7, 7, 7});
  std::vector<int> reel1, pauses;
  // Each sleep records reel 1's position and the length of the pause, so every frame of the spin
  // is captured.
  vp.time.onSleep = [&](int ms) {
    reel1.push_back(c().reel[1]->top());
    pauses.push_back(ms);
  };
  bet(1);

  const int target = -1500 * k.stop;
  const auto p1 = static_cast<std::size_t>(k.phase1Frames);
  // Reel 1's own frames, plus the stopping frames of reels 2 to 5, plus 13 frames: at speed 1 to
  // stop 1 that is 31 + 40 + 13 = 84.
  ASSERT_EQ(reel1.size(), p1 + 4 * static_cast<std::size_t>(k.stoppingPhaseFrames) + 13);
  // A frame before reel 1 lands lasts 13 + runsAs ms: 14 ms at speed 1 and 23 ms at speed 10.
  for (std::size_t i = 0; i < p1; ++i) EXPECT_EQ(pauses[i], 13 + k.runsAs);
  if (p1 > 0) {
    EXPECT_EQ(reel1.front(), k.first);
    EXPECT_EQ(reel1[p1 - 1], k.last);
  }
  // Landed 600 below its place, reel 1 creeps back 60 a frame as reel 2 stops.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(reel1[p1 + i], target + 600 - 60 * static_cast<int>(i + 1));
  // After its ten creeping frames reel 1 stays at its stop until the game ends.
  for (std::size_t i = p1 + 10; i < reel1.size(); ++i) ASSERT_EQ(reel1[i], target);
  EXPECT_EQ(pauses.back(), 9 + k.runsAs);
  EXPECT_EQ(played(w().sounds.sndWave114), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, TheSpin,
    ::testing::Values(SpinCase{21, 1, 1, -31800, -31800, 1, 10},
                      SpinCase{22, 1, 0, 0, 0, 1, 10},  // already past its target: no frame of its own
                      SpinCase{1, 1, 31, -31800, -1800, 1, 10}, SpinCase{21, 10, 5, -31800, -31000, 10, 42},
                      SpinCase{22, 10, 0, 0, 0, 10, 42}, SpinCase{1, 10, 155, -31800, -1000, 10, 42},
                      SpinCase{1, 3, 39, -31800, -1400, 2, 12}),  // a hand-edited speed runs as the nearest
    [](const auto& info) {
      // Gives names such as "ToStop21AtSpeed10".
      return "ToStop" + std::to_string(info.param.stop) + "AtSpeed" + std::to_string(info.param.speed);
    });

}  // namespace
