// One run of the game as a separate program on the test's X display, with a
// settings folder of its own, and the record it leaves there.
#pragma once

#include "tests/e2e/x_screen.hpp"

#include <QMap>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace e2e {

// A fresh home with an empty settings folder; gone when this goes.
class SettingsFolder {
 public:
  SettingsFolder();
  ~SettingsFolder();
  QString home() const;
  QString configHome() const;
  // The settings store of the game run in this folder.
  QString iniPath() const;
  void write(const QByteArray& bytes) const;
  QByteArray read() const;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// The keys of one section as the file holds them, in the file's order.
struct SavedSection {
  QStringList keys;
  QMap<QString, QString> values;
  QString operator[](const QString& key) const { return values.value(key); }
  qint64 number(const QString& key) const { return values.value(key).toLongLong(); }
};
// A section of an INI file as plain text; nullopt when the section is not
// there. Values are taken as written: the tests use plain names.
std::optional<SavedSection> readSection(const QByteArray& ini, const QString& section);

class GameRun {
 public:
  // Starts `binary` with HOME and XDG_CONFIG_HOME in `folder`; `env` adds
  // or, with an empty value, removes variables. A `launcher` runs it, with
  // the binary as its last argument.
  GameRun(const QString& binary, const SettingsFolder& folder, const QMap<QString, QString>& env = {},
          const QStringList& launcher = {});
  ~GameRun();

  qint64 pid() const { return pid_; }
  bool running() const { return process_.state() != QProcess::NotRunning; }
  // The main window, once it is mapped with its player caption.
  std::optional<XWindow> waitForMainWindow(const XScreen& screen, std::chrono::milliseconds limit = std::chrono::seconds(15));
  void terminate() { process_.terminate(); }
  void kill() { process_.kill(); }
  // True when the program ended by itself with exit code 0.
  bool waitForCleanExit(std::chrono::milliseconds limit = std::chrono::seconds(10));
  QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
  int exitCode() const { return process_.exitCode(); }
  // What the program wrote to standard error so far.
  QString errors();

 private:
  QProcess process_;
  qint64 pid_ = 0;
  QByteArray errors_;
};

}  // namespace e2e
