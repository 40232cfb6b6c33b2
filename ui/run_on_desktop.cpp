#include "ui/run_on_desktop.hpp"

#include "platform/qt_platform.hpp"
#include "platform/sound_player.hpp"
#include "platform/termination.hpp"
#include "ui/game_style.hpp"
#include "ui/quelm.hpp"

#include <QApplication>

int runOnDesktop(int argc, char** argv, platform::Random& random) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quelmar"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quelmar"));
  QApplication::setStyle(new ui::GameStyle);

  platform::QtSettingsStore settings(platform::QtSettingsStore::defaultPath(QStringLiteral("velmora")));
  platform::QtSoundPlayer sound;
  platform::XRandrBackend displayBackend;
  platform::ModeSwitcher display(displayBackend);
  platform::QtScreen screen;
  platform::RealEventPump pump;
  platform::QtTimerFactory timers;
  platform::DesktopLinkOpener links;
  platform::MessageBoxDialogs dialogs;
  platform::ProcessLifetime lifetime;
  platform::Platform desktop{settings, sound, display, screen, pump, timers, random, links, dialogs, lifetime};

  quelm window(desktop);
  // Ending from outside puts the display back from before start-up switches
  // it; once start-up has read the record, it takes the path of closing the
  // window so nothing is lost. Not before: a record that was never read must
  // not be saved over the stored one.
  const auto termination = platform::startUpGuarded(display, lifetime, [&window] { window.Form_Load(); },
                                                    [&window] { window.endOnRequest(); });
  return app.exec();
}
