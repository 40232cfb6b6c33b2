// A platform that runs in virtual time, for tests: pauses advance a clock
// instead of blocking, timers fire when a test lets time pass, and every
// draw, sound, dialog and setting is chosen or recorded by the test.
#pragma once

#include "platform/platform.hpp"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <vector>

namespace platform {

class VirtualTime;

class VirtualTimer final : public Timer {
 public:
  VirtualTimer(VirtualTime& time, int intervalMs, std::uint64_t order);
  ~VirtualTimer() override;
  void setEnabled(bool on) override;
  bool isEnabled() const override { return enabled_; }
  void setInterval(int ms) override;
  int interval() const override { return interval_; }

 private:
  friend class VirtualTime;
  VirtualTime& time_;
  int interval_;
  bool enabled_ = false;
  bool running_ = false;  // its handler is on the stack
  std::int64_t due_ = 0;
  // Among timers due at the same time, the one started (or last served)
  // earlier goes first, as in the toolkit's timer list.
  std::uint64_t order_;
};

// The clock, the timers and the event queue.
class VirtualTime final : public EventPump, public TimerFactory {
 public:
  std::int64_t now() const { return now_; }
  // Drops the record of pauses and calls kept so far; long runs need none of it.
  void forgetHistory();

  void sleep(int ms) override;
  // Runs what is due by now: timers and posted events, in order.
  void processEvents() override;
  std::unique_ptr<Timer> createTimer(int intervalMs) override;

  // The event loop: lets ms of time pass, serving everything that falls due.
  void advance(std::int64_t ms);
  // Lets time pass until done() holds (checked between events) or limit ms pass.
  // Returns whether done() held.
  bool runUntil(const std::function<bool()>& done, std::int64_t limitMs);
  // An event (a click, a key) queued to run at the given time or at once.
  void post(std::function<void()> event, std::int64_t delayMs = 0);

  int processEventsCalls() const { return processEventsCalls_; }
  const std::vector<int>& sleeps() const { return sleeps_; }

  // Called as each pause starts and as each "let pending events run" starts,
  // so a test can look at the window at those moments or act there.
  std::function<void(int ms)> onSleep;
  std::function<void()> onProcessEvents;

  // Serves the timers that fell behind (due before now, as after a long
  // handler) latest-due first, against the toolkit's order, so a test can
  // show that the game does not depend on which of them goes first.
  bool overdueLatestFirst = false;

 private:
  friend class VirtualTimer;
  struct Posted {
    std::int64_t due;
    std::uint64_t order;
    std::function<void()> event;
  };
  // Serves the earliest thing due at or before limit; false when nothing is.
  bool serveOne(std::int64_t limit);

  std::int64_t now_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::vector<VirtualTimer*> timers_;
  std::deque<Posted> posted_;
  int processEventsCalls_ = 0;
  std::vector<int> sleeps_;
};

class MemorySettingsStore final : public SettingsStore {
 public:
  QString readSetting(const QString& section, const QString& key) override;
  QString readError() const override { return unreadable; }
  std::vector<bool> writeSettings(const QString& section, const std::vector<Write>& writes) override;
  WriteFailure writeFailure() const override { return failure_; }

  bool contains(const QString& section, const QString& key) const;
  QMap<QString, QString> values;  // "section/key" -> text
  QStringList writes;             // "section/key" in the order written
  int changes = 0;                // calls of writeSettings
  bool failWrites = false;
  QStringList failingKeys;        // "section/key" that refuse to be written
  QString unreadable;             // what readError reports
  // How a refused change is reported: the system's error number and reason.
  int failWith = 28;  // ENOSPC
  QString failReason = QStringLiteral("No space left on device");
  QString file = QStringLiteral("/home/player/.config/velmora.ini");
  // Runs as each change begins, where a real store may wait for its lock.
  std::function<void()> onChange;

 private:
  WriteFailure failure_;
};

class RecordingSoundPlayer final : public SoundPlayer {
 public:
  struct Call {
    enum Kind { Play, Loop, Stop } kind;
    QByteArray wave;
  };
  void play(const QByteArray& wave) override;
  void playLooping(const QByteArray& wave) override;
  void stop() override;

  std::vector<Call> calls;
  // Called as a sound is asked for, before it is recorded; a test may throw
  // from it to play a device that fails.
  std::function<void(const QByteArray& wave)> onPlay;
  // What is audible now: empty when nothing plays.
  QByteArray playing;
  bool looping = false;
};

class RecordingDisplayMode final : public DisplayMode {
 public:
  void changeDisplayMode(int width, int height) override;
  void restoreDisplayMode() override;
  QStringList calls;  // "change 800x600", "restore"
};

class FixedScreen final : public Screen {
 public:
  int logicalDpiX() override { return dpi; }
  void setBusyPointer(bool on) override { busy = on; }
  int dpi = 96;
  bool busy = false;
};

// Draws come from a script first, then from a seeded generator.
class ScriptedRandom final : public Random {
 public:
  double draw() override;
  std::deque<double> script;
  std::mt19937_64 engine{12345};
  int draws = 0;
};

class RecordingLinkOpener final : public LinkOpener {
 public:
  bool openLink(const QString& url) override;
  int lastError() const override { return succeed ? 0 : error; }
  QStringList opened;
  bool succeed = true;
  int error = 0;  // reported after a failed hand-over
};

class RecordingDialogs final : public Dialogs {
 public:
  struct Shown {
    enum Kind { Information, Plain, Question, TryAgain } kind;
    QString title;
    QString text;
  };
  void information(QWidget* parent, const QString& title, const QString& text) override;
  void plain(QWidget* parent, const QString& title, const QString& text) override;
  bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
  bool askTryAgain(QWidget* parent, const QString& title, const QString& text) override;
  std::vector<Shown> shown;
  bool answerYes = true;
  // The answers to "Try Again", in turn; "Quit Without Saving" once they run out.
  std::deque<bool> tryAgain;
  // Runs as each box is shown, before it is answered, so a test can act
  // there as the player or the desktop would: close the program, say.
  std::function<void(const Shown&)> onShown;

 private:
  void show(Shown::Kind kind, const QString& title, const QString& text);
};

class RecordingLifetime final : public Lifetime {
 public:
  void endProgram() override { ++ended; }
  bool endRequested() const override { return requested; }
  int ended = 0;
  bool requested = false;  // a request to end has come
};

// Everything a test needs, bundled.
struct VirtualPlatform {
  VirtualTime time;
  MemorySettingsStore settings;
  RecordingSoundPlayer sound;
  RecordingDisplayMode display;
  FixedScreen screen;
  ScriptedRandom random;
  RecordingLinkOpener links;
  RecordingDialogs dialogs;
  RecordingLifetime lifetime;

  Platform platform() {
    return Platform{settings, sound, display, screen, time, time, random, links, dialogs, lifetime};
  }
};

}  // namespace platform
