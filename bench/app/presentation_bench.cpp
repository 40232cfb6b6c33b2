// How long one tick of the win presentation takes in the real window on the
// real platform. Run it on an X display (DISPLAY=:N); the label names the
// platform it ran on.
//
//   FlasherTick          one Timer1 tick: moving and colouring the line, the
//                        cells, the repaint that shows it and the pending
//                        events. The tick's own 150 ms pause is left out of
//                        the time; wall_ms is the whole tick with it.
//   CountUpTick/base     one count-up tick of a base pay, tripled
//   CountUpTick/feature  one count-up tick onto the feature total
//   CountUpTickPainted/* the same, then the event loop paints the labels
#include "game/rules/evaluation.hpp"
#include "game/rules/outcome.hpp"
#include "platform/desktop_platform.hpp"
#include "platform/qt_platform.hpp"
#include "presentation/win_count_up.hpp"
#include "presentation/win_line_flasher.hpp"
#include "ui/quelm.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The real pump, with the time spent sleeping kept apart.
class TimedPump final : public platform::EventPump {
 public:
  void sleep(int ms) override {
    const auto t0 = Clock::now();
    real_.sleep(ms);
    slept += Clock::now() - t0;
  }
  void processEvents() override { real_.processEvents(); }
  Clock::duration slept{};

 private:
  platform::RealEventPump real_;
};

// No tick plays a sound; nothing needs an audio device here.
class Silence final : public platform::SoundPlayer {
 public:
  void play(const QByteArray&) override {}
  void playLooping(const QByteArray&) override {}
  void stop() override {}
};

class NoEnd final : public platform::Lifetime {
 public:
  void endProgram() override {}
  bool endRequested() const override { return false; }
};

// The main window on the desktop, shown and drawn once.
struct RealWindow {
  QTemporaryDir dir;
  Silence sound;
  TimedPump pump;
  NoEnd lifetime;
  platform::DesktopPlatform desktop{{.settingsPath = dir.filePath(QStringLiteral("velmora.ini")),
                                     .given = {.sound = &sound, .pump = &pump, .lifetime = &lifetime}}};
  ui::quelm window{desktop};

  RealWindow() {
    window.move(0, 0);
    window.show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
};

// Left to the end of the process: destroyed after the application object,
// as a function's static would be, its widgets would crash the exit.
RealWindow& real() {
  static auto* w = new RealWindow;
  return *w;
}

// Lines 2 and 9 of 10 paid, as a settled game leaves them.
void settleTwoLines(state::GameState& s) {
  s.linesPlayed = 10;
  s.betPerLine = 1;
  s.featureTrigger = 0;
  s.freeGameNumber = 0;
  game::rules::resolveBaseGame({1, 1, 3, 22, 4}, s.outcome, s.featureTrigger);
  game::rules::evaluateBaseGame(s.outcome, 1, 10, {s.spinWin, s.winLine, s.winShape, s.currentLine});
  s.flashPhase = 21;
}

void FlasherTick(benchmark::State& state) {
  RealWindow& r = real();
  state.SetLabel(QGuiApplication::platformName().toStdString());
  settleTwoLines(r.window.state);
  presentation::WinLineFlasher flasher(r.window.context());
  Clock::duration wall{};
  for (auto _ : state) {
    r.pump.slept = {};
    const auto t0 = Clock::now();
    r.window.gate.enter("Timer1_Timer", [&] { flasher.Timer1_Timer(); });
    const auto took = Clock::now() - t0;
    wall += took;
    state.SetIterationTime(seconds(took - r.pump.slept));
  }
  state.counters["wall_ms"] =
      benchmark::Counter(seconds(wall) * 1000.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(FlasherTick)->UseManualTime()->Iterations(54)->Unit(benchmark::kMillisecond);

// A count-up that will not end while measured; arg 0 base, 1 feature.
void startCountUp(RealWindow& r, bool feature) {
  state::GameState& s = r.window.state;
  s.featureTrigger = feature ? 3 : 0;
  s.record.winRoll = 1;
  s.spinWin = 2'000'000'000;
  s.featureTotal = s.spinWin;
  s.winCountShown = 0;
  s.winCountStep = 1;
  // Reads as running, for the tripling, but never ticks here.
  r.window.controls.Timer1->setInterval(3'600'000);
  r.window.controls.Timer1->setEnabled(true);
}

void countUpTicks(benchmark::State& state, bool painted) {
  RealWindow& r = real();
  state.SetLabel(QGuiApplication::platformName().toStdString());
  startCountUp(r, state.range(0) == 1);
  const presentation::WinLineFlasher flasher(r.window.context());
  presentation::WinCountUp countUp(r.window.context(), flasher);
  for (auto _ : state) {
    r.window.gate.enter("Timerwincounter_Timer", [&] { countUp.Timerwincounter_Timer(); });
    if (painted) QCoreApplication::processEvents();
  }
  r.window.controls.Timer1->setEnabled(false);
  r.window.controls.Timer1->setInterval(250);
}

void CountUpTick(benchmark::State& state) { countUpTicks(state, false); }
void CountUpTickPainted(benchmark::State& state) { countUpTicks(state, true); }
BENCHMARK(CountUpTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountUpTickPainted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
