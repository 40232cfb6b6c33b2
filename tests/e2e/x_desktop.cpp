/*
 * Starts a private Xvfb server and, if wanted, an openbox window manager on it, each as a child
 * process that is stopped when its object goes, and answers questions about that display's windows
 * through a separate Xlib connection held by XDesktop. PrivateDisplay gives the display name that
 * WindowManager and XDesktop are then given. XDesktop finds a program's window by its process id
 * and title even when a window manager has put it in a frame, then reports its frame's rectangle,
 * the stacking order, the focus and the transient owner, and asks for closes with client messages.
 * The waits go through waitFor, which polls with a limit.
 */
#include "tests/e2e/x_desktop.hpp"

#include "tests/e2e/x_screen.hpp"

#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

namespace {

// A 32-bit client message about `about`, sent to `to` and flushed.
bool sendClientMessage(Display* d, Window to, Window about, const char* type, std::initializer_list<long> data,
                       long mask) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = about;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  int i = 0;
  for (long value : data) e.xclient.data.l[i++] = value;
  // XSendEvent's status only tells whether the event could be sent, not whether anyone acted on
  // it.
  const bool sent = XSendEvent(d, to, False, mask, &e) != 0;
  // XSync makes the server take the event before this returns, so a check made afterwards sees its
  // effect sooner.
  XSync(d, False);
  return sent;
}

QString titleOf(Display* d, Window w) {
  // Only _NET_WM_NAME is read here; a window that sets only WM_NAME gives an empty title.
  return QString::fromUtf8(windowProperty(d, w, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False)));
}

qint64 pidOf(Display* d, Window w) {
  const QByteArray pid = windowProperty(d, w, "_NET_WM_PID", XA_CARDINAL);
  if (pid.size() < static_cast<qsizetype>(sizeof(long))) return 0;
  // windowProperty hands 32-bit items over as longs, so a CARDINAL of one item fills at least
  // sizeof(long) bytes; anything shorter counts as no pid, which gives 0.
  return *reinterpret_cast<const long*>(pid.constData());
}

std::vector<Window> childrenOf(Display* d, Window w) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> list;
  // The list is copied before the Xlib array is freed; a failed query gives an empty list.
  if (XQueryTree(d, w, &root, &parent, &children, &count)) list.assign(children, children + count);
  if (children) XFree(children);
  return list;
}

QRect onScreen(Display* d, Window w) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  // The window's origin is translated to root coordinates, and the size comes from the attributes,
  // so the rectangle is the inside of the window without its border.
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return QRect(x, y, a.width, a.height);
}

bool viewable(Display* d, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

}  // namespace

// ---------------------------------------------------------------- servers

PrivateDisplay::PrivateDisplay(const QStringList& options) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  // Without Xvfb the server is never started and name_ stays empty, which callers see as no
  // display.
  if (xvfb.isEmpty()) return;
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  server_.setStandardErrorFile(QProcess::nullDevice());
  // With -displayfd 1 the server picks a free display number itself and writes it, followed by a
  // newline, to its standard output, which is read below.
  server_.start(xvfb, QStringList{"-displayfd", "1", "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten", "tcp"} +
                          options);
  if (!server_.waitForStarted(5000)) return;
  QByteArray number;
  waitFor(
      [&] {
        server_.waitForReadyRead(50);
        number += server_.readAllStandardOutput();
        // Stops at the newline that ends the number, or when the server has quit without writing
        // one.
        return number.endsWith('\n') || server_.state() == QProcess::NotRunning;
      },
      10s);
  // For example, output "99\n" gives the name ":99". If no full line came within ten seconds, the
  // name stays empty.
  if (number.endsWith('\n')) name_ = ":" + number.trimmed();
}

PrivateDisplay::~PrivateDisplay() {
  if (server_.state() == QProcess::NotRunning) return;
  server_.terminate();
  // The server gets five seconds to end after the terminate request before it is killed.
  if (!server_.waitForFinished(5000)) server_.kill();
}

WindowManager::WindowManager(const QByteArray& display) {
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (openbox.isEmpty()) return;
  // Its settings from the system, never from the home of whoever runs the tests.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
  // HOME is the temporary directory, so openbox reads no settings from the user who runs the
  // tests.
  env.insert(QStringLiteral("HOME"), home_.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home_.path()).filePath(QStringLiteral("config")));
  wm_.setProcessEnvironment(env);
  wm_.setProcessChannelMode(QProcess::SeparateChannels);
  wm_.setStandardOutputFile(QProcess::nullDevice());
  wm_.setStandardErrorFile(QProcess::nullDevice());
  wm_.start(openbox, {"--sm-disable"});
  if (!wm_.waitForStarted(5000)) return;
  // A connection of its own, used only to watch the root window and closed once the wait ends.
  Display* d = XOpenDisplay(display.constData());
  if (!d) return;
  // It has taken over once it names itself on the root window.
  running_ = waitFor(
      [&] {
        return wm_.state() == QProcess::Running &&
               !windowProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty();
      },
      10s);
  // If the display could not be opened, the return above leaves running_ false even though openbox
  // may be running.
  XCloseDisplay(d);
}

