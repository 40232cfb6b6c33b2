/*
 * SettingsFolder gives each run its own temporary directory with home and config subfolders.
 * GameRun starts the program with HOME and XDG_CONFIG_HOME pointing there, so tests write a record
 * to iniPath before a run and read it back afterwards. readSection parses that INI text on its own
 * terms, apart from the game. GameRun's destructor kills a process that is still running, so a
 * failed test leaves no program behind.
 */
#include "tests/e2e/game_run.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace e2e {

SettingsFolder::SettingsFolder() : dir_(std::make_unique<QTemporaryDir>()) {
  QDir(dir_->path()).mkpath(QStringLiteral("home"));
  QDir(dir_->path()).mkpath(QStringLiteral("config"));
}

SettingsFolder::~SettingsFolder() {
  // A test may have taken the write bit away.
  QFile::setPermissions(configHome(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString SettingsFolder::home() const { return QDir(dir_->path()).filePath(QStringLiteral("home")); }
QString SettingsFolder::configHome() const { return QDir(dir_->path()).filePath(QStringLiteral("config")); }
QString SettingsFolder::iniPath() const { return QDir(configHome()).filePath(QStringLiteral("velmora.ini")); }

void SettingsFolder::write(const QByteArray& bytes) const {
  QFile file(iniPath());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

QByteArray SettingsFolder::read() const {
  QFile file(iniPath());
  // A missing or unreadable file reads as empty, which readSection turns into nullopt.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<SavedSection> readSection(const QByteArray& ini, const QString& section) {
  std::optional<SavedSection> found;
  bool inside = false;
  for (const QByteArray& raw : ini.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      inside = line.mid(1, line.size() - 2) == section;
      // A repeated header of the same section adds to the record found first rather than replacing
      // it.
      if (inside && !found) found = SavedSection{};
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    // found is always set once inside is true. Blank lines and lines without '=' are skipped.
    if (!inside || eq < 0) continue;
    const QString key = line.left(eq).trimmed();
    found->keys.append(key);
    // Given "a = 1", the key is "a" and the value is "1". A duplicated key appears twice in keys,
    // while values keeps the last one.
    found->values.insert(key, line.mid(eq + 1).trimmed());
  }
  return found;
}

GameRun::GameRun(const QString& binary, const SettingsFolder& folder, const QMap<QString, QString>& env,
                 const QStringList& launcher) {
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("HOME"), folder.home());
  e.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.configHome());
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  for (auto it = env.begin(); it != env.end(); ++it) {
    if (it.value().isEmpty())
      e.remove(it.key());
    else
      e.insert(it.key(), it.value());
  }
  process_.setProcessEnvironment(e);
  process_.setProcessChannelMode(QProcess::SeparateChannels);
  // Standard output is discarded, while standard error keeps its own pipe for errors().
  process_.setStandardOutputFile(QProcess::nullDevice());
  if (launcher.isEmpty())
    process_.start(binary, {});
  else
    process_.start(launcher.first(), launcher.mid(1) + QStringList{binary});
  if (process_.waitForStarted(10000)) pid_ = process_.processId();
}

GameRun::~GameRun() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    // The wait lets the killed process be reaped before the QProcess goes.
    process_.waitForFinished(5000);
  }
}

std::optional<XWindow> GameRun::waitForMainWindow(const XScreen& screen, std::chrono::milliseconds limit) {
  std::optional<XWindow> window;
  waitFor(
      [&] {
        window = screen.find(pid_, [](const QString& t) { return t.startsWith(QStringLiteral("Current Player")); });
        // The wait stops early if the program exits, and then returns nullopt.
        return window.has_value() || !running();
      },
      limit);
  return window;
}

bool GameRun::waitForCleanExit(std::chrono::milliseconds limit) {
  if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(static_cast<int>(limit.count())))
    return false;
  // A process ended by a signal is a CrashExit, and a non-zero exit code also counts as unclean.
  return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString GameRun::errors() {
  // readAllStandardError drains the pipe, so the text is gathered here and each call returns
  // everything written so far.
  errors_ += process_.readAllStandardError();
  return QString::fromLocal8Bit(errors_);
}

}  // namespace e2e
