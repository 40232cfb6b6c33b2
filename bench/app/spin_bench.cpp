// The reel spin of a base game in the real window on the real platform: its
// wall time against the sum of the pauses it asks for. Every frame is drawn
// and shown before its pause, so the difference is what drawing costs. Run
// it on an X display (DISPLAY=:N); the label names the platform it ran on.
//
//   Spin/<reelSpeed>  one whole spin, five reels to random stops
//     wall_ms    the spin's wall time
//     pauses_ms  the sum of the pauses it asked for
//     ratio      wall over pauses (1 would be drawing for free)
//     frame_us   drawing time per frame beyond its pause
#include "game/rules/outcome.hpp"
#include "game/spin_animation.hpp"
#include "platform/clock_seeded_random.hpp"
#include "platform/qt_platform.hpp"
#include "ui/quelm.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// The real pump, counting the pauses asked for.
class CountingPump final : public platform::EventPump {
 public:
  void sleep(int ms) override {
    asked += ms;
    ++frames;
    real_.sleep(ms);
  }
  void processEvents() override { real_.processEvents(); }
  std::int64_t asked = 0;
  std::int64_t frames = 0;

 private:
  platform::RealEventPump real_;
};

// The stop sounds need no audio device here.
class Silence final : public platform::SoundPlayer {
 public:
  void play(const QByteArray&) override {}
  void playLooping(const QByteArray&) override {}
  void stop() override {}
};

class NoEnd final : public platform::Lifetime {
 public:
  void endProgram() override {}
};

struct RealWindow {
  QTemporaryDir dir;
  platform::QtSettingsStore settings{dir.filePath(QStringLiteral("velmora.ini"))};
  Silence sound;
  platform::XRandrBackend modes;
  platform::ModeSwitcher display{modes};
  platform::QtScreen screen;
  CountingPump pump;
  platform::QtTimerFactory timers;
  platform::ClockSeededRandom random;
  platform::DesktopLinkOpener links;
  platform::MessageBoxDialogs dialogs;
  NoEnd lifetime;
  platform::Platform desktop{settings, sound, display, screen, pump, timers, random, links, dialogs, lifetime};
  quelm window{desktop};

  RealWindow() {
    window.move(0, 0);
    window.show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
};

RealWindow& real() {
  static RealWindow w;
  return w;
}

void Spin(benchmark::State& state) {
  RealWindow& r = real();
  state.SetLabel(QGuiApplication::platformName().toStdString());
  GameState& s = r.window.state;
  s.reelSpeed = static_cast<std::int16_t>(state.range(0));
  SpinAnimation spin(r.window.context());
  std::mt19937 pick(7);
  std::uniform_int_distribution<int> stop(1, rules::kStops);
  std::int64_t asked = 0, frames = 0;
  Clock::duration wall{};
  for (auto _ : state) {
    std::int16_t trigger = 0;
    rules::resolveBaseGame({stop(pick), stop(pick), stop(pick), stop(pick), stop(pick)}, s.outcome, trigger);
    r.pump.asked = 0;
    r.pump.frames = 0;
    const auto t0 = Clock::now();
    r.window.gate.enter("spinReels", [&] { spin.spinReels(); });
    const auto took = Clock::now() - t0;
    wall += took;
    asked += r.pump.asked;
    frames += r.pump.frames;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
  }
  const double n = static_cast<double>(state.iterations());
  const double wallMs = std::chrono::duration<double, std::milli>(wall).count();
  state.counters["wall_ms"] = wallMs / n;
  state.counters["pauses_ms"] = static_cast<double>(asked) / n;
  state.counters["ratio"] = wallMs / static_cast<double>(asked);
  state.counters["frame_us"] = (wallMs - static_cast<double>(asked)) * 1000.0 / static_cast<double>(frames);
}
BENCHMARK(Spin)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(10)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
