// How long the main window takes to build (painting every picture) and to
// run its start-up, on the virtual platform.
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BuildMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    platform::VirtualPlatform vp;
    ui::quelm window(vp.platform());
    benchmark::DoNotOptimize(window.controls.surface);
  }
}
BENCHMARK(BuildMainWindow)->Unit(benchmark::kMillisecond);

void StartUp(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    platform::VirtualPlatform vp;
    auto window = std::make_unique<ui::quelm>(vp.platform());
    state.ResumeTiming();
    window->Form_Load();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

}  // namespace

