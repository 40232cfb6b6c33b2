// The wall time of a whole free-game feature in virtual time: the bet that
// wins it (spin and settlement included), the fifteen free games with their
// presentation, and the close. Virtual time only counts the pauses, so this
// is the game's own work for about a minute of play.
//
//   WholeFeature          from the bet to the feature's close
//   CloseInMidFeature     ending the program in free game 1's round reset:
//                         the fifteen free games worked out and saved
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// The cap lets the won feature stand: (995 + 5 + 800) / 1200 x 100 = 150.
std::unique_ptr<ui::quelm> windowReadyToWin(platform::VirtualPlatform& vp) {
  vp.settings.values.insert(QStringLiteral("player1/bank"), QStringLiteral("1000"));
  vp.settings.values.insert(QStringLiteral("player1/total"), QStringLiteral("995"));
  vp.settings.values.insert(QStringLiteral("player1/wager"), QStringLiteral("1180"));
  auto window = std::make_unique<ui::quelm>(vp.platform());
  window->Form_Load();
  for (int stop : std::array{20, 3, 3, 3, 9}) vp.random.script.push_back((stop - 0.5) / 22.0);
  return window;
}

void bet(ui::quelm& window) {
  qobject_cast<QAbstractButton*>(window.controls.find(QStringLiteral("play(1)")))->click();
}

void WholeFeature(benchmark::State& state) {
  std::int64_t virtualMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto vp = std::make_unique<platform::VirtualPlatform>();
    auto window = windowReadyToWin(*vp);
    const std::int64_t t0 = vp->time.now();
    state.ResumeTiming();

    bet(*window);
    const bool closed = vp->time.runUntil([&] { return window->state.featureTrigger == 0; }, 600000);

    state.PauseTiming();
    if (!closed) state.SkipWithError("the feature did not close");
    virtualMs = vp->time.now() - t0;
    window.reset();
    vp.reset();
    state.ResumeTiming();
  }
  state.counters["virtual_s"] = static_cast<double>(virtualMs) / 1000.0;
}
BENCHMARK(WholeFeature)->Unit(benchmark::kMillisecond)->Iterations(30);

void CloseInMidFeature(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto vp = std::make_unique<platform::VirtualPlatform>();
    auto window = windowReadyToWin(*vp);
    bet(*window);
    vp->time.runUntil([&] { return window->state.freeGameNumber == 1; }, 600000);
    state.ResumeTiming();

    window->Form_QueryUnload();

    state.PauseTiming();
    if (vp->lifetime.ended != 1) state.SkipWithError("the program did not end");
    window.reset();
    vp.reset();
    state.ResumeTiming();
  }
}
// Each run builds a window untimed, so a fixed count keeps it short.
BENCHMARK(CloseInMidFeature)->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace

