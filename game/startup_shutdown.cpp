#include "game/startup_shutdown.hpp"

#include "game/player_record.hpp"
#include "game/rules/money.hpp"
#include "ui/quelm.hpp"

const char* const kLargeFontsTitle = "               LARGE FONTS BEING USED !!!";

QString largeFontsMessage() {
  static const char* const lines[] = {
      "You are still using Large Fonts!!,This Game Will Not Run Correctly.",
      "There is no facility in this software to change them.",
      "To Change Manually :-",
      "Right Click On DeskTop",
      "Select Properties",
      "Select Settings",
      "Click Advanced Button",
      "Select SMALL Fonts (or 96 DPI)",
      "A Re-Boot Is Then Required",
      "",
      "To Change Back After Do The Reverse :-",
  };
  QString message;
  for (const char* line : lines) message += QString::fromLatin1(line) + u'\r';
  return message;
}

bool StartupShutdown::IsScreenFontSmall() {
  w.state.screenDpi = w.platform.screen.logicalDpiX();
  return w.state.screenDpi == 96;
}

void StartupShutdown::Form_Load() {
  GameState& s = w.state;
  platform::Platform& p = w.platform;

  IsScreenFontSmall();
  if (s.screenDpi != 96) {
    // The layout is drawn for 96 dots per inch; nothing is touched before leaving.
    p.dialogs.information(nullptr, QString::fromLatin1(kLargeFontsTitle), largeFontsMessage());
    p.lifetime.endProgram();
    return;
  }

  p.display.changeDisplayMode(800, 600);
  w.move(0, 0);
  w.show();
  w.sounds.load();

  s.currentMachine = QStringLiteral("1");
  loadPlayerRecord(s, p.settings);

  w.setWindowTitle(QStringLiteral("Current Player       ") + s.currentPlayer);
  w.PANELBANK->setCaption(QString::number(s.bank));
  w.Lblcredit->setCaption(QString::fromStdString(rules::moneyDisplay(s.bank)));
  p.screen.setBusyPointer(false);

  s.linesPlayed = 20;
  if (s.reelSpeed < 1) s.reelSpeed = 1;

  p.sound.play(w.sounds.sndWave101);
  w.play[1]->setFocus();
}

void StartupShutdown::saveRestoreAndEnd() {
  savePlayerRecord(w.state, w.platform.settings);
  w.platform.display.restoreDisplayMode();
  w.platform.lifetime.endProgram();
}

void StartupShutdown::Form_QueryUnload() {
  w.platform.sound.stop();
  saveRestoreAndEnd();
}

void StartupShutdown::mnuexit_Click() {
  w.platform.sound.play(w.sounds.sndWave117);
  saveRestoreAndEnd();
}
