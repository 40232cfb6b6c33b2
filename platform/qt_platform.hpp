// The real platform: Qt, X11 and the clock.
#pragma once

#include "platform/platform.hpp"

#include <QHash>
#include <QTimer>

#include <chrono>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// INI file at the standard per-user place, one application's keys, in the
// form Qt's settings class reads and writes. A change is one atomic rewrite
// under the file's lock, and leaves every line it does not set as it was.
class QtSettingsStore final : public SettingsStore {
 public:
  // lockWaitMs: how long a change waits for another running program that
  // holds the lock, and no more than half a second once endRequested says
  // the program is to end; a lock file nobody holds is taken over at once.
  // A store told of no end waits the whole time.
  static constexpr int kLockWaitMs = 5000;
  explicit QtSettingsStore(QString iniPath, int lockWaitMs = kLockWaitMs, std::function<bool()> endRequested = {});
  // Where the application's store lives for this user.
  static QString defaultPath(const QString& application);

  QString readSetting(const QString& section, const QString& key) override;
  QString readError() const override { return readError_; }
  std::vector<bool> writeSettings(const QString& section, const std::vector<Write>& writes) override;
  WriteFailure writeFailure() const override { return failure_; }

  // What identifies one version of the file on disk.
  struct FileVersion {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified = 0, changed = 0;  // times in nanoseconds
    bool operator==(const FileVersion&) const = default;
  };

 private:
  // The change made, or why not.
  WriteFailure commit(const QString& section, const std::vector<Write>& writes);

  QString path_;
  int lockWaitMs_;
  std::function<bool()> endRequested_;
  QString readError_;
  WriteFailure failure_;
  // Sections already read from this version of the file: a large file is
  // read once for a record, not once per key.
  std::optional<FileVersion> cachedVersion_;
  QHash<QString, QHash<QString, QString>> cachedSections_;
};

// What a display offers: its sizes and the one in force.
class ModeBackend {
 public:
  struct Mode {
    int width = 0;
    int height = 0;
    int id = 0;  // the backend's own handle
    bool operator==(const Mode&) const = default;
  };
  virtual ~ModeBackend() = default;
  virtual std::optional<Mode> current() = 0;
  virtual std::optional<Mode> find(int width, int height) = 0;
  virtual bool apply(const Mode& mode) = 0;
};

// Changes the screen's size where the display offers it, and at the end puts
// back the mode that was in force before the first change.
class ModeSwitcher final : public DisplayMode {
 public:
  explicit ModeSwitcher(ModeBackend& backend) : backend_(backend) {}
  void changeDisplayMode(int width, int height) override;
  void restoreDisplayMode() override;

 private:
  ModeBackend& backend_;
  std::optional<ModeBackend::Mode> original_;
};

// The screen sizes of an X server through XRandR; offers nothing on other
// platforms (Wayland, offscreen) or a server without the extension.
class XRandrBackend final : public ModeBackend {
 public:
  std::optional<Mode> current() override;
  std::optional<Mode> find(int width, int height) override;
  bool apply(const Mode& mode) override;
};

class QtScreen final : public Screen {
 public:
  int logicalDpiX() override;
  void setBusyPointer(bool busy) override;

 private:
  bool busy_ = false;
};

class RealEventPump final : public EventPump {
 public:
  void sleep(int ms) override;
  void processEvents() override;

 private:
  std::optional<std::chrono::steady_clock::time_point> lastEnd_;  // when the last pause ended
  std::chrono::nanoseconds lastOverrun_{0};                       // how late it woke
};

class QtTimer final : public Timer {
 public:
  explicit QtTimer(int intervalMs);
  void setEnabled(bool on) override;
  bool isEnabled() const override;
  void setInterval(int ms) override;
  int interval() const override;

 private:
  QTimer timer_;
};

class QtTimerFactory final : public TimerFactory {
 public:
  std::unique_ptr<Timer> createTimer(int intervalMs) override;
};

class DesktopLinkOpener final : public LinkOpener {
 public:
  bool openLink(const QString& url) override;
  int lastError() const override { return error_; }

 private:
  int error_ = 0;
};

class MessageBoxDialogs final : public Dialogs {
 public:
  void information(QWidget* parent, const QString& title, const QString& text) override;
  void plain(QWidget* parent, const QString& title, const QString& text) override;
  bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
  bool askTryAgain(QWidget* parent, const QString& title, const QString& text) override;
};

class ProcessLifetime final : public Lifetime {
 public:
  [[noreturn]] void endProgram() override;
  bool endRequested() const override;
};

}  // namespace platform
