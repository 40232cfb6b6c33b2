// The gamble's card draw through the real clock-seeded generator: first the
// chi-square of 400,000 cards over the four aces, then the time of one draw.
// Exits non-zero when the cards fail the 99 % test.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

#include "gamble/rules/cards.hpp"
#include "platform/clock_seeded_random.hpp"

namespace {

constexpr int kDraws = 400'000;
// Chi-square with 3 degrees of freedom exceeded by chance 1 time in 100.
constexpr double kCritical99 = 11.345;

void BM_CardDraw(benchmark::State& state) {
  platform::ClockSeededRandom random;
  for (auto _ : state) benchmark::DoNotOptimize(gamble::rules::cardFromDraw(random.draw()));
}
BENCHMARK(BM_CardDraw);

}  // namespace

int main(int argc, char** argv) {
  platform::ClockSeededRandom random;
  std::array<long, gamble::rules::kCards + 1> counts{};
  for (int i = 0; i < kDraws; ++i) ++counts[gamble::rules::cardFromDraw(random.draw())];
  const double expected = static_cast<double>(kDraws) / gamble::rules::kCards;
  double chi = 0;
  for (int card = 1; card <= gamble::rules::kCards; ++card) {
    const double d = counts[card] - expected;
    chi += d * d / expected;
  }
  std::printf("cards over %d draws: %ld %ld %ld %ld\n", kDraws, counts[1], counts[2], counts[3], counts[4]);
  const bool fair = chi < kCritical99;
  std::printf("chi-square %.3f (3 degrees of freedom, 99 %% point %.3f): %s\n", chi, kCritical99,
              fair ? "pass" : "FAIL");

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return fair ? 0 : 1;
}