WindowManager::~WindowManager() {
  if (wm_.state() == QProcess::NotRunning) return;
  wm_.terminate();
  if (!wm_.waitForFinished(5000)) wm_.kill();
}

// ---------------------------------------------------------------- windows

XDesktop::XDesktop(const QByteArray& display) : display_(XOpenDisplay(display.constData())) {}

XDesktop::~XDesktop() {
  if (display_) XCloseDisplay(display_);
}

std::optional<XDesktop::Client> XDesktop::find(qint64 pid, const QString& titlePrefix) const {
  if (!display_) return std::nullopt;
  std::optional<Client> found;
  // A window manager puts each window in a frame, a level or two down.
  std::function<void(Window, int)> look = [&](Window w, int depth) {
    for (Window child : childrenOf(display_, w)) {
      // Once a window is found the rest of the tree is skipped, and windows that are not viewable
      // are neither checked nor searched below.
      if (found || !viewable(display_, child)) continue;
      if (pidOf(display_, child) == pid) {
        const QString title = titleOf(display_, child);
        // A window of the right pid but the wrong title is not searched further down.
        if (title.startsWith(titlePrefix)) found = Client{child, onScreen(display_, child), title};
      } else if (depth < 3) {
        look(child, depth + 1);
      }
    }
  };
  look(DefaultRootWindow(display_), 0);
  return found;
}

std::optional<XDesktop::Client> XDesktop::waitForPlaced(qint64 pid, const QString& titlePrefix,
                                                        std::chrono::milliseconds limit) const {
  std::optional<Client> found;
  QRect last;
  int still = 0;
  waitFor(
      [&] {
        found = find(pid, titlePrefix);
        const QRect now = found ? outer(found->id) : QRect();
        // The count rises only while the window is found and its outer rectangle is the same as at
        // the last poll; any move, resize or miss resets it to 0.
        still = found && now == last ? still + 1 : 0;
        last = now;
        return still >= 10;
      },
      limit);
  // For example, a window that stops moving at poll 2 reaches a count of 10 at poll 11, after
  // about 200 ms of 20 ms pauses; if the limit runs out first, nothing is returned even though the
  // window may be there.
  return still >= 10 ? found : std::nullopt;
}

unsigned long XDesktop::transientFor(unsigned long window) const {
  Window owner = 0;
  // A missing hint, or no connection, gives 0, which is never a window id.
  if (!display_ || !XGetTransientForHint(display_, window, &owner)) return 0;
  return owner;
}

unsigned long XDesktop::focus() const {
  if (!display_) return 0;
  Window focused = 0;
  int revert = 0;
  XGetInputFocus(display_, &focused, &revert);
  return focused;
}

unsigned long XDesktop::activeWindow() const {
  if (!display_) return 0;
  const QByteArray active = windowProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (active.size() < static_cast<qsizetype>(sizeof(long))) return 0;
  // The property is read as a long, as windowProperty hands it over, and then returned as a window
  // id.
  return static_cast<unsigned long>(*reinterpret_cast<const long*>(active.constData()));
}

bool XDesktop::askToClose(unsigned long window) const {
  if (!display_) return false;
  // The data holds the WM_DELETE_WINDOW atom and then the timestamp. With no event mask the event
  // goes to the client that made the window.
  return sendClientMessage(display_, window, window, "WM_PROTOCOLS",
                           {static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False)), CurrentTime},
                           NoEventMask);
}

// The message goes to the root with the substructure masks, so the window manager, which selects
// them there, receives it. The data holds the timestamp and then the source.
bool XDesktop::askManagerToClose(unsigned long window) const {
  if (!display_) return false;
  // From a pager (source 2), which a window manager always obeys.
  return sendClientMessage(display_, DefaultRootWindow(display_), window, "_NET_CLOSE_WINDOW", {CurrentTime, 2},
                           SubstructureRedirectMask | SubstructureNotifyMask);
}

unsigned long XDesktop::topLevel(unsigned long window) const {
  Window w = window;
  while (true) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // A failed query, for example on a window that no longer exists, gives 0.
    if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    // The climb stops at the window whose parent is the root, which is the frame under a window
    // manager or the window itself without one.
    if (parent == root || parent == 0) return w;
    w = parent;
  }
}

QRect XDesktop::outer(unsigned long window) const {
  // With no connection, or a window whose tree could not be read, the result is an empty
  // rectangle.
  const Window top = display_ ? topLevel(window) : 0;
  return top ? onScreen(display_, top) : QRect();
}

bool XDesktop::above(unsigned long a, unsigned long b) const {
  if (!display_) return false;
  const Window topA = topLevel(a), topB = topLevel(b);
  // The root's children come bottom first.
  int indexA = -1, indexB = -1, index = 0;
  for (Window w : childrenOf(display_, DefaultRootWindow(display_))) {
    if (w == topA) indexA = index;
    if (w == topB) indexB = index;
    ++index;
  }
  // If either window is not a direct child of the root, the answer is false.
  return indexA >= 0 && indexB >= 0 && indexA > indexB;
}

}  // namespace e2e
