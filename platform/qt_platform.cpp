#include "platform/qt_platform.hpp"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

// ---------------------------------------------------------------- settings

QtSettingsStore::QtSettingsStore(QString iniPath) : path_(std::move(iniPath)) {}

QString QtSettingsStore::defaultPath(const QString& application) {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(dir).filePath(application + QStringLiteral(".ini"));
}

QString QtSettingsStore::readSetting(const QString& section, const QString& key) {
  QSettings store(path_, QSettings::IniFormat);
  const QVariant value = store.value(section + u'/' + key);
  // A value edited by hand with commas in it comes back as a list.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
  return value.toString();
}

bool QtSettingsStore::writeSetting(const QString& section, const QString& key, const QString& text) {
  QSettings store(path_, QSettings::IniFormat);
  if (!store.isWritable()) return false;
  store.setValue(section + u'/' + key, text);
  store.sync();
  return store.status() == QSettings::NoError;
}

// ---------------------------------------------------------------- display

namespace {

bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

struct XConnection {
  Display* display = XOpenDisplay(nullptr);
  ~XConnection() {
    if (display) XCloseDisplay(display);
  }
};

struct ScreenConfig {
  explicit ScreenConfig(Display* d) : display(d) {
    if (!d) return;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(d, &eventBase, &errorBase)) return;
    config = XRRGetScreenInfo(d, DefaultRootWindow(d));
  }
  ~ScreenConfig() {
    if (config) XRRFreeScreenConfigInfo(config);
  }
  Display* display;
  XRRScreenConfiguration* config = nullptr;
};

}  // namespace

void ModeSwitcher::changeDisplayMode(int width, int height) {
  const auto wanted = backend_.find(width, height);
  if (!wanted) return;  // the display does not offer it: leave it as it is
  const auto before = backend_.current();
  if (!before || *before == *wanted) return;
  if (backend_.apply(*wanted) && !original_) original_ = before;
}

void ModeSwitcher::restoreDisplayMode() {
  if (!original_) return;
  const auto now = backend_.current();
  if (!now || !(*now == *original_)) backend_.apply(*original_);
  original_.reset();
}

namespace {

// Runs use(config, sizes, count) on the X server's screen configuration;
// otherwise returns fallback.
template <typename Result, typename Use>
Result withScreenSizes(Result fallback, Use use) {
  if (!onX11()) return fallback;
  XConnection x;
  ScreenConfig sc(x.display);
  if (!sc.config) return fallback;
  int count = 0;
  XRRScreenSize* sizes = XRRConfigSizes(sc.config, &count);
  return use(sc, sizes, count);
}

}  // namespace

std::optional<ModeBackend::Mode> XRandrBackend::current() {
  return withScreenSizes(std::optional<Mode>{}, [](ScreenConfig& sc, XRRScreenSize* sizes, int count) {
    Rotation rotation = 0;
    const SizeID index = XRRConfigCurrentConfiguration(sc.config, &rotation);
    return index < count ? std::optional<Mode>(Mode{sizes[index].width, sizes[index].height, index})
                         : std::nullopt;
  });
}

std::optional<ModeBackend::Mode> XRandrBackend::find(int width, int height) {
  return withScreenSizes(std::optional<Mode>{}, [&](ScreenConfig&, XRRScreenSize* sizes, int count) {
    for (int i = 0; i < count; ++i)
      if (sizes[i].width == width && sizes[i].height == height) return std::optional<Mode>(Mode{width, height, i});
    return std::optional<Mode>{};
  });
}

bool XRandrBackend::apply(const Mode& mode) {
  return withScreenSizes(false, [&](ScreenConfig& sc, XRRScreenSize*, int count) {
    if (mode.id < 0 || mode.id >= count) return false;
    Rotation rotation = 0;
    XRRConfigCurrentConfiguration(sc.config, &rotation);
    return XRRSetScreenConfig(sc.display, sc.config, DefaultRootWindow(sc.display), mode.id, rotation,
                              CurrentTime) == RRSetConfigSuccess;
  });
}

// ---------------------------------------------------------------- screen

int QtScreen::logicalDpiX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  // Qt scales for high resolutions on its own; the desktop's own setting is
  // the scaled figure times the scale.
  return qRound(screen->logicalDotsPerInchX() * screen->devicePixelRatio());
}

void QtScreen::setBusyPointer(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- time

void RealEventPump::sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void RealEventPump::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QtTimer::QtTimer(int intervalMs) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(intervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void QtTimer::setEnabled(bool on) {
  // QTimer::start would restart a running timer; a running one keeps its pace.
  if (on == timer_.isActive()) return;
  if (on)
    timer_.start();
  else
    timer_.stop();
}

bool QtTimer::isEnabled() const { return timer_.isActive(); }
void QtTimer::setInterval(int ms) { timer_.setInterval(ms); }
int QtTimer::interval() const { return timer_.interval(); }

std::unique_ptr<Timer> QtTimerFactory::createTimer(int intervalMs) {
  return std::make_unique<QtTimer>(intervalMs);
}

// ---------------------------------------------------------------- desktop

bool DesktopLinkOpener::openLink(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  // Only web pages: the desktop would run anything else it is handed.
  if (!parsed.isValid() || (parsed.scheme() != QStringLiteral("https") && parsed.scheme() != QStringLiteral("http"))) {
    error_ = EINVAL;
    return false;
  }
  errno = 0;
  const bool handedOver = QDesktopServices::openUrl(parsed);
  error_ = handedOver ? 0 : errno;
  return handedOver;
}

namespace {

// Our texts break lines with carriage returns.
QString displayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace

void MessageBoxDialogs::information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, displayText(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void MessageBoxDialogs::plain(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool MessageBoxDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, displayText(text), QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void ProcessLifetime::endProgram() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(0);
}

}  // namespace platform
