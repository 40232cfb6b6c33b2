#include "platform/clock_seeded_random.hpp"
#include "platform/qt_platform.hpp"
#include "platform/sound_player.hpp"
#include "platform/termination.hpp"
#include "ui/quelm.hpp"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quelmar"));

  platform::QtSettingsStore settings(platform::QtSettingsStore::defaultPath(QStringLiteral("velmora")));
  platform::QtSoundPlayer sound;
  platform::XRandrBackend displayBackend;
  platform::ModeSwitcher display(displayBackend);
  platform::QtScreen screen;
  platform::RealEventPump pump;
  platform::QtTimerFactory timers;
  platform::ClockSeededRandom random;
  platform::DesktopLinkOpener links;
  platform::MessageBoxDialogs dialogs;
  platform::ProcessLifetime lifetime;
  platform::Platform desktop{settings, sound, display, screen, pump, timers, random, links, dialogs, lifetime};

  quelm window(desktop);
  // Ending from outside takes the path of closing the window, so nothing is lost.
  platform::onTerminationRequest(&window, [&window] { window.Form_QueryUnload(); });
  window.Form_Load();
  return app.exec();
}
