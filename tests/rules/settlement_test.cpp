/*
 * Pins the settlement rules at their band edges. It covers the win-tier sound for a win in coins,
 * the payout-cap ratio and when it discards a feature, and the count-up step sizes for base and
 * feature pays. It also checks how a feature's total is credited when it closes, including sums
 * that would overflow.
 */
#include "game/rules/feature.hpp"
#include "game/rules/settlement.hpp"
#include "presentation/rules/count_up.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(WinTierSound, ChosenByTheWinInCoins) {
  // Each pair of cases is the last win of one band and the first of the next, so 10 gives 101 and
  // 11 gives 102. Wins of 0 or less give 0, and anything above 1000 gives 111.
  const std::pair<std::int32_t, int> cases[] = {
      {-5, 0},    {0, 0},     {1, 101},   {10, 101},  {11, 102},  {20, 102},
      {21, 103},  {50, 103},  {51, 104},  {100, 104}, {101, 105}, {200, 105},
      {201, 106}, {300, 106}, {301, 107}, {450, 107}, {451, 108}, {600, 108},
      {601, 109}, {1000, 109}, {1001, 111}, {std::numeric_limits<std::int32_t>::max(), 111},
  };
  for (auto [win, sound] : cases) EXPECT_EQ(game::rules::winTierSound(win), sound) << win;
}

TEST(PayoutCap, RatioAndDiscard) {
  struct Case {
    std::int32_t totalWon;
    int bet;
    std::int32_t totalWagered;
    std::int16_t featureTrigger;
    double ratio;
    bool discard;
  };
  // Only feature trigger 2 with a ratio above 150 is discarded: 180 discards and 150 stands, while
  // triggers 1 and 3 stand even at 180.
  const Case cases[] = {
      {1000, 1, 1000, 2, 180, true},
      {1000, 1, 1200, 2, 150, false},  // exactly at the cap stands
      {1000, 1, 1000, 1, 180, false},  // only a won feature is replayed
      {1000, 1, 1000, 3, 180, false},
      {0, 1, 20, 2, 4000, true},       // a feature in a machine's first game
      {0, 20, 400, 2, 4000, true},
      {100, 1, 0, 2, 0, false},        // no ratio without a wager
      {-2000, 1, 1000, 2, -120, false},
  };
  for (const Case& c : cases) {
    const double ratio = game::rules::payoutCapRatio(c.totalWon, c.bet, c.totalWagered);
    EXPECT_DOUBLE_EQ(ratio, c.ratio) << c.totalWon << "/" << c.totalWagered;
    EXPECT_EQ(game::rules::payoutCapDiscards(c.featureTrigger, ratio), c.discard);
  }
  // Compared exactly rather than within a tolerance, so the boundary case meets 150 itself rather
  // than a hair above it.
  EXPECT_EQ(game::rules::payoutCapRatio(1000, 1, 1200), 150.0);
}

TEST(CountUpStep, BandBoundaries) {
  using presentation::rules::baseCountStep;
  using presentation::rules::featureCountStep;
  struct Case {
    std::int32_t shown;
    int base, feature;
  };
  // Zero and negative shown amounts, down to the smallest int32, step by 0 in both tables. Each
  // further pair marks where one band ends and the next begins.
  const Case cases[] = {
      {std::numeric_limits<std::int32_t>::min(), 0, 0},
      {-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {100, 1, 1}, {101, 1, 10}, {150, 1, 10},
      {151, 1, 20}, {200, 1, 20}, {201, 5, 30}, {250, 5, 30}, {251, 5, 40}, {300, 5, 40},
      {301, 5, 50}, {350, 5, 50}, {351, 5, 60}, {400, 5, 60}, {401, 5, 70}, {600, 5, 70},
      {601, 20, 80}, {1000, 20, 80}, {1001, 30, 90}, {1500, 30, 90}, {1501, 50, 150},
      {2000, 50, 150}, {2001, 100, 300}, {5000, 100, 300}, {5001, 500, 500},
      {std::numeric_limits<std::int32_t>::max(), 500, 500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(baseCountStep(c.shown), c.base) << c.shown;
    EXPECT_EQ(featureCountStep(c.shown), c.feature) << c.shown;
  }
}

// A base pay of 10 with the flasher running shows 1, 4, 7 and ends on 10.
TEST(CountUpStep, TripledBaseStepsReachTheTarget) {
  const std::int32_t target = 10;
  std::int32_t shown = 0;
  std::int32_t step = 1;
  std::vector<std::int32_t> ticks;
  // Traced: shown starts at 1, then a step of baseCountStep(1) × 3 = 3 gives 4 and 7, and the next
  // 3 reaches 10. A step that overshoots would be shown as the target itself.
  while (shown < target) {
    shown += step;
    step = presentation::rules::baseCountStep(shown) * 3;
    ticks.push_back(shown < target ? shown : target);
  }
  EXPECT_EQ(ticks, (std::vector<std::int32_t>{1, 4, 7, 10}));
}

// The winning base game's pay is in totalWon from its settlement: the close
// counts the rest of the total, while the credit receives all of it.
TEST(FeatureClose, CreditsTheTotalOnceAndCountsEachCoinOnce) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::int32_t bank, totalWon, featureTotal, payCounted;
    std::int32_t bankAfter, totalWonAfter;
  };
  // In the first case the bank gains the whole feature total, 980 + 57 = 1037, while totalWon
  // gains only what the close counted beyond the base pay, 1000 + 57 − 5 = 1052. Each overflowing
  // sum is left unchanged without stopping the other.
  const Case cases[] = {
      {"base game paid", 980, 1000, 57, 5, 1037, 1052},
      {"base game paid nothing", 980, 995, 40, 0, 1020, 1035},
      {"nothing won at all", 980, 995, 0, 0, 980, 995},
      {"a debt in the credit", -300, 10, 50, 10, -250, 50},
      {"credit would overflow: skipped alone", kMax - 10, 1000, 57, 5, kMax - 10, 1052},
      {"totalWon would overflow: skipped alone", 980, kMax - 10, 57, 5, 1037, kMax - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::int32_t bank = c.bank, totalWon = c.totalWon;
    game::rules::creditFeatureTotal(bank, totalWon, c.featureTotal, c.payCounted);
    EXPECT_EQ(bank, c.bankAfter);
    EXPECT_EQ(totalWon, c.totalWonAfter);
  }
}

}  // namespace
