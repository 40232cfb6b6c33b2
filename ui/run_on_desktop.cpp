#include "ui/run_on_desktop.hpp"

#include "game/player_record.hpp"
#include "platform/desktop_platform.hpp"
#include "platform/qt_platform.hpp"
#include "platform/store_claim.hpp"
#include "platform/termination.hpp"
#include "ui/game_style.hpp"
#include "ui/quelm.hpp"

#include <QApplication>

#include <cstdio>

namespace ui {

QString secondCopyText(const QString& store) {
  return QStringLiteral("Quelmar is already running on the player records in\r") + store +
         QStringLiteral("\r\rOnly one copy can use them at a time, so this one closes."
                        "\rPlay on in the copy that is open.");
}

namespace {

QString noClaimText(const QString& store, const QString& reason) {
  return QStringLiteral("Quelmar cannot make sure it is the only copy using the player records in\r") + store +
         QStringLiteral("\r\r") + reason.left(1).toUpper() + reason.mid(1) +
         QStringLiteral(".\r\rTwo copies on them would save over each other, so Quelmar does not start.");
}

}  // namespace

int runOnDesktop(int argc, char** argv, platform::Random& random) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quelmar"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quelmar"));
  QApplication::setStyle(new ui::GameStyle);

  // A second copy on the store ends before it changes anything: the display,
  // the sound device and the record are the running copy's.
  const QString store = platform::QtSettingsStore::defaultPath(QStringLiteral("velmora"));
  const platform::StoreClaim claim(store);
  if (claim.heldByAnother()) {
    std::fprintf(stderr, "quelmar: another copy of the game is running on the settings store %s; this one ends\n",
                 qPrintable(store));
    platform::MessageBoxDialogs().information(nullptr, game::kRecordMessageTitle, secondCopyText(store));
    return 1;
  }
  // Unclaimed, a copy started beside this one could not be told: ending now
  // loses nothing, while playing on could save over the other's record.
  if (!claim.held()) {
    std::fprintf(stderr,
                 "quelmar: cannot make sure no other copy of the game runs on the settings store %s (%s); "
                 "this one does not start\n",
                 qPrintable(store), qPrintable(claim.failure()));
    platform::MessageBoxDialogs().information(nullptr, game::kRecordMessageTitle, noClaimText(store, claim.failure()));
    return 1;
  }

  const platform::DesktopPlatform real({.settingsPath = store, .given = {.random = &random}});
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
