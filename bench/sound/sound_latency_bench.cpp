// How quickly a sound gets going.
//
//   PlayCall/*        what play() costs the calling (user-interface) thread
//   PlayToFirstPull   from play() to the moment the audio device pulls the
//                     first frames of the new sound (needs an output device;
//                     skipped without one)
//   MixerRender       the audio thread's work for 10 ms of output
#include "platform/sound_player.hpp"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<QByteArray>& bank() {
  static std::vector<QByteArray> sounds = [] {
    std::vector<QByteArray> s;
    for (int id : {101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112, 113, 114, 116, 117}) {
      QFile f(QStringLiteral(":/WAVE/RESOURCE_ID_%1").arg(id));
      if (f.open(QIODevice::ReadOnly)) s.push_back(f.readAll());
    }
    return s;
  }();
  return sounds;
}

void PlayCall_Mixer(benchmark::State& state) {
  platform::SoundMixer mixer;
  std::size_t i = 0;
  for (auto _ : state) mixer.play(bank()[i++ % bank().size()], false);
}
BENCHMARK(PlayCall_Mixer);

// Waits for the sound device; without one the benchmark is skipped.
bool deviceOpens(platform::QtSoundPlayer& player, benchmark::State& state) {
  if (player.waitForOutput(3000)) return true;
  state.SkipWithError("skipped: no audio output device");
  for (auto _ : state) {
  }
  return false;
}

void PlayCall_Player(benchmark::State& state) {
  platform::QtSoundPlayer player;
  state.SetLabel(player.waitForOutput(3000) ? "device open" : "no device");
  std::size_t i = 0;
  for (auto _ : state) player.play(bank()[i++ % bank().size()]);
  player.stop();
}
BENCHMARK(PlayCall_Player);

void PlayToFirstPull(benchmark::State& state) {
  platform::QtSoundPlayer player;
  if (!deviceOpens(player, state)) return;
  const platform::SoundMixer& mixer = player.mixer();
  // The first sound after the device opens waits for the sound server to
  // start the stream; that is reported on its own, not in the timings.
  const Clock::time_point opened = Clock::now();
  player.play(bank().back());
  while (mixer.started() < mixer.requested() && Clock::now() - opened < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  const double firstMs = std::chrono::duration<double, std::milli>(mixer.startedAt() - opened).count();
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    // Calls land anywhere between two pulls, as clicks do.
    std::this_thread::sleep_for(std::chrono::microseconds(997 * (n++ % 23)));
    const QByteArray& sound = bank()[std::size_t(n) % bank().size()];
    const Clock::time_point t0 = Clock::now();
    player.play(sound);
    const std::uint64_t wanted = mixer.requested();
    while (mixer.started() < wanted) std::this_thread::yield();
    const double seconds = std::chrono::duration<double>(mixer.startedAt() - t0).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  player.stop();
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  state.counters["max_ms"] = ms.back();
  state.counters["first_after_open_ms"] = firstMs;
}
BENCHMARK(PlayToFirstPull)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

// After a second and a half of silence the player closes its stream; the
// next sound opens it again first.
void PlayFromRestToFirstPull(benchmark::State& state) {
  platform::QtSoundPlayer player;
  if (!deviceOpens(player, state)) return;
  const platform::SoundMixer& mixer = player.mixer();
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    const Clock::time_point t0 = Clock::now();
    player.play(bank()[12]);
    const std::uint64_t wanted = mixer.requested();
    while (mixer.started() < wanted) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(mixer.startedAt() - t0).count());
  }
  player.stop();
}
BENCHMARK(PlayFromRestToFirstPull)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void MixerRender(benchmark::State& state) {
  platform::SoundMixer mixer;
  mixer.play(bank()[std::size_t(state.range(0))], true);
  std::vector<std::int16_t> out(441 * 2);
  for (auto _ : state) {
    mixer.render(out.data(), 441);
    benchmark::DoNotOptimize(out.data());
  }
}
// The 11025 Hz 8-bit start-up sound and the 44100 Hz stereo reel stop.
BENCHMARK(MixerRender)->Arg(0)->Arg(12);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (bank().size() != 15) {
    std::fprintf(stderr, "the sound bank is not embedded\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
