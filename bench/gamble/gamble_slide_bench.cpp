// How long a won pick takes in the real window: the WIN slide is paced to
// about 0.6 s, and each of its frames also costs a repaint of the window.
// Run it with DISPLAY set for a real X server; without one it paints
// offscreen.
#include "platform/qt_platform.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The virtual platform's recorders, with real sleeps and a real event pump.
struct RealTimeWindow {
  platform::VirtualPlatform vp;
  platform::RealEventPump pump;
  ui::quelm window{vp.platform().with({.pump = &pump})};

  RealTimeWindow() {
    window.Form_Load();
    QCoreApplication::processEvents();
  }

  void openGamble() {
    window.state.spinWin = 100;
    window.state.record.bank = 1100;
    window.controls.doublebutton->setEnabled(true);
    window.controls.doublebutton->press();
  }
};

void RepaintMainWindow(benchmark::State& state) {
  RealTimeWindow w;
  w.openGamble();
  for (auto _ : state) w.window.controls.refresh();
}
BENCHMARK(RepaintMainWindow)->Unit(benchmark::kMillisecond);

void WonPickWithItsSlide(benchmark::State& state) {
  RealTimeWindow w;
  w.openGamble();
  for (auto _ : state) {
    // Red wins on the ace of hearts; past 32 bits the stake just stops growing.
    w.vp.random.script = {0.1};
    w.window.controls.betred->press();
  }
}
BENCHMARK(WonPickWithItsSlide)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
