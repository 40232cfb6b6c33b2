/*
 * Reads an X display through one Xlib connection held by XScreen: the windows that are direct
 * children of the root, with their positions, titles and owning pids, and pixels copied from the
 * root. windowProperty is the shared property reader that XDesktop uses too, and waitFor is the
 * polling loop that every wait in these tests goes through. XScreen notes the pointer's position
 * when it connects and puts the pointer back there when it is destroyed, so moves made by a test's
 * clicks do not carry on into the next test.
 */
#include "tests/e2e/x_screen.hpp"

#include <QCoreApplication>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>

namespace e2e {

namespace {

QString titleOf(Display* d, Window w) {
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  const QByteArray name = windowProperty(d, w, "_NET_WM_NAME", utf8);
  // A window without _NET_WM_NAME gives a null array, and only then is the older WM_NAME read, as
  // Latin-1.
  if (!name.isNull()) return QString::fromUtf8(name);
  XTextProperty text{};
  QString title;
  if (XGetWMName(d, w, &text) && text.value) {
    title = QString::fromLatin1(reinterpret_cast<const char*>(text.value), static_cast<qsizetype>(text.nitems));
    XFree(text.value);
  }
  return title;
}

qint64 pidOf(Display* d, Window w) {
  const QByteArray pid = windowProperty(d, w, "_NET_WM_PID", XA_CARDINAL);
  if (pid.size() < static_cast<qsizetype>(sizeof(long))) return 0;
  return *reinterpret_cast<const long*>(pid.constData());
}

}  // namespace

QByteArray windowProperty(Display* d, unsigned long w, const char* name, unsigned long type) {
  // The atom is only looked up, not created: if no client has ever made it, no window can hold the
  // property.
  const Atom atom = XInternAtom(d, name, True);
  if (atom == None) return {};
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  QByteArray bytes;
  // Reads up to 1 << 22 32-bit units; when the property is of another type, actual or data tells
  // so and the result stays null.
  if (XGetWindowProperty(d, w, atom, 0, 1 << 22, False, type, &actual, &format, &count, &after, &data) == Success &&
      data && actual != None)
    // Xlib hands 32-bit items over as longs.
    bytes = QByteArray(reinterpret_cast<const char*>(data),
                       static_cast<qsizetype>(count * (format == 32 ? sizeof(long) : format / 8)));
  if (data) XFree(data);
  return bytes;
}

XScreen::XScreen(const QByteArray& name) : display_(XOpenDisplay(name.isEmpty() ? nullptr : name.constData())) {
  if (!display_) return;
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned mask = 0;
  // Only the pointer's root coordinates are kept; they are given back to the pointer in the
  // destructor.
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &pointerX_, &pointerY_, &x, &y, &mask);
}

XScreen::~XScreen() {
  if (!display_) return;
  // With source None, the pointer moves to these absolute root coordinates. XSync makes the server
  // take the move before the connection is closed.
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, pointerX_, pointerY_);
  XSync(display_, False);
  XCloseDisplay(display_);
}

std::vector<XWindow> XScreen::windows() const {
  std::vector<XWindow> found;
  if (!display_) return found;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    // Only viewable windows are listed. A window that a window manager has put in a frame is seen
    // here through its frame, because this does not search below the root's children.
    if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, children[i], root, 0, 0, &x, &y, &child);
    found.push_back({children[i], QRect(x, y, a.width, a.height), titleOf(display_, children[i]),
                     pidOf(display_, children[i])});
  }
  if (children) XFree(children);
  return found;
}

std::optional<XWindow> XScreen::find(qint64 pid, const std::function<bool(const QString&)>& title) const {
  for (const XWindow& w : windows())
    if (w.pid == pid && title(w.title)) return w;
  return std::nullopt;
}

QImage XScreen::grab(const QRect& area) const {
  if (!display_ || area.isEmpty()) return {};
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                            static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()), AllPlanes,
                            ZPixmap);
  if (!image) return {};
  QImage out(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < area.width(); ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // The shifts take red from bits 16 to 23, green from bits 8 to 15 and blue from bits 0 to 7,
      // as on the 24-bit screen that PrivateDisplay starts: for example 0x00FF8040 gives red 255,
      // green 128 and blue 64.
      line[x] = qRgb(static_cast<int>((p & image->red_mask) >> 16), static_cast<int>((p & image->green_mask) >> 8),
                     static_cast<int>(p & image->blue_mask));
    }
  }
  XDestroyImage(image);
  return out;
}

QSize XScreen::size() const {
  if (!display_) return {};
  return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

bool XScreen::hasRandR() const {
  int eventBase = 0, errorBase = 0;
  return display_ && XRRQueryExtension(display_, &eventBase, &errorBase);
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    // done is checked before the clock, so it is always called at least once, even with a zero
    // limit, and a condition that already holds returns at once.
    if (done()) return true;
    // The deadline is checked only after each call of done, so done also gets one call after the
    // limit has passed.
    if (std::chrono::steady_clock::now() > end) return false;
    QThread::msleep(20);
    // Lets the test's own processes notice that a program ended.
    QCoreApplication::processEvents();
  }
}

}  // namespace e2e
