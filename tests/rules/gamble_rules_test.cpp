/*
 * Tests the pure rules of the gamble round. They cover turning a draw in [0,1) into one of four
 * cards, what a colour or suit pick wins and pays, and how the stake opens, grows and is collected
 * without leaving 32 bits. They also cover how the five-button card history strip is laid out and
 * how long the result slide takes. The history tests feed the output of nextCardHistoryPos into
 * historyStep, as a caller would. The long-run test then rebuilds the visible strip from the
 * button places to confirm it holds the last five cards drawn.
 */
#include "gamble/rules/card_history.hpp"
#include "gamble/rules/cards.hpp"
#include "gamble/rules/result_slide.hpp"
#include "gamble/rules/stake.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace {

// Largest int32 value, used to put stakes and totals right at the edge where one more multiply or
// add would overflow.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CardFromDraw, FourEqualQuarters) {
  // The boundary rows check that 0.25, 0.5 and 0.75 already belong to the next card, and that the
  // largest double below 1 still gives card 4, so no draw maps to a fifth card.
  const std::pair<double, int> cases[] = {
      {0.0, 1},  {0.2499999, 1}, {0.25, 2}, {0.4999999, 2}, {0.5, 3},
      {0.7499999, 3}, {0.75, 4}, {std::nextafter(1.0, 0.0), 4},
  };
  for (auto [u, card] : cases) EXPECT_EQ(gamble::rules::cardFromDraw(u), card) << u;
}

TEST(CardPick, WinsFactorAndSound) {
  using gamble::rules::CardPick;
  // winsOn is indexed by card number, so entry 0 is only a pad and stays false in every row.
  struct Case {
    CardPick pick;
    std::array<bool, 5> winsOn;  // [card], cards 1 hearts, 2 clubs, 3 diamonds, 4 spades
    int factor;
    int sound;
  };
  // Colour picks pay twice the stake and suit picks four times; each colour wins on two cards and
  // each suit on one.
  const Case cases[] = {
      {CardPick::red(), {false, true, false, true, false}, 2, 102},
      {CardPick::black(), {false, false, true, false, true}, 2, 104},
      {CardPick::onSuit(1), {false, true, false, false, false}, 4, 104},
      {CardPick::onSuit(2), {false, false, true, false, false}, 4, 102},
      {CardPick::onSuit(3), {false, false, false, true, false}, 4, 104},
      {CardPick::onSuit(4), {false, false, false, false, true}, 4, 102},
  };
  for (const Case& c : cases) {
    // Tags every failure in the loop with the pick's kind and suit, since the inner checks print
    // only the card.
    SCOPED_TRACE(testing::Message() << "kind " << c.pick.kind << " suit " << c.pick.suit);
    // Cards run from 1 to kCards, and winsOn[card] must stay inside its five entries.
    for (int card = 1; card <= gamble::rules::kCards; ++card)
      EXPECT_EQ(gamble::rules::pickWins(c.pick, card), c.winsOn[card]) << card;
    EXPECT_EQ(gamble::rules::pickFactor(c.pick), c.factor);
    EXPECT_EQ(gamble::rules::pickWinSound(c.pick), c.sound);
  }
}

TEST(Stake, OpeningStakesTheFeatureTotalWhenThereIsOne) {
  struct Case {
    std::int32_t spinWin, lastFeatureWin, stake;
  };
  // A positive feature total replaces the spin win as the stake (150 and 2400 give 2400); with
  // both at zero the stake is zero.
  const Case cases[] = {
      {150, 0, 150},
      {0, 2400, 2400},
      {0, 0, 0},  // a feature that won nothing
      {150, 2400, 2400},
  };
  for (const Case& c : cases) EXPECT_EQ(gamble::rules::openingStake(c.spinWin, c.lastFeatureWin), c.stake);
}

