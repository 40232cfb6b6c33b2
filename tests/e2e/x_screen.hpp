// What the tests see of an X server: its top-level windows with their titles
// and owners, and its pixels. Puts the pointer back where it found it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e {

// A window's property of the given type as the server holds it, 32-bit
// items as longs; empty when the window has none.
QByteArray windowProperty(Display* d, unsigned long window, const char* name, unsigned long type);

struct XWindow {
  unsigned long id = 0;
  QRect geometry;  // on the screen
  QString title;
  qint64 pid = 0;  // of the program that owns it, 0 when it does not say
};

class XScreen {
 public:
  // The display named, or DISPLAY when empty.
  explicit XScreen(const QByteArray& name = {});
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  bool connected() const { return display_ != nullptr; }
  // Every top-level window that is mapped and viewable.
  std::vector<XWindow> windows() const;
  // The first viewable top-level of `pid` whose title passes.
  std::optional<XWindow> find(qint64 pid, const std::function<bool(const QString&)>& title) const;
  // A part of the screen as it is now.
  QImage grab(const QRect& area) const;
  QSize size() const;
  bool hasRandR() const;

 private:
  Display* display_ = nullptr;
  int pointerX_ = 0, pointerY_ = 0;
};

// Polls `done` until it holds or `limit` runs out; true when it held.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);

}  // namespace e2e
