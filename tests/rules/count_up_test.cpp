/*
 * Checks the count-up of a win: the base game's ticks, whose step depends on the win roll and on
 * flashing, and the feature's ticks, whose running total is shown beside them. Each tick function
 * is given the amount counted so far and the step, and returns what to show, the next step and
 * whether the count has ended; the tests feed each tick's results into the next, as the display
 * does.
 */
#include "presentation/rules/count_up.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace presentation::rules {

void PrintTo(const CountTick& t, std::ostream* os) {
  *os << "{shown " << t.shown << ", step " << t.step << (t.ended ? ", ended}" : "}");
}

namespace {

// The top of 32 bits, for the cases where an addition would leave them.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The amounts a whole count-up shows, from the step settlement leaves (1).
std::vector<std::int32_t> baseRun(std::int32_t spinWin, bool winRollOn, bool flashing) {
  std::vector<std::int32_t> shown;
  std::int32_t counted = 0;
  std::int16_t step = 1;
  // The guard ends a count that never stops, so the test fails instead of hanging.
  for (int guard = 0; guard < 10000; ++guard) {
    const CountTick t = baseCountTick(counted, step, spinWin, winRollOn, flashing);
    if (t.ended) {
      EXPECT_GE(t.shown, spinWin);
      EXPECT_LT(counted, spinWin) << "the tick before the end is below the pay";
      // The ending tick may show more than the pay; the run records the pay itself, so every list
      // ends at spinWin.
      shown.push_back(spinWin);
      return shown;
    }
    // Every tick that does not end must show more than the one before.
    EXPECT_GT(t.shown, counted);
    shown.push_back(counted = t.shown);
    step = t.step;
  }
  ADD_FAILURE() << "count-up of " << spinWin << " never ended";
  return shown;
}

TEST(CountUp, BaseRuns) {
  struct Case {
    std::int32_t spinWin;
    bool winRollOn;
    bool flashing;
    std::vector<std::int32_t> shown;
  };
  // Without the win roll the pay shows at once; with flashing each step after the first adds three
  // times the step: 1, 4, 7, 10.
  const Case cases[] = {
      {10, true, true, {1, 4, 7, 10}},
      {10, true, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {1, true, true, {1}},
      {250, false, true, {250}},
      {5000, false, false, {5000}},
  };
  for (const Case& c : cases) EXPECT_EQ(baseRun(c.spinWin, c.winRollOn, c.flashing), c.shown) << c.spinWin;

  // 1, 4, ... 199, then 202 with the tripled 1; from 201 on the step is 5, tripled 15.
  const auto run = baseRun(230, true, true);
  // 1 to 199 by threes is 67 amounts; 202, 217 and 230 make 70.
  ASSERT_EQ(run.size(), 70u);
  EXPECT_EQ(std::vector<std::int32_t>(run.end() - 4, run.end()), (std::vector<std::int32_t>{199, 202, 217, 230}));
}

TEST(CountUp, FeatureRunCountsOntoTheTotal) {
  std::vector<std::int32_t> labels;
  std::int32_t counted = 0;
  std::int16_t step = 1;
  for (;;) {
    const CountTick t = featureCountTick(counted, step, 12);
    counted = t.shown;
    step = t.step;
    if (t.ended) break;
    // The total is 52 less the feature's 12 plus what is counted: 40 + 1 gives 41; the tick that
    // reaches 12 ends and gets no label.
    labels.push_back(*featureRunningTotal(52, 12, counted));
  }
  EXPECT_EQ(labels, (std::vector<std::int32_t>{41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51}));
  EXPECT_EQ(counted, 12);
}

// The feature tick takes no flashing flag; its step is 1 up to 100 and 10 once past it: 100 + 1 is
// 101, then 101 + 10 is 111.
TEST(CountUp, FeatureStepIgnoresFlashingAndGrowsPastOneHundred) {
  EXPECT_EQ(featureCountTick(99, 1, 500), (CountTick{100, 1, false}));
  EXPECT_EQ(featureCountTick(100, 1, 500), (CountTick{101, 10, false}));
  EXPECT_EQ(featureCountTick(101, 10, 500), (CountTick{111, 10, false}));
  // A free game that paid nothing ends at once.
  EXPECT_EQ(featureCountTick(0, 0, 0), (CountTick{0, 0, true}));
}

// A tick whose addition would pass kMax keeps both count and step. A running total of kMax - 0 + 1
// has no value, while kMax - 1 + 1 is kMax.
TEST(CountUp, AnOverflowingAdditionLeavesTheCountStanding) {
  EXPECT_EQ(baseCountTick(kMax - 100, 500, kMax, true, false), (CountTick{kMax - 100, 500, false}));
  EXPECT_EQ(featureCountTick(kMax - 100, 500, kMax), (CountTick{kMax - 100, 500, false}));
  EXPECT_EQ(featureRunningTotal(kMax, 0, 1), std::nullopt);
  EXPECT_EQ(featureRunningTotal(kMax, 1, 1), kMax);
}

}  // namespace
}  // namespace presentation::rules
