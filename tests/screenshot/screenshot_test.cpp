// Starts the real program on an X display, photographs its window after
// start-up into the artefacts folder, then ends it with a terminate signal
// and checks that the player record was saved on the way out. Then does the
// same on a desktop set to 120 dots per inch, where the program must refuse
// to start and leave the stored record alone.
//
// It runs only on the private X server that the test command starts and
// names in QUELMAR_TEST_DISPLAY, never on a desktop, and puts back what it
// changes there: the root window's resources and the screen's size.
//
// Usage: screenshot_test <quelmar binary> <artefacts folder>
// Exits 77 (skipped) anywhere else.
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
#include <X11/extensions/Xrandr.h>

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

// The root window's X resources, where the desktop's dots per inch are
// read from; put back as they were when this goes.
class DesktopResources {
 public:
  explicit DesktopResources(Display* display)
      : display_(display), atom_(XInternAtom(display, "RESOURCE_MANAGER", False)) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), atom_, 0, 1 << 24, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        type != None) {
      saved_ = Saved{type, format, QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(count * format / 8))};
    }
    if (data) XFree(data);
  }
  ~DesktopResources() {
    if (saved_)
      XChangeProperty(display_, DefaultRootWindow(display_), atom_, saved_->type, saved_->format, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(saved_->bytes.constData()),
                      static_cast<int>(saved_->bytes.size() / (saved_->format / 8)));
    else
      XDeleteProperty(display_, DefaultRootWindow(display_), atom_);
    XSync(display_, False);
  }
  void set(const char* resources) {
    XChangeProperty(display_, DefaultRootWindow(display_), atom_, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources), static_cast<int>(std::strlen(resources)));
    XSync(display_, False);
  }

 private:
  struct Saved {
    Atom type;
    int format;
    QByteArray bytes;
  };
  Display* display_;
  Atom atom_;
  std::optional<Saved> saved_;
};

// The screen's size; put back when this goes if the game left it changed.
class ScreenSize {
 public:
  explicit ScreenSize(Display* display) : display_(display) { size_ = current(&rotation_); }
  ~ScreenSize() {
    if (!size_ || current() == size_) return;
    if (XRRScreenConfiguration* config = XRRGetScreenInfo(display_, DefaultRootWindow(display_))) {
      XRRSetScreenConfig(display_, config, DefaultRootWindow(display_), *size_, rotation_, CurrentTime);
      XRRFreeScreenConfigInfo(config);
    }
    XSync(display_, False);
  }

 private:
  std::optional<SizeID> current(Rotation* rotation = nullptr) const {
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display_, &eventBase, &errorBase)) return std::nullopt;
    XRRScreenConfiguration* config = XRRGetScreenInfo(display_, DefaultRootWindow(display_));
    if (!config) return std::nullopt;
    Rotation r = 0;
    const SizeID id = XRRConfigCurrentConfiguration(config, &r);
    XRRFreeScreenConfigInfo(config);
    if (rotation) *rotation = r;
    return id;
  }
  Display* display_;
  std::optional<SizeID> size_;
  Rotation rotation_ = 0;
};

int playOnce(const QString& binary, const QString& folder, Display* display) {
  const QSize before = QGuiApplication::primaryScreen()->size();
  const ScreenSize screen(display);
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
  const ScreenSize screen(display);
  DesktopResources resources(display);
  resources.set("Xft.dpi:\t120\n");
  Game game(binary, config.path());
  const auto box = game.started() ? waitForWindow(display, game, "               LARGE FONTS BEING USED !!!")
                                  : std::nullopt;
  const bool mainWindow = findWindow(display, DefaultRootWindow(display), "Current Player").has_value();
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
  // The game switches the screen's size and the test sets the desktop's
  // resources: never on a desktop someone works at.
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty() || display != qgetenv("QUELMAR_TEST_DISPLAY")) {
    std::fprintf(stderr,
                 "screenshot_test: skipped: runs only on the private X server that the test command "
                 "(tools/setup.sh test) starts and names in QUELMAR_TEST_DISPLAY\n");
    return 77;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  if (argc < 3) return fail("usage: screenshot_test <quelmar> <artefacts folder>");
  const QString binary = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);

  // Our own connection also keeps the server from resetting between runs.
  Display* x = XOpenDisplay(nullptr);
  if (!x) return fail("cannot open the display");
  int result = playOnce(binary, folder, x);
  if (result == 0) result = refuseLargeFonts(binary, folder, x);
  XCloseDisplay(x);
  return result;
}
