// How much processor time the real game uses while it waits for the player:
// the window shown, the start-up sound over, no timer running. It should be
// none at all. Prints, per thread, CPU milliseconds and wake-ups per second.
//
// Usage: idle_cpu [seconds] [settle seconds]   (runs on the display Qt is
// given; offscreen works). It measures after the settling time, 1.5 s by
// default: the sound player suspends its stream at once when nothing plays
// and closes it after 20 s of rest, so a settling time past that measures
// the game resting for good.
#include "platform/desktop_platform.hpp"
#include "platform/sound_player.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QMap>

#include <cstdio>
#include <cstdlib>

namespace {

struct ThreadTime {
  double cpuMs = 0;
  long wakeUps = 0;
};

// Per thread of this process: time on the processor and times scheduled.
QMap<QString, ThreadTime> threadTimes() {
  QMap<QString, ThreadTime> all;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
    QFile stat(tasks.filePath(id + QStringLiteral("/schedstat")));
    if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    if (fields.size() < 3) continue;
    ThreadTime& t = all[QString::fromUtf8(comm.readAll().trimmed()) + QStringLiteral(" ") + id];
    t.cpuMs = fields[0].toDouble() / 1e6;
    t.wakeUps = fields[2].trimmed().toLong();
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int settleMs = argc > 2 ? std::max(0, static_cast<int>(std::atof(argv[2]) * 1000)) : 1500;

  QTemporaryDir home;
  platform::RecordingDisplayMode display;  // never switch the screen of whoever runs this
  platform::RecordingLinkOpener links;
  platform::RecordingLifetime lifetime;
  const platform::DesktopPlatform desktop({.settingsPath = home.filePath(QStringLiteral("velmora.ini")),
                                           .given = {.display = &display, .links = &links, .lifetime = &lifetime}});

  ui::quelm window(desktop);
  window.Form_Load();
  const bool device = desktop.realSound()->waitForOutput(3000);

  QMap<QString, ThreadTime> start;
  // Let the start-up sound end and everything settle, then measure.
  QTimer::singleShot(settleMs, [&] { start = threadTimes(); });
  QTimer::singleShot(settleMs + seconds * 1000, [&] {
    const auto end = threadTimes();
    double total = 0;
    std::printf("idle for %d s from %.1f s after start-up, sound device %s\n", seconds, settleMs / 1000.0,
                device ? "open" : "none");
    for (auto it = end.begin(); it != end.end(); ++it) {
      const ThreadTime before = start.value(it.key());
      const double ms = it->cpuMs - before.cpuMs;
      total += ms;
      std::printf("  %-24s %8.3f ms CPU per second, %5.1f wake-ups per second\n", qPrintable(it.key()),
                  ms / seconds, double(it->wakeUps - before.wakeUps) / seconds);
    }
    std::printf("  %-24s %8.3f ms CPU per second\n", "all threads", total / seconds);
    app.quit();
  });
  return app.exec();
}
