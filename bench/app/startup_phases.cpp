// Where the start-up time goes: the real program's start-up, step by step
// in its own order, each step timed from the process's start. Run it on an
// X display (DISPLAY=:N), with an empty settings folder in XDG_CONFIG_HOME.
//
//   process start .. main        loading the program and its libraries
//   application object          connecting to the display, the platform plugin
//   platform                    settings store, sound player, display modes
//   window built                the controls and their pictures, fonts
//   Form_Load                   the mode switch, show, sounds, the record
//   first paint                 the event loop until the window is painted
#include "platform/desktop_platform.hpp"
#include "ui/game_style.hpp"
#include "ui/quelm.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Milliseconds since this process was started, from the kernel's record.
double sinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string field;
  for (int i = 0; i < 22 && stat >> field; ++i) {
  }
  const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 - startSeconds) * 1000.0;
}

double t0 = 0;
QElapsedTimer clock_;

void mark(const char* step) {
  std::printf("%8.1f ms  %s\n", t0 + static_cast<double>(clock_.nsecsElapsed()) / 1e6, step);
  std::fflush(stdout);
}

// Notes the window's first paint.
class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen) {
      seen = true;
      mark("first paint event of the main window");
    }
    return false;
  }
  bool seen = false;
};

}  // namespace

int main(int argc, char** argv) {
  clock_.start();
  t0 = sinceProcessStart();
  mark("main (kernel's process start to here; 10 ms ticks)");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quelmar"));
  QApplication::setStyle(new ui::GameStyle);
  mark("application object");

  const platform::DesktopPlatform real;
  const platform::Platform desktop = real.platform();
  mark("platform");

  ui::quelm window(desktop);
  mark("window built");
  FirstPaint paint;
  window.installEventFilter(&paint);
  window.Form_Load();
  mark("Form_Load");
  QElapsedTimer wait;
  wait.start();
  while (!paint.seen && wait.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
  mark("events after the first paint handled");
  desktop.display.restoreDisplayMode();
  return 0;
}
