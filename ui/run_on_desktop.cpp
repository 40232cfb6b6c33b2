#include "ui/run_on_desktop.hpp"

#include "platform/desktop_platform.hpp"
#include "platform/termination.hpp"
#include "ui/game_style.hpp"
#include "ui/quelm.hpp"

#include <QApplication>

namespace ui {

int runOnDesktop(int argc, char** argv, platform::Random& random) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quelmar"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quelmar"));
  QApplication::setStyle(new ui::GameStyle);

  const platform::DesktopPlatform real({.given = {.random = &random}});
  const platform::Platform desktop = real.platform();

  quelm window(desktop);
  // Ending from outside puts the display back from before start-up switches
  // it; once start-up has read the record, it takes the path of closing the
  // window so nothing is lost. Not before: a record that was never read must
  // not be saved over the stored one.
  const auto termination = platform::startUpGuarded(desktop.display, desktop.lifetime, [&window] { window.Form_Load(); },
                                                    [&window] { window.endOnRequest(); });
  return app.exec();
}

}  // namespace ui
