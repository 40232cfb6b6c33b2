// Our layer over the desktop. Every service the game needs from the machine
// sits behind one of these small interfaces, with a real implementation and
// a virtual-time one for tests.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {

// Text values by section and key under one application, per user.
class SettingsStore {
 public:
  struct Write {
    QString key;
    QString text;
  };

  virtual ~SettingsStore() = default;
  // The key's text; empty when the key or its section does not exist, or
  // when the store could not be read (readError says so).
  virtual QString readSetting(const QString& section, const QString& key) = 0;
  // Why the last read found the store there but unreadable; empty otherwise.
  virtual QString readError() const = 0;
  // Why a change did not reach the store.
  struct WriteFailure {
    int error = 0;   // the system's error number; 0 when the last change was stored
    QString file;    // the settings file
    QString reason;  // the system's reason in words
    bool operator==(const WriteFailure&) const = default;
  };

  // Writes the keys of one section in the given order as one change, creating
  // section and keys as needed. Returns, for each key, whether it was stored.
  virtual std::vector<bool> writeSettings(const QString& section, const std::vector<Write>& writes) = 0;
  // Why the last change failed; error 0 when it was stored.
  virtual WriteFailure writeFailure() const = 0;

  bool writeSetting(const QString& section, const QString& key, const QString& text) {
    return writeSettings(section, {{key, text}}).at(0);
  }
};

// Plays WAVE images held in memory, one at a time, never blocking the caller.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Replaces whatever plays. An empty or unreadable image plays nothing.
  virtual void play(const QByteArray& wave) = 0;
  virtual void playLooping(const QByteArray& wave) = 0;
  virtual void stop() = 0;
};

// Changes the screen's width and height in pixels where the display offers
// the mode; a refused mode leaves the display as it was.
class DisplayMode {
 public:
  virtual ~DisplayMode() = default;
  virtual void changeDisplayMode(int width, int height) = 0;
  // Returns to the mode that was in force before the first change.
  virtual void restoreDisplayMode() = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual int logicalDpiX() = 0;
  virtual void setBusyPointer(bool busy) = 0;
};

// Blocking pauses and "let pending events run".
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Blocks the thread: nothing is handled meanwhile.
  virtual void sleep(int ms) = 0;
  virtual void processEvents() = 0;
};

// An interval timer. Switching on a timer that is already on keeps its
// running interval.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void setEnabled(bool on) = 0;
  virtual bool isEnabled() const = 0;
  virtual void setInterval(int ms) = 0;
  virtual int interval() const = 0;
  void setHandler(std::function<void()> tick) { tick_ = std::move(tick); }

 protected:
  void fire() {
    if (tick_) tick_();
  }

 private:
  std::function<void()> tick_;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::unique_ptr<Timer> createTimer(int intervalMs) = 0;
};

// Uniform draws in [0, 1), each after a fresh reseed from the clock.
class Random {
 public:
  virtual ~Random() = default;
  virtual double draw() = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False when the link could not be handed to the desktop.
  virtual bool openLink(const QString& url) = 0;
  // The system's error number from the last failed hand-over; 0 when the
  // system gave none.
  virtual int lastError() const = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
  virtual void plain(QWidget* parent, const QString& title, const QString& text) = 0;
  // Yes/No with the stop icon and No as the default; true for Yes.
  virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
  // "Try Again" (the default) or "Quit Without Saving", with the warning icon;
  // true for trying again.
  virtual bool askTryAgain(QWidget* parent, const QString& title, const QString& text) = 0;
};

// Ends the program at once: nothing runs after it.
class Lifetime {
 public:
  virtual ~Lifetime() = default;
  virtual void endProgram() = 0;
  // Whether the desktop or a signal has asked the program to end: from then
  // on nothing waits for the player, and no window opens.
  virtual bool endRequested() const = 0;
};

// Some of a platform's parts; a null one is not given.
struct Parts {
  SettingsStore* settings = nullptr;
  SoundPlayer* sound = nullptr;
  DisplayMode* display = nullptr;
  Screen* screen = nullptr;
  EventPump* pump = nullptr;
  TimerFactory* timers = nullptr;
  Random* random = nullptr;
  LinkOpener* links = nullptr;
  Dialogs* dialogs = nullptr;
  Lifetime* lifetime = nullptr;
};

struct Platform {
  SettingsStore& settings;
  SoundPlayer& sound;
  DisplayMode& display;
  Screen& screen;
  EventPump& pump;
  TimerFactory& timers;
  Random& random;
  LinkOpener& links;
  Dialogs& dialogs;
  Lifetime& lifetime;

  // This platform with the given parts in place of its own.
  Platform with(const Parts& given) const {
    return Platform{given.settings ? *given.settings : settings, given.sound ? *given.sound : sound,
                    given.display ? *given.display : display,    given.screen ? *given.screen : screen,
                    given.pump ? *given.pump : pump,             given.timers ? *given.timers : timers,
                    given.random ? *given.random : random,       given.links ? *given.links : links,
                    given.dialogs ? *given.dialogs : dialogs,    given.lifetime ? *given.lifetime : lifetime};
  }
};

}  // namespace platform