TEST(Stake, AMultiplicationThatWouldOverflowIsSkipped) {
  struct Case {
    std::int32_t stake;
    int factor;
    bool done;
    std::int32_t after;
  };
  // kMax/2 doubled is kMax-1 and fits, while kMax/2+1 doubled would pass kMax, so the call returns
  // false and leaves the stake untouched; kMax/4 times 4 is kMax-3 and fits.
  const Case cases[] = {
      {150, 2, true, 300},
      {150, 4, true, 600},
      {0, 4, true, 0},
      {kMax / 2, 2, true, kMax - 1},
      {kMax / 2 + 1, 2, false, kMax / 2 + 1},
      {kMax / 4, 4, true, kMax - 3},
      {kMax / 4 + 1, 4, false, kMax / 4 + 1},
      {kMax, 2, false, kMax},
  };
  for (const Case& c : cases) {
    std::int32_t stake = c.stake;
    EXPECT_EQ(gamble::rules::multiplyStake(stake, c.factor), c.done) << c.stake << " x " << c.factor;
    EXPECT_EQ(stake, c.after) << c.stake << " x " << c.factor;
    // checkedTimes must agree with multiplyStake on which products fit, without touching the
    // stake.
    EXPECT_EQ(gamble::rules::checkedTimes(c.stake, c.factor).has_value(), c.done);
  }
}

// Staking s, winning k colour picks and collecting pays s x 2^k into the
// credit and counts s x (2^k - 1) as newly won.
TEST(Stake, CollectAfterWonColourPicks) {
  const std::int32_t s = 150;
  for (int k = 0; k <= 8; ++k) {
    SCOPED_TRACE(k);
    std::int32_t bank = 1000 - s;  // the stake already left the credit
    std::int32_t totalWon = 5000;
    std::int32_t stake = s;
    // Eight doublings reach 150 x 256 = 38400, far from the limit, so every step must succeed.
    for (int i = 0; i < k; ++i) ASSERT_TRUE(gamble::rules::multiplyStake(stake, 2));
    gamble::rules::collectStake(bank, totalWon, stake, s);
    // For k = 3 the credit becomes 850 + 1200 = 2050 and totalWon 5000 + 1050 = 6050, since the
    // first 150 was the player's own.
    EXPECT_EQ(bank, 1000 - s + s * (1 << k));
    EXPECT_EQ(totalWon, 5000 + s * ((1 << k) - 1));
  }
}

TEST(Stake, ASuitAndAColourWinPayEightTimes) {
  std::int32_t bank = 0, totalWon = 0, stake = 25;
  gamble::rules::multiplyStake(stake, 4);
  gamble::rules::multiplyStake(stake, 2);
  // 25 x 4 x 2 = 200 returns to the credit, and 200 - 25 = 175 counts as newly won.
  gamble::rules::collectStake(bank, totalWon, stake, 25);
  EXPECT_EQ(bank, 200);
  EXPECT_EQ(totalWon, 175);
}

TEST(Stake, EachSumOfCollectIsSkippedOnItsOwnWhenItOverflows) {
  struct Case {
    std::int32_t bank, totalWon, stake, staked;
    std::int32_t bankAfter, totalWonAfter;
  };
  // In row 1 adding 100 would overflow the credit, so it stays while totalWon still gains 100 - 50
  // = 50. Row 2 is the reverse, and row 3 reaches kMax exactly in both sums.
  const Case cases[] = {
      {kMax - 10, 0, 100, 50, kMax - 10, 50},
      {0, kMax - 10, 100, 50, 100, kMax - 10},
      {kMax - 100, kMax - 50, 100, 50, kMax, kMax},
      {-150, 0, 150, 150, 0, 0},  // a credit emptied before the opening
  };
  for (const Case& c : cases) {
    std::int32_t bank = c.bank, totalWon = c.totalWon;
    gamble::rules::collectStake(bank, totalWon, c.stake, c.staked);
    EXPECT_EQ(bank, c.bankAfter) << c.bank;
    EXPECT_EQ(totalWon, c.totalWonAfter) << c.totalWon;
  }
}

TEST(CardHistory, PositionCountsToTenThenSixToTenForEver) {
  // Positions 1 to 5 fill the strip once, then 6 to 10 repeat as the rotation cycle.
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 6, 7, 8, 9, 10, 6, 7, 8, 9, 10, 6};
  std::int16_t pos = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    pos = gamble::rules::nextCardHistoryPos(pos);
    EXPECT_EQ(pos, expected[i]) << "pick " << i + 1;
  }
}

