/*
 * Times the game's rules with no window. It measures one base game at 1 and at 20 lines, drawn
 * from a cheap generator, and one free game. It also times one clock-seeded draw and the working
 * out of a spin's frames at two speeds.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/rules/evaluation.hpp"
#include "game/rules/outcome.hpp"
#include "game/rules/spin_frames.hpp"
#include "platform/clock_seeded_random.hpp"

namespace {

// A cheap stand-in for the clock-seeded draws, so the game is measured alone.
struct Lcg {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  double operator()() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits of the state, scaled by 2^-53, give a double in [0, 1), which is as many
    // bits as a double's mantissa holds.
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  }
};

void BM_BaseGame(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  game::rules::ReelOutcome o;
  game::rules::Win win;
  Lcg draw;
  for (auto _ : state) {
    std::int16_t trigger = 0;
    game::rules::spinBaseGame(o, trigger, draw);
    game::rules::evaluateBaseGame(o, 1, lines, win.record());
    benchmark::DoNotOptimize(win.spinWin);
    benchmark::DoNotOptimize(trigger);
  }
}
BENCHMARK(BM_BaseGame)->Arg(1)->Arg(20);

void BM_FreeGame(benchmark::State& state) {
  game::rules::ReelOutcome o;
  game::rules::Win win;
  std::int16_t trigger = 0;
  // A fixed base outcome is resolved once, so every timed free game starts from the same outcome
  // rather than a drawn one.
  game::rules::resolveBaseGame({20, 3, 3, 3, 9}, o, trigger);
  int n = 0;
  for (auto _ : state) {
    // n runs 1, 2, … kFreeGames and then wraps: from 0 it becomes 1, and from kFreeGames it
    // becomes kFreeGames % kFreeGames + 1 = 1.
    n = n % game::rules::kFreeGames + 1;
    game::rules::resolveFreeGame(n, o, trigger);
    game::rules::evaluateFreeGame(o, 1, 20, win.record());
    benchmark::DoNotOptimize(win.spinWin);
  }
}
BENCHMARK(BM_FreeGame);

void BM_ClockSeededDraw(benchmark::State& state) {
  platform::ClockSeededRandom random;
  for (auto _ : state) benchmark::DoNotOptimize(random.draw());
}
BENCHMARK(BM_ClockSeededDraw);

// Working out every frame of one spin, without drawing any.
void BM_SpinFrames(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  const game::rules::ReelTops target{0,
                                     game::rules::targetTop(1),
                                     game::rules::targetTop(8),
                                     game::rules::targetTop(15),
                                     game::rules::targetTop(22),
                                     game::rules::targetTop(11)};
  for (auto _ : state) {
    std::int64_t sum = 0;
    game::rules::spinFrames(
        target, speed, [&](const game::rules::SpinFrame& f) { sum += f.top[5] + f.pauseMs; }, [&](int r) { sum += r; });
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SpinFrames)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
