// The reel spin on the real window and the real event pump, under an X
// display: how the wall time of a whole spin compares with the sum of its
// pauses (1.0 is ideal: drawing costs nothing), and what one frame of five
// moving reels costs to draw. Settings, sounds and the display mode are
// stand-ins so nothing outside the window is touched.
//
// Run: DISPLAY=:NN spin_bench
#include "game/rules/spin_frames.hpp"
#include "game/spin_animation.hpp"
#include "platform/qt_platform.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

#include <X11/Xlib.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// The real pump, timing how long its sleeps really take.
class TimedPump final : public platform::EventPump {
 public:
  void sleep(int ms) override {
    QElapsedTimer t;
    t.start();
    pump_.sleep(ms);
    sleptNs += t.nsecsElapsed();
    ++sleeps;
  }
  void processEvents() override { pump_.processEvents(); }
  qint64 sleptNs = 0;
  int sleeps = 0;

 private:
  platform::RealEventPump pump_;
};

struct RealWindow {
  platform::VirtualPlatform standIns;
  platform::QtScreen screen;
  TimedPump pump;
  platform::QtTimerFactory timers;
  platform::Platform desktop = standIns.platform().with({.screen = &screen, .pump = &pump, .timers = &timers});
  std::unique_ptr<ui::quelm> window;

  RealWindow() {
    window = std::make_unique<ui::quelm>(desktop);
    window->Form_Load();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
  }
};

// Left to the end of the process: destroyed after the application object,
// as a function's static would be, its widgets would crash the exit.
RealWindow& realWindow() {
  static auto* w = new RealWindow;
  return *w;
}

const game::rules::ReelTops kTargets{0,
                                     game::rules::targetTop(1),
                                     game::rules::targetTop(8),
                                     game::rules::targetTop(15),
                                     game::rules::targetTop(22),
                                     game::rules::targetTop(11)};

// Waits until the X server has done everything asked of it so far.
void syncWithServer() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) XSync(x11->display(), False);
}

void WholeSpin(benchmark::State& state) {
  RealWindow& w = realWindow();
  const int speed = static_cast<int>(state.range(0));
  w.window->state.record.reelSpeed = static_cast<std::int16_t>(speed);
  w.window->state.outcome.reelTargetTop = kTargets;
  game::SpinAnimation spin(w.window->context());
  const double pauses = game::rules::spinPauseTotal(kTargets, speed);
  double wall = 0;
  w.pump.sleptNs = 0;
  w.pump.sleeps = 0;
  for (auto _ : state) {
    // Apart from the last spin, so no pause of it carries over into this one.
    QThread::msleep(20);
    QElapsedTimer t;
    t.start();
    spin.spinReels();
    syncWithServer();
    const double ms = t.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1000.0);
    wall += ms;
  }
  state.counters["pauses_ms"] = pauses;
  const double runs = static_cast<double>(state.iterations());
  state.counters["wall_over_pauses"] = wall / runs / pauses;
  // Where the rest went: the sleeps themselves, and the work between them per frame.
  state.counters["slept_over_pauses"] = w.pump.sleptNs / 1e6 / runs / pauses;
  state.counters["work_ms_per_frame"] = (wall - w.pump.sleptNs / 1e6) / w.pump.sleeps;
}
BENCHMARK(WholeSpin)->Arg(1)->Arg(10)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(int& n) : n_(n) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n_;
    return false;
  }

 private:
  int& n_;
};

// One frame: five reels moved, then what every pause does before it sleeps.
// With sync, until the X server has drawn it.
void FrameOfFiveReels(benchmark::State& state) {
  RealWindow& w = realWindow();
  const bool sync = state.range(0) != 0;
  auto& reel = w.window->controls.reel;
  std::int32_t pos = game::rules::kSpinStart;
  // Counts that the reels are really painted, and nothing beneath them.
  int reelPaints = 0, backdropPaints = 0;
  PaintCounter reelCounter(reelPaints), backdropCounter(backdropPaints);
  reel[3]->installEventFilter(&reelCounter);
  w.window->controls.surface->installEventFilter(&backdropCounter);
  for (auto _ : state) {
    pos = pos >= -1500 ? game::rules::kSpinStart : pos + 200;
    for (int r = 1; r <= 5; ++r) reel[r]->setTop(pos + (r == 1 ? 600 : 0));
    w.window->controls.showLatest();
    if (sync) syncWithServer();
  }
  reel[3]->removeEventFilter(&reelCounter);
  w.window->controls.surface->removeEventFilter(&backdropCounter);
  state.counters["reel_paints"] = double(reelPaints) / static_cast<double>(state.iterations());
  state.counters["backdrop_paints"] = double(backdropPaints) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameOfFiveReels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "spin_bench: needs an X display (DISPLAY)\n");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
