#include "platform/clock_seeded_random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "gamble/rules/cards.hpp"
#include "game/rules/outcome.hpp"

namespace {

// Chi-square of stops drawn through the generator against a uniform 1..22.
// 21 degrees of freedom: 70 lies far beyond the 1-in-a-million point (about
// 64), so a fair generator never fails while a biased one, even by a tenth
// on one stop at this sample size, does.
constexpr double kCritical = 70.0;
constexpr int kPerStop = 2000;

double chiSquareOfStops(platform::Random& random) {
  std::array<int, game::rules::kStops + 1> counts{};
  const int n = kPerStop * game::rules::kStops;
  for (int i = 0; i < n; ++i) {
    const double u = random.draw();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    ++counts[game::rules::stopFromDraw(u)];
  }
  double chi = 0;
  for (int stop = 1; stop <= game::rules::kStops; ++stop) {
    const double d = counts[stop] - kPerStop;
    chi += d * d / kPerStop;
  }
  return chi;
}

TEST(ClockSeededRandom, StopsAreUniformOnTheRealClock) {
  platform::ClockSeededRandom random;
  EXPECT_LT(chiSquareOfStops(random), kCritical);
}

TEST(ClockSeededRandom, StopsStayUniformWithTheClockFrozen) {
  platform::ClockSeededRandom random([] { return std::int64_t{1'700'000'000'000'000'000}; });
  EXPECT_LT(chiSquareOfStops(random), kCritical);
}

// Gamble cards, four of them: 3 degrees of freedom, whose 1-in-a-million
// point is about 30.7. A tenth too many of one card at this size gives about 130.
double chiSquareOfCards(platform::Random& random) {
  constexpr int kPerCard = 10000;
  std::array<int, gamble::rules::kCards + 1> counts{};
  for (int i = 0; i < kPerCard * gamble::rules::kCards; ++i) ++counts[gamble::rules::cardFromDraw(random.draw())];
  double chi = 0;
  for (int card = 1; card <= gamble::rules::kCards; ++card) {
    const double d = counts[card] - kPerCard;
    chi += d * d / kPerCard;
  }
  return chi;
}

TEST(ClockSeededRandom, CardsAreUniform) {
  platform::ClockSeededRandom frozen([] { return std::int64_t{1'700'000'000'000'000'000}; });
  EXPECT_LT(chiSquareOfCards(frozen), 30.7);
  platform::ClockSeededRandom real;
  EXPECT_LT(chiSquareOfCards(real), 30.7);
}

TEST(ClockSeededRandom, FrozenClockNeverRepeatsADraw) {
  platform::ClockSeededRandom random([] { return std::int64_t{42}; });
  std::set<double> seen;
  for (int i = 0; i < 100000; ++i) seen.insert(random.draw());
  EXPECT_EQ(seen.size(), 100000u);
}

// The five reels of a spin follow one another within one clock reading; they
// must not all stop alike.
TEST(ClockSeededRandom, FiveReelsOfASpinDoNotStopAlike) {
  platform::ClockSeededRandom random([] { return std::int64_t{0}; });
  int alike = 0;
  for (int spin = 0; spin < 1000; ++spin) {
    game::rules::ReelOutcome o;
    std::int16_t trigger = 0;
    game::rules::spinBaseGame(o, trigger, [&] { return random.draw(); });
    bool same = true;
    for (int reel = 2; reel <= game::rules::kReels; ++reel) same = same && o.reelStop[reel] == o.reelStop[1];
    alike += same;
  }
  // Chance alone gives all five alike once in 22^4 spins.
  EXPECT_LE(alike, 1);
}

TEST(ClockSeededRandom, DifferentReadingsStartDifferentSequences) {
  std::int64_t now = 1000;
  platform::ClockSeededRandom a([&] { return now; });
  platform::ClockSeededRandom b([&] { return now + 1; });
  int equal = 0;
  for (int i = 0; i < 100; ++i) equal += a.draw() == b.draw();
  EXPECT_EQ(equal, 0);
}

}  // namespace
