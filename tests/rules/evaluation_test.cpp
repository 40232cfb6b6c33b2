/*
 * Checks how line codes become pays in base and free games, how an outcome's codes and clam count
 * are evaluated into a Win record, whole games resolved from reel stops, and checkedAdd.
 * Evaluation writes into the record: it sets spinWin and currentLine, marks paying lines in
 * winLine and winShape, and clears winLine for the rest. Fixture cases set line codes by hand on a
 * ReelOutcome; whole-game cases let resolveBaseGame and resolveFreeGame fill it, and the same
 * outcome and trigger are carried through every free game of a feature.
 */
#include "game/rules/evaluation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/rules/checked.hpp"

namespace game::rules {
namespace {

using S = Symbol;
using C = PayColumn;

struct CodeCase {
  // Codes are doubles, so the cases include fractions, NaN and huge values.
  double code;
  // An empty pay means the code pays nothing; a pay's number is the mark a win leaves in winShape,
  // as the fixture cases show (44 pays 7 and marks 7).
  CodePay pay;
};

TEST(Codes, BaseCodesThatPayAndTheirNeighbours) {
  // Each paying code stands beside close neighbours that must not pay, so a test passes only where
  // the match is exact.
  const CodeCase cases[] = {
      {21, {C::Three, 3}}, {41, {C::Three, 3}}, {31, {C::Four, 4}},  {51, {C::Five, 5}},
      {36, {C::Three, 7}}, {44, {C::Three, 7}}, {43, {C::Four, 8}},
      {45, {}},  // reels 1, 2, 4, 5 without reel 3
      {23, {}},  // reels 2 to 4 touch neither end
      {0, {}},   {15, {}}, {35, {}}, {20, {}}, {22, {}}, {50, {}}, {52, {}},
      {21.125, {}}, {43.5, {}}, {20.875, {}}, {-21, {}},
      {121, {}},  // a free-game code means nothing in a base game
      {std::numeric_limits<double>::quiet_NaN(), {}}, {1e300, {}},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(baseCodePay(c.code), c.pay) << c.code;
}

TEST(Codes, FreeCodesThatPayForEachWildReel) {
  // Fractions matter here: 121.5 and 122.25 pay as 121 does, while 121.25 and 121.0625 pay
  // nothing.
  const CodeCase cases[] = {
      {121, {C::Three, 3}},     {141, {C::Three, 3}},     {121.5, {C::Three, 3}},
      {141.5, {C::Three, 3}},   {122.25, {C::Three, 3}},  {142.25, {C::Three, 3}},
      {137.25, {C::Three, 7}},  {145.25, {C::Three, 7}},  {137.75, {C::Three, 7}},
      {145.75, {C::Three, 7}},  {138.125, {C::Three, 7}}, {146.125, {C::Three, 7}},
      {131, {C::Four, 4}},      {131.5, {C::Four, 4}},    {132.25, {C::Four, 4}},
      {132.75, {C::Four, 4}},   {143.5, {C::Four, 8}},    {144.25, {C::Four, 8}},
      {144.75, {C::Four, 8}},   {145.125, {C::Four, 8}},  {151, {C::Five, 5}},
      {151.5, {C::Five, 5}},    {152.25, {C::Five, 5}},   {152.75, {C::Five, 5}},
      {153.125, {C::Five, 5}},
      {143.125, {}},  // reels 1 to 3 with the wild on reel 5, which is not in the run
      {144, {}},      // reels 3 to 5 with the wild on reel 1
      {21, {}}, {51, {}},  // natural runs that miss the wild
      {136, {}}, {121.25, {}}, {137.5, {}}, {153, {}}, {154, {}}, {121.0625, {}},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(freeCodePay(c.code), c.pay) << c.code;
}

// Line sums set by hand: each case is one evaluation of a fixture outcome.
struct LineCode {
  int payline;
  Symbol symbol;
  double code;
};

struct EvalCase {
  const char* name;
  bool freeGame;
  // bet is per line, lines is how many are played, and clams becomes the outcome's scatter count.
  int bet, lines, clams;
  std::vector<LineCode> codes;
  std::int32_t spinWin;
  // Only lines listed here may pay; any other line must end unmarked.
  std::vector<std::pair<int, int>> wins;  // payline, mark
};

TEST(Evaluation, FixtureOutcomes) {
  // Clam pays in these cases go on bet times lines: two clams at 1 × 20 pay 20, five at 20 × 20
  // pay 4000, three at 5 × 1 pay 15, and one pays nothing.
  const EvalCase cases[] = {
      {"five jellyfish at 20 coins", false, 20, 1, 0, {{1, S::Jellyfish, 51}}, 20000, {{1, 5}}},
      {"five seahorses", false, 3, 20, 0, {{7, S::Seahorse, 51}}, 90, {{7, 5}}},
      {"three from the left with reel 5", false, 1, 20, 0, {{2, S::Crab, 41}}, 10, {{2, 3}}},
      {"three from the right with reel 1", false, 2, 20, 0, {{2, S::Coral, 44}}, 20, {{2, 7}}},
      {"four from the right", false, 1, 20, 0, {{20, S::K, 43}}, 20, {{20, 8}}},
      {"four from the left", false, 1, 20, 0, {{20, S::Fish, 31}}, 35, {{20, 4}}},
      {"gap on reel 3", false, 1, 20, 0, {{2, S::Jellyfish, 45}}, 0, {}},
      {"two clams on 20 lines", false, 1, 20, 2, {}, 20, {}},
      {"five clams on 20 lines at 20", false, 20, 20, 5, {}, 4000, {}},
      {"three clams on one line at 5", false, 5, 1, 3, {}, 15, {}},
      {"one clam", false, 20, 20, 1, {}, 0, {}},
      {"line above those played", false, 1, 5, 0, {{6, S::Jellyfish, 51}}, 0, {}},
      {"last line played", false, 1, 5, 0, {{5, S::Jellyfish, 51}}, 1000, {{5, 5}}},
      // The later symbol in the table's order leaves its mark.
      {"two symbols on one line", false, 1, 1, 0, {{1, S::Stingray, 21}, {1, S::J, 36}}, 15, {{1, 7}}},
      {"free: wild on reel 2 completes fish", true, 1, 20, 0, {{1, S::Fish, 121.5}}, 10, {{1, 3}}},
      {"free: runs on both sides of the wild", true, 1, 20, 0,
       {{1, S::Starfish, 122.25}, {1, S::Coral, 137.25}}, 15, {{1, 7}}},
      {"free: coral before stingray", true, 1, 20, 0,
       {{1, S::Stingray, 137.25}, {1, S::Coral, 122.25}}, 5 + 10, {{1, 7}}},
      {"free: five seahorses", true, 2, 20, 0, {{3, S::Seahorse, 153.125}}, 60, {{3, 5}}},
      {"free: three seahorses", true, 1, 20, 0, {{3, S::Seahorse, 121}}, 2, {{3, 3}}},
      {"free: natural run misses the wild", true, 1, 20, 0, {{3, S::J, 21}}, 0, {}},
      {"free: run leaves the wild's reel out", true, 1, 20, 0, {{3, S::J, 143.125}}, 0, {}},
      {"free: clams pay nothing", true, 20, 20, 5, {}, 0, {}},
      {"free: stingray three pays 5", true, 1, 20, 0, {{4, S::Stingray, 121}}, 5, {{4, 3}}},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReelOutcome o;
    o.scatterCount = static_cast<std::int16_t>(c.clams);
    for (const LineCode& lc : c.codes) o.setLineSum(lc.symbol, lc.payline, lc.code);
    Win win;
    // The record starts filled with values no evaluation makes, so the test sees which fields it
    // writes and which it leaves.
    win.spinWin = 12345;
    win.winLine.fill(99);
    win.winShape.fill(99);
    if (c.freeGame) {
      evaluateFreeGame(o, c.bet, c.lines, win.record());
      // A free game zeroes the clam count, which is why clams pay nothing there.
      EXPECT_EQ(o.scatterCount, 0);
    } else {
      evaluateBaseGame(o, c.bet, c.lines, win.record());
    }
    EXPECT_EQ(win.spinWin, c.spinWin);
    // currentLine ends one past the last line played, whatever paid.
    EXPECT_EQ(win.currentLine, c.lines + 1);
    for (int line = 1; line <= kPaylines; ++line) {
      int mark = 0;
      // A line absent from wins has mark 0: winLine must be cleared to 0 while winShape keeps its
      // 99.
      for (auto [l, m] : c.wins) mark = l == line ? m : mark;
      EXPECT_EQ(win.winLine[line], mark ? line : 0) << line;
      // Lines that did not pay keep their old mark.
      EXPECT_EQ(win.winShape[line], mark ? mark : 99) << line;
    }
  }
}

// Even an empty outcome must leave currentLine past the lines played, in both kinds of game.
TEST(Evaluation, CurrentLineEndsPastTheLinesPlayed) {
  for (int lines : {1, 5, 10, 15, 20}) {
    ReelOutcome o;
    Win win;
    evaluateBaseGame(o, 1, lines, win.record());
    EXPECT_EQ(win.currentLine, lines + 1);
    evaluateFreeGame(o, 1, lines, win.record());
    EXPECT_EQ(win.currentLine, lines + 1);
  }
  ReelOutcome o;
  Win win;
  // Asking for 21 lines throws std::out_of_range instead of writing past the record.
  EXPECT_THROW(evaluateBaseGame(o, 1, 21, win.record()), std::out_of_range);
}

// Whole games from their stops; the pays were worked out from the strips.
TEST(Evaluation, WholeBaseGames) {
  struct Case {
    std::array<int, 5> stops;
    int bet, lines;
    std::int32_t spinWin;
    std::vector<std::pair<int, int>> wins;
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1}, 1, 20, 20, {}},                 // two clams
      {{1, 9, 1, 5, 7}, 20, 20, 4000 + 100, {{15, 7}}},  // five clams, seahorses 3 to 5 on line 15
      {{1, 9, 1, 5, 7}, 20, 10, 2000, {}},
      {{20, 3, 3, 3, 9}, 1, 20, 5, {{10, 3}}},  // wild, Q, Q on line 10
      {{20, 3, 3, 3, 9}, 1, 5, 0, {}},
  };
  for (const Case& c : cases) {
    ReelOutcome o;
    std::int16_t trigger = 0;
    resolveBaseGame(c.stops, o, trigger);
    Win win;
    evaluateBaseGame(o, c.bet, c.lines, win.record());
    EXPECT_EQ(win.spinWin, c.spinWin) << c.stops[0] << " " << c.lines;
    for (auto [line, mark] : c.wins) {
      EXPECT_EQ(win.winLine[line], line);
      EXPECT_EQ(win.winShape[line], mark);
    }
    // Counting every marked line keeps an unexpected extra pay from passing.
    int paying = 0;
    for (int line = 1; line <= kPaylines; ++line) paying += win.winLine[line] != 0;
    EXPECT_EQ(paying, static_cast<int>(c.wins.size()));
  }
}

// The feature won by stops 20, 3, 3, 3, 9. Free games 1 and 2 each pay the
// Q three (5) once: line 14 with the wild on reel 1's top, line 10 with it in
// the middle. Free game 4's wild on reel 2's bottom completes crab on line 9.
TEST(Evaluation, FreeGamesOfAWonFeature) {
  ReelOutcome o;
  std::int16_t trigger = 0;
  resolveBaseGame({20, 3, 3, 3, 9}, o, trigger);
  // These stops must win the feature before its free games are played.
  ASSERT_EQ(trigger, 2);
  Win win;
  struct Expect {
    int game;
    std::int32_t spinWin;
    int line, mark;
  };
  const Expect expected[] = {{1, 5, 14, 3}, {2, 5, 10, 3}};
  std::int32_t total = 0;
  // Each free game is resolved from its number into the same outcome, then evaluated at bet 1 on
  // 20 lines.
  for (int n = 1; n <= kFreeGames; ++n) {
    resolveFreeGame(n, o, trigger);
    evaluateFreeGame(o, 1, 20, win.record());
    EXPECT_EQ(o.scatterCount, 0);
    // The feature's total must stay within 32 bits, or the test stops.
    ASSERT_TRUE(checkedAdd(total, win.spinWin));
    for (const Expect& e : expected) {
      if (e.game != n) continue;
      EXPECT_EQ(win.spinWin, e.spinWin);
      EXPECT_EQ(win.winLine[e.line], e.line);
      EXPECT_EQ(win.winShape[e.line], e.mark);
    }
    if (n == 4) {
      EXPECT_EQ(o.lineSum(S::Crab, 9), 121.5);
      EXPECT_EQ(win.winLine[9], 9);
    }
  }
  // Games 1 and 2 make 10 between them, so the total must hold game 4's crab pay too.
  EXPECT_GT(total, 10);
}

// checkedAdd takes a 64-bit addend and adds it only where the result fits 32 bits, returning
// whether it added; a refused addition leaves the sum as it was.
TEST(CheckedAdd, SkipsAnAdditionThatWouldLeaveThirtyTwoBits) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t sum;
    std::int64_t addend;
    bool added;
    std::int32_t result;
  };
  // Both ends are tried: kMax + 1 and kMin - 1 are refused, kMin + 1 - 1 is kept, and 2 to the
  // 40th is refused from 0.
  const Case cases[] = {
      {1, 2, true, 3},
      {kMax - 1, 1, true, kMax},
      {kMax, 1, false, kMax},
      {kMin, -1, false, kMin},
      {kMin + 1, -1, true, kMin},
      {0, std::int64_t{1} << 40, false, 0},
      {-5, 10, true, 5},
  };
  for (const Case& c : cases) {
    std::int32_t sum = c.sum;
    EXPECT_EQ(checkedAdd(sum, c.addend), c.added) << c.sum << " + " << c.addend;
    EXPECT_EQ(sum, c.result);
  }
}

}  // namespace
}  // namespace game::rules