TEST(CardHistory, StepsByPosition) {
  struct Case {
    int p;
    bool rearrange;
    std::array<int, 5> places;
    int newest;
  };
  // Below 6 the newest card takes its own button in place. From 6 on, the buttons shift one place
  // left each step, and elementAt[s] names the button at place s, so position 10 returns to the
  // identity layout.
  const Case cases[] = {
      {1, false, {1, 2, 3, 4, 5}, 1}, {3, false, {1, 2, 3, 4, 5}, 3}, {5, false, {1, 2, 3, 4, 5}, 5},
      {6, true, {2, 3, 4, 5, 1}, 1},  {7, true, {3, 4, 5, 1, 2}, 2},  {8, true, {4, 5, 1, 2, 3}, 3},
      {9, true, {5, 1, 2, 3, 4}, 4},  {10, true, {1, 2, 3, 4, 5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    const gamble::rules::HistoryStep step = gamble::rules::historyStep(c.p);
    EXPECT_EQ(step.rearrange, c.rearrange);
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(step.elementAt[s], c.places[s - 1]) << "place " << s;
    EXPECT_EQ(step.newest, c.newest);
    // The newest card always lands at the right end once the strip is full.
    if (c.rearrange) {
      EXPECT_EQ(step.elementAt[5], step.newest);
    }
  }
}

// Follows the five buttons through a long run: the strip shows the last
// cards drawn, newest at the right, oldest at the left.
TEST(CardHistory, StripShowsTheLastFiveCardsOldestFirst) {
  // Starts as the identity, which is the layout historyStep keeps for positions 1 to 5.
  std::array<int, 6> placeOf{0, 1, 2, 3, 4, 5};  // by button
  std::array<int, 6> cardOn{};                   // by button, 0 = none yet
  std::array<bool, 6> shown{};
  std::deque<int> drawn;
  std::int16_t pos = 0;
  // 37 picks cover the fill-up and several full rotation cycles, ending mid-cycle.
  for (int pick = 1; pick <= 37; ++pick) {
    SCOPED_TRACE(pick);
    // (pick x 7) mod 4 + 1 cycles 4, 3, 2, 1, so neighbouring places always differ and a card in
    // the wrong place shows up.
    const int card = (pick * 7) % 4 + 1;
    drawn.push_back(card);
    // drawn keeps only the last five cards, oldest first, as the expected strip content.
    if (drawn.size() > 5) drawn.pop_front();

    pos = gamble::rules::nextCardHistoryPos(pos);
    const gamble::rules::HistoryStep step = gamble::rules::historyStep(pos);
    // A rearranging step moves every button to a new place; otherwise the newest button is only
    // made visible where it already stands.
    if (step.rearrange)
      for (int s = 1; s <= 5; ++s) placeOf[step.elementAt[s]] = s;
    else
      shown[step.newest] = true;
    cardOn[step.newest] = card;

    // Index 0 is unused, and hidden buttons leave 0, so before the fifth pick the right-hand
    // places stay empty.
    std::vector<int> strip(6, 0);
    for (int e = 1; e <= 5; ++e)
      if (shown[e]) strip[placeOf[e]] = cardOn[e];
    const std::vector<int> expected = [&] {
      std::vector<int> v(6, 0);
      for (std::size_t i = 0; i < drawn.size(); ++i) v[1 + i] = drawn[i];
      return v;
    }();
    EXPECT_EQ(strip, expected);
  }
}

TEST(ResultSlide, RunsFromTopTenToTheBottomInAboutSixTenthsOfASecond) {
  EXPECT_EQ(gamble::rules::slideTop(0), 10);
  // Frame 0 starts at 10 and the last frame ends at 4740, with each frame strictly below the one
  // before.
  EXPECT_EQ(gamble::rules::slideTop(gamble::rules::kSlideFrames - 1), 4740);
  for (int f = 1; f < gamble::rules::kSlideFrames; ++f)
    EXPECT_GT(gamble::rules::slideTop(f), gamble::rules::slideTop(f - 1)) << f;
  // Frame count times frame length must come within 50 ms of 600 ms.
  EXPECT_NEAR(gamble::rules::kSlideFrames * gamble::rules::kSlideFrameMs, 600, 50);
}

}  // namespace
