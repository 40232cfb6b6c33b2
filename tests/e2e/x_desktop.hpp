// A desktop of the test's own: a private X server on a display number it
// picks itself, optionally with a window manager, and what the tests ask of
// its windows: who is whose transient, who has the keyboard, who lies on top.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

typedef struct _XDisplay Display;

namespace e2e {

// Xvfb at the test display's size and resolution, with any further options
// of the server's; gone when this goes.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(const QStringList& options = {});
  ~PrivateDisplay();
  // ":N", or empty when the server could not be started.
  QByteArray name() const { return name_; }

 private:
  QProcess server_;
  QByteArray name_;
};

// openbox on a display, with the system's own settings; stopped when this goes.
class WindowManager {
 public:
  explicit WindowManager(const QByteArray& display);
  ~WindowManager();
  // Whether it has taken the display over.
  bool running() const { return running_; }

 private:
  QTemporaryDir home_;
  QProcess wm_;
  bool running_ = false;
};

class XDesktop {
 public:
  struct Client {
    unsigned long id = 0;
    QRect geometry;  // the client area, on the screen
    QString title;
  };

  explicit XDesktop(const QByteArray& display);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;
  bool connected() const { return display_ != nullptr; }

  // A viewable window of `pid` whose title starts so, under a window
  // manager's frame or not.
  std::optional<Client> find(qint64 pid, const QString& titlePrefix) const;
  // The same, once it has stood still in its place.
  std::optional<Client> waitForPlaced(qint64 pid, const QString& titlePrefix,
                                      std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
  // WM_TRANSIENT_FOR of a window; 0 when it has none.
  unsigned long transientFor(unsigned long window) const;
  // The window that has the keyboard.
  unsigned long focus() const;
  // The window manager's active window (_NET_ACTIVE_WINDOW); 0 without one.
  unsigned long activeWindow() const;
  // A close as the title bar's close box asks it: WM_DELETE_WINDOW sent to
  // the window itself.
  bool askToClose(unsigned long window) const;
  // A close asked of the window manager (_NET_CLOSE_WINDOW), as a pager or
  // task bar asks it.
  bool askManagerToClose(unsigned long window) const;
  // The outer window on the screen: the frame under a window manager, the
  // window itself without one.
  QRect outer(unsigned long window) const;
  // Whether a's outer window lies above b's.
  bool above(unsigned long a, unsigned long b) const;

 private:
  unsigned long topLevel(unsigned long window) const;
  Display* display_ = nullptr;
};

}  // namespace e2e
