/*
 * Tests how reel stops resolve into a round's outcome. The outcome covers the per-payline symbol
 * weights summed by lineSum, the scatter count and cells, reel positions, and the feature trigger
 * raised by reel 1's wild and reel 5's orca. Base games run through resolveBaseGame, through
 * spinBaseGame with a draw, or reel by reel after clearRound, which resets the outcome between
 * checks. The Feature fixture first resolves the feature-winning stops. The free games then reuse
 * those held stops while a walking wild moves to a new cell each game and adds a game-specific
 * weight on its paylines.
 */
#include "game/rules/outcome.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace game::rules {
namespace {

using S = Symbol;
// Stops that win the feature with trigger 2, shared by the draw test and the Feature fixture.
constexpr std::array<int, 5> kFeatureStops{20, 3, 3, 3, 9};

// Copies the paylines through one cell into a vector so the tests can search and loop over them.
std::vector<int> linesThrough(int reel, Row row) {
  auto s = paylinesThrough(reel, row);
  return {s.begin(), s.end()};
}

// One expected lineSum: the summed code for a symbol on a payline.
struct SumCheck {
  int payline;
  Symbol symbol;
  double code;
};

// Expected base-game outcome for one set of stops; scatterCell is indexed by reel, and 0 means no
// scatter on that reel.
struct BaseCase {
  const char* name;
  std::array<int, 5> stops;
  int featureTrigger;
  int scatterCount;
  std::array<int, 6> scatterCell;
  std::vector<SumCheck> sums;
  // On these paylines every symbol not named in `sums` holds `others`.
  std::vector<int> fullyChecked;
  double others;
};

TEST(BaseOutcome, WorkedStops) {
  // On row 1's fully checked paylines 1 and 3, every unnamed symbol must be 0. On row 2's payline
  // 1, every unnamed symbol must hold 8.
  const BaseCase cases[] = {
      {"all at stop 1", {1, 1, 1, 1, 1}, 1, 2, {0, 1, 0, 7, 0, 0},
       {{3, S::K, 35}, {3, S::Q, 16}, {1, S::Starfish, 27}, {1, S::Coral, 8},
        {1, S::Seahorse, 6}, {1, S::Crab, 10}},
       {1, 3}, 0},
      {"wild and orca", {20, 3, 3, 3, 9}, 2, 1, {0, 0, 0, 0, 0, 13},
       {{1, S::Fish, 28}, {1, S::K, 18}, {1, S::Q, 15}, {1, S::Starfish, 14}},
       {1}, 8},
      {"a clam on every reel", {1, 9, 1, 5, 7}, 0, 5, {0, 1, 6, 7, 10, 15},
       {{15, S::Seahorse, 36}}, {}, 0},
  };
  for (const BaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReelOutcome o;
    std::int16_t trigger = 0;
    resolveBaseGame(c.stops, o, trigger);
    EXPECT_EQ(trigger, c.featureTrigger);
    EXPECT_EQ(o.scatterCount, c.scatterCount);
    for (int reel = 1; reel <= kReels; ++reel) {
      EXPECT_EQ(o.scatterCell[reel], c.scatterCell[reel]) << "reel " << reel;
      EXPECT_EQ(o.reelStop[reel], c.stops[reel - 1]);
      // Each stop sits 1500 units further up, so the target top is -1500 x stop; stop 20 gives
      // -30000.
      EXPECT_EQ(o.reelTargetTop[reel], -1500 * c.stops[reel - 1]);
      // A base game has no walking wild on any reel.
      EXPECT_EQ(o.featureWildCell[reel], 0);
    }
    for (const SumCheck& s : c.sums) {
      EXPECT_EQ(o.lineSum(s.symbol, s.payline), s.code) << "payline " << s.payline;
    }
    // Every symbol not named in sums must equal others on each fully checked payline, so a stray
    // weight anywhere on those lines fails.
    for (int line : c.fullyChecked) {
      for (int sym = 0; sym < kLineSymbols; ++sym) {
        bool named = false;
        for (const SumCheck& s : c.sums) named |= s.payline == line && static_cast<int>(s.symbol) == sym;
        if (!named) {
          EXPECT_EQ(o.lineSum(static_cast<Symbol>(sym), line), c.others) << "payline " << line << " symbol " << sym;
        }
      }
    }
  }
}

// Reel 1 at stop 21: wild on top, jellyfish in the middle, clam below.
TEST(BaseOutcome, ReelOneWildCountsForEverySymbolOnItsRow) {
  ReelOutcome o;
  std::int16_t trigger = 0;
  // Starts empty so only reel 1's contribution is measured.
  clearRound(o);
  resolveReelAtStop(1, 21, o, trigger);
  EXPECT_EQ(trigger, 1);
  EXPECT_EQ(o.scatterCount, 1);
  EXPECT_EQ(o.scatterCell[1], 3);
  // Lines through the top row get 8 for every symbol from the wild; lines through the middle get 8
  // only for jellyfish; the bottom clam adds to no line.
  const std::vector<int> top{2, 4, 6, 12, 14, 18};
  const std::vector<int> middle{1, 8, 9, 10, 11, 15, 17, 20};
  for (int line = 1; line <= kPaylines; ++line) {
    const bool onTop = std::find(top.begin(), top.end(), line) != top.end();
    const bool onMiddle = std::find(middle.begin(), middle.end(), line) != middle.end();
    for (int sym = 0; sym < kLineSymbols; ++sym) {
      const double expected = onTop ? 8 : (onMiddle && sym == static_cast<int>(S::Jellyfish)) ? 8 : 0;
      EXPECT_EQ(o.lineSum(static_cast<Symbol>(sym), line), expected) << "payline " << line << " symbol " << sym;
    }
  }
}

TEST(BaseOutcome, OrcaCountsAsItsSymbolAndOnlyOnReelFive) {
  ReelOutcome o;
  std::int16_t trigger = 0;
  clearRound(o);
  resolveReelAtStop(5, 1, o, trigger);  // starfish with orca in the middle row
  EXPECT_EQ(trigger, 1);
  // Every line through reel 5's middle row sums 20 for starfish.
  for (int line : linesThrough(5, Row::Middle)) EXPECT_EQ(o.lineSum(S::Starfish, line), 20);
  // Reel 1's wild sets rather than adds: an orca already counted survives only
  // when reel 1 runs first, as it does in the chain.
  trigger = 0;
  clearRound(o);
  resolveReelAtStop(5, 9, o, trigger);
  resolveReelAtStop(1, 20, o, trigger);
  // These two stops give 2 when reel 1 resolves first, as in kFeatureStops, so 1 here pins the
  // order dependence noted above.
  EXPECT_EQ(trigger, 1);
}

TEST(BaseOutcome, LastStopShowsTheLastThreePositions) {
  ReelOutcome o;
  std::int16_t trigger = 0;
  clearRound(o);
  resolveReelAtStop(1, 22, o, trigger);  // jellyfish, clam, J
  EXPECT_EQ(o.scatterCell[1], 2);
  // Stop 22 is the last and still shows three positions, with target top -1500 x 22 = -33000.
  EXPECT_EQ(o.reelTargetTop[1], -33000);
  for (int line : linesThrough(1, Row::Top)) EXPECT_EQ(o.lineSum(S::Jellyfish, line), 8);
  for (int line : linesThrough(1, Row::Bottom)) EXPECT_EQ(o.lineSum(S::J, line), 8);
  // Stops outside 1 to 22 throw rather than wrap.
  EXPECT_THROW(resolveReelAtStop(1, 23, o, trigger), std::out_of_range);
  EXPECT_THROW(resolveReelAtStop(1, 0, o, trigger), std::out_of_range);
}

TEST(Draws, StopIsIntOfTwentyTwoTimesTheDrawPlusOne) {
  // stop = int(22 x u) + 1: 10.5/22 gives 11, and the largest double below 1 gives 22, never 23.
  const std::pair<double, int> cases[] = {
      {0.0, 1}, {0.999 / 22, 1}, {1.001 / 22, 2}, {10.5 / 22, 11}, {21.001 / 22, 22},
      {std::nextafter(1.0, 0.0), 22},
  };
  for (auto [u, stop] : cases) EXPECT_EQ(stopFromDraw(u), stop) << u;
}

TEST(Draws, OneDrawPerReelInBaseGamesAndNoneInFreeGames) {
  ReelOutcome o;
  std::int16_t trigger = 0;
  // Each draw sits mid-range for one stop: 19.5/22 gives 20, 2.5/22 gives 3 and 8.5/22 gives 9,
  // reproducing kFeatureStops.
  std::vector<double> script{19.5 / 22, 2.5 / 22, 2.5 / 22, 2.5 / 22, 8.5 / 22};
  std::size_t calls = 0;
  // script.at throws past the fifth draw, so any extra draw fails the test.
  auto draw = [&] { return script.at(calls++); };
  spinBaseGame(o, trigger, draw);
  EXPECT_EQ(calls, 5u);
  for (int reel = 1; reel <= kReels; ++reel) EXPECT_EQ(o.reelStop[reel], kFeatureStops[reel - 1]);
  EXPECT_EQ(trigger, 2);
  clearRound(o);
  // Given free game 7, the reels reuse the held stops and call draw zero times.
  for (int reel = 1; reel <= kReels; ++reel) resolveReel(reel, 7, o, trigger, draw);
  EXPECT_EQ(calls, 5u);
}

class Feature : public ::testing::Test {
 protected:
  // Every test starts from the feature-winning base game, so o holds the stops the free games
  // reuse.
  void SetUp() override { resolveBaseGame(kFeatureStops, o, trigger); }
  ReelOutcome o;
  std::int16_t trigger = 0;
};

TEST_F(Feature, TriggerRunsThreeFourFiveThenTwo) {
  ASSERT_EQ(trigger, 2);
  // Index 0 only pads to game numbers: games 1 to 3 give 3, 4 and 5, and games 4 to 15 give 2.
  const int expected[kFreeGames + 1] = {0, 3, 4, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  const auto stops = o.reelStop;
  const auto tops = o.reelTargetTop;
  for (int n = 1; n <= kFreeGames; ++n) {
    SCOPED_TRACE(n);
    resolveFreeGame(n, o, trigger);
    EXPECT_EQ(trigger, expected[n]);
    // Free games must leave every stop and reel position as the base game set them.
    EXPECT_EQ(o.reelStop, stops);
    EXPECT_EQ(o.reelTargetTop, tops);
    for (int reel = 1; reel <= kReels; ++reel) {
      // Only the reel holding game n's cell carries the walking wild, recorded as n.
      EXPECT_EQ(o.featureWildCell[reel], reel == reelOfCell(n) ? n : 0);
    }
    // Reel 5's clam counts while the reel is held, not in its own games.
    EXPECT_EQ(o.scatterCount, n >= 13 ? 0 : 1);
  }
}

struct WildCase {
  int freeGame;
  int reel;
  std::vector<int> paylines;
  double weight;
};

// The walking wild's own reel alone: its weight on the paylines through its
// cell, in all ten arrays, and nothing from the strip.
TEST_F(Feature, WalkingWildAddsItsFreeGameWeight) {
  // Weights are as listed for each free game, and a wild on reel 5 also raises the trigger by one.
  const WildCase cases[] = {
      {1, 1, {2, 4, 6, 12, 14, 18}, 108},
      {4, 2, {3, 7, 9, 17, 18}, 107.5},
      {8, 3, {1, 6, 7, 12, 13, 15, 17}, 107.25},
      {11, 4, {1, 4, 5, 10, 11, 12, 13, 14, 16}, 111.75},
      {13, 5, {2, 4, 6, 12, 14, 18}, 122.125},
  };
  for (const WildCase& c : cases) {
    SCOPED_TRACE(c.freeGame);
    std::int16_t before = trigger;
    clearRound(o);
    // Only the wild's reel is resolved after clearRound, so any weight from elsewhere shows as a
    // mismatch.
    resolveFreeReel(c.reel, c.freeGame, o, trigger);
    EXPECT_EQ(trigger, c.reel == 5 ? before + 1 : before);
    EXPECT_EQ(o.scatterCount, 0);
    EXPECT_EQ(o.scatterCell[c.reel], 0);
    EXPECT_EQ(o.featureWildCell[c.reel], c.freeGame);
    for (int line = 1; line <= kPaylines; ++line) {
      const bool through = std::find(c.paylines.begin(), c.paylines.end(), line) != c.paylines.end();
      for (int sym = 0; sym < kLineSymbols; ++sym) {
        EXPECT_EQ(o.lineSum(static_cast<Symbol>(sym), line), through ? c.weight : 0) << line;
      }
    }
  }
}

TEST_F(Feature, HeldReelOneWildCountsAgainFromFreeGameFour) {
  // Game 4 puts the walking wild on reel 2 with weight 107.5, while reel 1's held wild adds 8 on
  // its own lines.
  resolveFreeGame(4, o, trigger);
  // Payline 1: the held wild on reel 1; reel 2 carries the walking wild on
  // another row and shows nothing of its strip.
  EXPECT_EQ(o.lineSum(S::Q, 1), 8);
  EXPECT_EQ(o.lineSum(S::Starfish, 1), 8 + 6);
  // Payline 9 crosses reel 1's middle and the wild on reel 2's bottom.
  EXPECT_EQ(o.lineSum(S::J, 9), 8 + 107.5);
  EXPECT_EQ(o.lineSum(S::Crab, 9), 8 + 107.5 + 6);
  // Payline 3 crosses the walking wild but not reel 1's wild.
  EXPECT_EQ(o.lineSum(S::Jellyfish, 3), 8 + 107.5);
  EXPECT_EQ(o.lineSum(S::J, 3), 107.5 + 20);
}

TEST(FreeOutcome, RejectsGamesOutsideTheFeature) {
  ReelOutcome o;
  std::int16_t trigger = 0;
  o.reelStop = {0, 1, 1, 1, 1, 1};
  // Game 16 lies past the fifteen free games, and game 0 before them.
  EXPECT_THROW(resolveFreeGame(16, o, trigger), std::out_of_range);
  EXPECT_THROW(resolveFreeReel(1, 0, o, trigger), std::out_of_range);
  o.reelStop[2] = 0;  // a held reel that never stopped
  EXPECT_THROW(resolveFreeReel(2, 1, o, trigger), std::out_of_range);
}

}  // namespace
}  // namespace game::rules
