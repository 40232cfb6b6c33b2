// Starts the real program on an X display, photographs its window after
// start-up into the artefacts folder, then ends it with a terminate signal
// and checks that the player record was saved on the way out. Then does the
// same on a desktop set to 120 dots per inch, where the program must refuse
// to start and leave the stored record alone.
//
// Usage: screenshot_test <quelmar binary> <artefacts folder>
// Exits 77 (skipped) without an X display.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <set>

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "screenshot_test: %s\n", what);
  return 1;
}

struct Found {
  Window window;
  QRect geometry;
};

std::optional<Found> findWindow(Display* display, Window parent, const QByteArray& titlePrefix) {
  Window root = 0, parentOut = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return std::nullopt;
  std::optional<Found> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XTextProperty name{};
    if (XGetWMName(display, children[i], &name) && name.value) {
      const QByteArray title(reinterpret_cast<const char*>(name.value), static_cast<int>(name.nitems));
      XFree(name.value);
      XWindowAttributes attributes{};
      if (title.startsWith(titlePrefix) && XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable) {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
        found = Found{children[i], QRect(x, y, attributes.width, attributes.height)};
      }
    }
    if (!found) found = findWindow(display, children[i], titlePrefix);
  }
  if (children) XFree(children);
  return found;
}

class Game {
 public:
  Game(const QString& binary, const QString& configHome) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", configHome);
    env.insert("QT_QPA_PLATFORM", "xcb");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(binary, {});
  }
  ~Game() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool started() { return process_.waitForStarted(10000); }
  bool running() const { return process_.state() == QProcess::Running; }
  // Ends it as the desktop would; true when it exits cleanly.
  bool terminate() {
    process_.terminate();
    return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
  }

 private:
  QProcess process_;
};

std::optional<Found> waitForWindow(Display* display, const Game& game, const QByteArray& titlePrefix) {
  for (int tries = 0; tries < 300; ++tries) {
    QThread::msleep(100);
    if (!game.running()) return std::nullopt;
    if (auto found = findWindow(display, DefaultRootWindow(display), titlePrefix)) return found;
  }
  return std::nullopt;
}

QImage photograph(const Found& window, const QString& folder, const QString& name) {
  // Let the first paint settle before the photograph.
  QThread::msleep(1500);
  const QRect g = window.geometry;
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, g.x(), g.y(), g.width(), g.height());
  QDir().mkpath(folder);
  const QString file = QDir(folder).filePath(name);
  if (shot.save(file)) std::printf("screenshot_test: saved %s (%dx%d)\n", qPrintable(file), shot.width(), shot.height());
  return shot.toImage();
}

void setDesktopDpi(Display* display, const char* resources) {
  const Atom manager = XInternAtom(display, "RESOURCE_MANAGER", False);
  if (resources)
    XChangeProperty(display, DefaultRootWindow(display), manager, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources), static_cast<int>(std::strlen(resources)));
  else
    XDeleteProperty(display, DefaultRootWindow(display), manager);
  XSync(display, False);
}

int playOnce(const QString& binary, const QString& folder, Display* display) {
  const QSize before = QGuiApplication::primaryScreen()->size();
  QTemporaryDir config;
  Game game(binary, config.path());
  if (!game.started()) return fail("the program did not start");
  const auto window = waitForWindow(display, game, "Current Player");
  if (!window) return fail("no main window appeared");
  // Xvfb offers no 800 x 600 mode: the refused switch leaves the screen as it was.
  if (QGuiApplication::primaryScreen()->size() != before) return fail("the screen size changed");

  const QImage image = photograph(*window, folder, "main-window.png");
  // A blank or half-drawn window has few colours.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  if (image.width() < 643 || image.height() < 441) return fail("the window is smaller than its client area");
  if (colours.size() < 200) return fail("the window looks blank");

  if (!game.terminate()) return fail("the program did not end cleanly on a terminate signal");
  QSettings saved(QDir(config.path()).filePath("velmora.ini"), QSettings::IniFormat);
  saved.beginGroup("player1");
  if (saved.childKeys().size() != 8) return fail("the record was not saved on the way out");
  if (saved.value("reelspeed").toString() != "1") return fail("the saved reel speed is not 1");
  return 0;
}

int refuseLargeFonts(const QString& binary, const QString& folder, Display* display) {
  QTemporaryDir config;
  const QString ini = QDir(config.path()).filePath("velmora.ini");
  {
    QSettings stored(ini, QSettings::IniFormat);
    stored.setValue("player1/bank", "500");
  }
  setDesktopDpi(display, "Xft.dpi:\t120\n");
  Game game(binary, config.path());
  const bool started = game.started();
  const auto box = started ? waitForWindow(display, game, "               LARGE FONTS BEING USED !!!") : std::nullopt;
  const bool mainWindow = findWindow(display, DefaultRootWindow(display), "Current Player").has_value();
  setDesktopDpi(display, nullptr);
  if (!box) return fail("no large-fonts message at 120 dots per inch");
  photograph(*box, folder, "large-fonts.png");
  if (mainWindow) return fail("the main window showed at 120 dots per inch");
  // Ended while the message is up: nothing may be written.
  game.terminate();
  QSettings stored(ini, QSettings::IniFormat);
  if (stored.allKeys() != QStringList{"player1/bank"} || stored.value("player1/bank").toString() != "500")
    return fail("the refused start touched the stored record");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "screenshot_test: no X display, skipped\n");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc < 3) return fail("usage: screenshot_test <quelmar> <artefacts folder>");
  const QString binary = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);

  // Our own connection also keeps the server from resetting between runs.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return fail("cannot open the display");
  int result = playOnce(binary, folder, display);
  if (result == 0) result = refuseLargeFonts(binary, folder, display);
  XCloseDisplay(display);
  return result;
}
