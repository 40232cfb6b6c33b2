// Starts the real program on an X display, photographs its window after
// start-up into the artefacts folder, then ends it with a terminate signal
// and checks that the player record was saved on the way out.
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
#include <X11/Xutil.h>

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "screenshot_test: no X display, skipped\n");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc < 3) return fail("usage: screenshot_test <quelmar> <artefacts folder>");

  const QSize before = QGuiApplication::primaryScreen()->size();
  QTemporaryDir config;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", config.path());
  env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess game;
  game.setProcessEnvironment(env);
  game.setProcessChannelMode(QProcess::ForwardedChannels);
  game.start(QString::fromLocal8Bit(argv[1]), {});
  if (!game.waitForStarted(10000)) return fail("the program did not start");

  Display* display = XOpenDisplay(nullptr);
  if (!display) return fail("cannot open the display");
  std::optional<Found> window;
  for (int tries = 0; tries < 300 && !window; ++tries) {
    QThread::msleep(100);
    if (game.state() != QProcess::Running) return fail("the program ended during start-up");
    window = findWindow(display, DefaultRootWindow(display), "Current Player");
  }
  if (!window) return fail("no main window appeared");
  // Xvfb offers no 800 x 600 mode: the refused switch leaves the screen as it was.
  if (QGuiApplication::primaryScreen()->size() != before) return fail("the screen size changed");
  // Let the first paint settle before the photograph.
  QThread::msleep(1500);

  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, window->geometry.x(), window->geometry.y(),
                                                                    window->geometry.width(), window->geometry.height());
  const QString folder = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(folder);
  const QString file = QDir(folder).filePath("main-window.png");
  if (!shot.save(file)) return fail("cannot save the screenshot");
  std::printf("screenshot_test: saved %s (%dx%d)\n", qPrintable(file), shot.width(), shot.height());

  // A blank or half-drawn window has few colours.
  const QImage image = shot.toImage();
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  if (image.width() < 643 || image.height() < 441) return fail("the window is smaller than its client area");
  if (colours.size() < 200) return fail("the window looks blank");

  game.terminate();
  if (!game.waitForFinished(10000)) return fail("the program did not end on a terminate signal");
  if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0) return fail("the program did not end cleanly");
  XCloseDisplay(display);

  QSettings saved(QDir(config.path()).filePath("velmora.ini"), QSettings::IniFormat);
  saved.beginGroup("player1");
  if (saved.childKeys().size() != 8) return fail("the record was not saved on the way out");
  if (saved.value("reelspeed").toString() != "1") return fail("the saved reel speed is not 1");
  return 0;
}
