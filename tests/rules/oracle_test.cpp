// The evaluation against a plain reading of the rules from the symbols in
// view (tests/support/plain_rules.hpp), which shares nothing with the
// line-code scheme under test.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "game/rules/evaluation.hpp"
#include "game/rules/feature.hpp"
#include "tests/support/plain_rules.hpp"

namespace game::rules {
namespace {

using plain::gridOf;
using Expected = plain::Pay;

// Gives every test the same name for the plain-rules payout: the expected spin win and per-line
// marks.
Expected oracle(const plain::Grid& g, int bet, int lines, bool freeGame) { return plain::pay(g, bet, lines, freeGame); }

// The engine must match the plain reading: the same spin win, and currentLine one past the lines
// played. On each payline, winLine must equal the line number exactly where the plain rules mark a
// win, and the shape must match there.
void expectSame(const Expected& e, const Win& win, int lines) {
  EXPECT_EQ(win.spinWin, e.spinWin);
  EXPECT_EQ(win.currentLine, lines + 1);
  for (int line = 1; line <= kPaylines; ++line) {
    EXPECT_EQ(win.winLine[line], e.mark[line] ? line : 0) << line;
    if (e.mark[line]) {
      // Shapes are compared only on winning lines, so whatever the engine leaves on other lines is
      // not checked.
      EXPECT_EQ(win.winShape[line], e.mark[line]) << line;
    }
  }
}

TEST(Oracle, BaseGamesAgreeWithThePlainRules) {
  // A fixed seed keeps the 40000 games the same on every run.
  std::mt19937 pick(20240611);
  std::uniform_int_distribution<int> stop(1, kStops);
  const int lineChoices[] = {1, 5, 10, 15, 20};
  for (int game = 0; game < 40000; ++game) {
    const std::array<int, 5> stops{stop(pick), stop(pick), stop(pick), stop(pick), stop(pick)};
    // game % 5 cycles through every line choice and game % 3 through bets 1 to 3, so the stop sets
    // meet varied settings.
    const int lines = lineChoices[game % 5];
    const int bet = 1 + game % 3;
    ReelOutcome o;
    std::int16_t trigger = 0;
    resolveBaseGame(stops, o, trigger);
    Win win;
    evaluateBaseGame(o, bet, lines, win.record());
    // Game number 0 asks gridOf for the base-game view of these stops.
    const plain::Grid g = gridOf(stops, 0);
    SCOPED_TRACE(::testing::Message() << stops[0] << "," << stops[1] << "," << stops[2] << ","
                                      << stops[3] << "," << stops[4] << " lines " << lines);
    expectSame(oracle(g, bet, lines, false), win, lines);
    // The expected trigger counts one for a wild in view[1] and one for an orca on any of reel 5's
    // three shown positions; bools add as 0 or 1.
    const bool wild = g.view[1][0] == Symbol::Wild || g.view[1][1] == Symbol::Wild ||
                      g.view[1][2] == Symbol::Wild;
    bool orca = false;
    for (int row = 0; row < 3; ++row) orca = orca || stripHasOrca(5, stops[4] + row);
    EXPECT_EQ(trigger, wild + orca);
    // Ends at the first failing game so one mismatch is not reported thousands of times.
    if (HasFailure()) return;
  }
}

// Every feature that a pair of end reels can win, with a sample of the
// middle reels, played through all fifteen free games.
TEST(Oracle, FreeGamesAgreeWithThePlainRules) {
  std::mt19937 pick(7);
  std::uniform_int_distribution<int> stop(1, kStops);
  // The end-reel stops are the ones expected to win the feature, which the ASSERT below requires
  // for every sample.
  for (int first : {19, 20, 21}) {
    for (int last : {1, 2, 8, 9, 10, 17, 18, 19}) {
      for (int sample = 0; sample < 40; ++sample) {
        const std::array<int, 5> stops{first, stop(pick), stop(pick), stop(pick), last};
        ReelOutcome o;
        std::int16_t trigger = 0;
        resolveBaseGame(stops, o, trigger);
        ASSERT_EQ(trigger, 2);
        // Summed over all fifteen games, the totals also catch per-game differences that the
        // loop's checks would pass one by one.
        std::int32_t total = 0, expectedTotal = 0;
        for (int n = 1; n <= kFreeGames; ++n) {
          // The same outcome is carried from game to game; each call moves it on to free game n.
          resolveFreeGame(n, o, trigger);
          Win win;
          evaluateFreeGame(o, 2, 20, win.record());
          const Expected e = oracle(gridOf(stops, n), 2, 20, true);
          SCOPED_TRACE(::testing::Message() << first << "," << stops[1] << "," << stops[2] << ","
                                            << stops[3] << "," << last << " free game " << n);
          expectSame(e, win, 20);
          total += win.spinWin;
          expectedTotal += e.spinWin;
          if (HasFailure()) return;
        }
        EXPECT_EQ(total, expectedTotal);
      }
    }
  }
}

// The whole feature won by 20, 3, 3, 3, 9 at one coin on twenty lines.
TEST(Oracle, FeatureTotalOfTheWorkedStops) {
  // These stops win the feature in the base game, and the plain rules price each free game from
  // the same stops.
  const std::array<int, 5> stops{20, 3, 3, 3, 9};
  ReelOutcome o;
  std::int16_t trigger = 0;
  resolveBaseGame(stops, o, trigger);
  std::int32_t total = 0, expected = 0;
  for (int n = 1; n <= kFreeGames; ++n) {
    resolveFreeGame(n, o, trigger);
    Win win;
    evaluateFreeGame(o, 1, 20, win.record());
    total += win.spinWin;
    expected += oracle(gridOf(stops, n), 1, 20, true).spinWin;
  }
  EXPECT_EQ(total, expected);
}

// What a close in mid-feature still credits: the free games after those the
// total already holds, from the held stops alone.
TEST(Oracle, FreeGamesStillToPayAfterEachPointOfAFeature) {
  std::mt19937 pick(99);
  std::uniform_int_distribution<int> stop(1, kStops);
  for (int first : {19, 20, 21}) {
    for (int last : {2, 9, 18}) {
      const std::array<int, 5> stops{first, stop(pick), stop(pick), stop(pick), last};
      // Slot 0 is unused, so held[reel] holds that reel's stop, as freeGamesStillToPay reads it.
      std::array<std::int16_t, kReels + 1> held{};
      for (int reel = 1; reel <= kReels; ++reel) held[reel] = static_cast<std::int16_t>(stops[reel - 1]);
      for (int lines : {1, 15, 20}) {
        std::array<std::int64_t, kFreeGames + 2> rest{};  // rest[k]: games k..15
        // Filled from the last game down so each entry adds to the next, leaving rest[kFreeGames +
        // 1] at 0.
        for (int n = kFreeGames; n >= 1; --n) rest[n] = rest[n + 1] + oracle(gridOf(stops, n), 3, lines, true).spinWin;
        for (int inTotal = 0; inTotal <= kFreeGames; ++inTotal) {
          SCOPED_TRACE(::testing::Message() << first << "," << stops[1] << "," << stops[2] << "," << stops[3]
                                            << "," << last << " lines " << lines << " after " << inTotal);
          // With inTotal games already counted, what remains is rest[inTotal + 1]: inTotal 0
          // expects the whole feature and inTotal 15 expects 0.
          EXPECT_EQ(freeGamesStillToPay(held, 3, lines, inTotal), rest[inTotal + 1]);
        }
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace game::rules
