// How long closing takes to save the record into the settings store: into a
// large file (tens of MB of other sections), past a lock file that a crashed
// program left behind, against a lock path that can never be taken, and
// against a lock another program holds once the program is asked to end; and
// what saves killed in mid-write leave beside the store.
#include "game/player_record.hpp"
#include "platform/qt_platform.hpp"
#include "platform/termination.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <utility>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

state::PlayerRecord aRecord() {
  state::PlayerRecord record;
  record.bank = 150;
  record.currentPlayer = QStringLiteral("Ann");
  return record;
}

// The save of closing, into a store of range(0) MB.
// Saves that can only fail, with their lines on standard error kept out of
// the benchmark's table.
void failingSaves(benchmark::State& state, platform::QtSettingsStore& store, const state::PlayerRecord& record) {
  std::fflush(stderr);
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC), saved = ::dup(2);
  ::dup2(quiet, 2);
  for (auto _ : state)
    if (game::savePlayerRecord(record, 1, store)) state.SkipWithError("the save went through");
  ::dup2(saved, 2);
  ::close(saved);
  ::close(quiet);
}

void SaveIntoLargeStore(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, state.range(0) << 20);
  platform::QtSettingsStore store(path);
  state::PlayerRecord record = aRecord();
  for (auto _ : state) {
    ++record.gamesPlayed;
    if (!game::savePlayerRecord(record, 1, store)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(SaveIntoLargeStore)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up's read of the record from the same store.
void LoadFromLargeStore(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, state.range(0) << 20);
  for (auto _ : state) {
    platform::QtSettingsStore store(path);
    state::PlayerRecord record;
    game::loadPlayerRecord(record, 1, store);
    benchmark::DoNotOptimize(record.bank);
  }
}
BENCHMARK(LoadFromLargeStore)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save with an empty lock file beside the store, as a crash leaves it.
void SavePastAnAbandonedLock(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, 1);
  platform::QtSettingsStore store(path);
  const state::PlayerRecord record = aRecord();
  for (auto _ : state) {
    state.PauseTiming();
    QFile(path + QStringLiteral(".lock")).open(QIODevice::WriteOnly);
    state.ResumeTiming();
    if (!game::savePlayerRecord(record, 1, store)) state.SkipWithError("the save failed");
  }
}
BENCHMARK(SavePastAnAbandonedLock)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save whose lock path is a folder: it can only fail.
void SaveWithALockThatIsAFolder(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, 1);
  QDir().mkdir(path + QStringLiteral(".lock"));
  platform::QtSettingsStore store(path);
  failingSaves(state, store, aRecord());
}
BENCHMARK(SaveWithALockThatIsAFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A terminate's save while another program holds the lock: how long the end
// the desktop asked for waits on it.
void SaveOnATerminatePastAHeldLock(benchmark::State& state) {
  int argc = 1;
  char name[] = "record_store_bench";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);  // the requests are caught through its event loop
  QTemporaryDir dir;
  const QString path = makeStore(dir, 1);
  QLockFile held(path + QStringLiteral(".lock"));
  if (!held.tryLock(0)) state.SkipWithError("the lock could not be held");
  const platform::TerminationRequests requests([] {});
  std::raise(SIGTERM);
  const platform::ProcessLifetime lifetime;
  platform::QtSettingsStore store(path, platform::QtSettingsStore::kLockWaitMs,
                                  [&lifetime] { return lifetime.endRequested(); });
  failingSaves(state, store, aRecord());
}
BENCHMARK(SaveOnATerminatePastAHeldLock)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Every file beside the store but the store and its lock: count and bytes.
std::pair<int, qint64> leftovers(const QString& folder) {
  std::pair<int, qint64> found{0, 0};
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
    if (f.fileName() == QStringLiteral("velmora.ini") || f.fileName() == QStringLiteral("velmora.ini.lock")) continue;
    ++found.first;
    found.second += f.size();
  }
  return found;
}

// range(0) saves into a 50 MB store, each killed at a random moment of its
// write; then one ordinary save. Counts the files left beside the store.
void KilledSaves(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = makeStore(dir, 50 << 20);
  state::PlayerRecord record = aRecord();
  std::int64_t saveNs = 0;
  {
    platform::QtSettingsStore store(path);
    const auto begin = std::chrono::steady_clock::now();
    game::savePlayerRecord(record, 1, store);
    saveNs = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin).count();
  }
  std::mt19937 random(7);
  std::pair<int, qint64> afterKills, afterSave;
  for (auto _ : state) {
    for (int n = 0; n < state.range(0); ++n) {
      const pid_t child = ::fork();
      if (child == 0) {
        platform::QtSettingsStore store(path);
        ++record.gamesPlayed;
        game::savePlayerRecord(record, 1, store);
        std::_Exit(0);
      }
      std::this_thread::sleep_for(std::chrono::nanoseconds(
          std::uniform_int_distribution<std::int64_t>(0, saveNs + saveNs / 5)(random)));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    afterKills = leftovers(dir.path());
    platform::QtSettingsStore store(path);
    if (!game::savePlayerRecord(record, 1, store)) state.SkipWithError("the save failed");
    afterSave = leftovers(dir.path());
  }
  state.counters["save_ms"] = static_cast<double>(saveNs) / 1e6;
  state.counters["files_after_kills"] = afterKills.first;
  state.counters["files_after_next_save"] = afterSave.first;
  state.counters["MB_after_next_save"] = static_cast<double>(afterSave.second) / (1 << 20);
}
BENCHMARK(KilledSaves)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
