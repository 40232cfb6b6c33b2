// How long closing takes to save the record into the settings store: into a
// large file (tens of MB of other sections), and past a lock file that a
// crashed program left behind.
#include "game/player_record.hpp"
#include "platform/qt_platform.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString makeStore(const QTemporaryDir& dir, qsizetype size) {
  const QString path = QDir(dir.path()).filePath(QStringLiteral("velmora.ini"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("[player1]\nbank=150\ncurrentplayer=Ann\n");
  QByteArray section;
  for (int i = 0; file.size() < size; ++i) {
    section = "[junk" + QByteArray::number(i) + "]\n";
    for (int k = 0; k < 100; ++k) section += "key" + QByteArray::number(k) + '=' + QByteArray(80, 'x') + '\n';
    file.write(section);
  }
  return path;
}

GameState aRecord() {
  GameState state;
  state.currentMachine = QStringLiteral("1");
  state.bank = 150;
  state.currentPlayer = QStringLiteral("Ann");
  return state;
}

// The save of closing, into a store of range(0) MB.
void SaveIntoLargeStore(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, state.range(0) << 20);
  platform::QtSettingsStore store(path);
  GameState record = aRecord();
  for (auto _ : state) {
    ++record.gamesPlayed;
    if (!savePlayerRecord(record, store)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(SaveIntoLargeStore)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up's read of the record from the same store.
void LoadFromLargeStore(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, state.range(0) << 20);
  for (auto _ : state) {
    platform::QtSettingsStore store(path);
    GameState record;
    loadPlayerRecord(record, store);
    benchmark::DoNotOptimize(record.bank);
  }
}
BENCHMARK(LoadFromLargeStore)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save with an empty lock file beside the store, as a crash leaves it.
void SavePastAnAbandonedLock(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, 1);
  platform::QtSettingsStore store(path);
  const GameState record = aRecord();
  for (auto _ : state) {
    state.PauseTiming();
    QFile(path + QStringLiteral(".lock")).open(QIODevice::WriteOnly);
    state.ResumeTiming();
    if (!savePlayerRecord(record, store)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(SavePastAnAbandonedLock)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
