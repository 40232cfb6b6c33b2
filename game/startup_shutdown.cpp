#include "game/startup_shutdown.hpp"

#include "game/player_record.hpp"

#include <QMainWindow>

namespace game {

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
  c.state.screenDpi = c.platform.screen.logicalDpiX();
  return c.state.screenDpi == 96;
}

void StartupShutdown::Form_Load() {
  state::GameState& s = c.state;
  const platform::Platform& p = c.platform;
  QMainWindow& window = *c.controls.window;

  if (!IsScreenFontSmall()) {
    // The layout is drawn for 96 dots per inch; nothing is touched before leaving.
    c.gate.message(
        [&] { p.dialogs.information(nullptr, QString::fromLatin1(kLargeFontsTitle), largeFontsMessage()); });
    c.gate.programEnding();
    p.lifetime.endProgram();
    return;
  }

  p.display.changeDisplayMode(800, 600);
  window.move(0, 0);
  window.show();
  c.sounds.load();

  s.currentMachine = 1;
  loadRecord(s, p.settings);

  controls::setPlainTitle(window, QStringLiteral("Current Player       ") + s.record.currentPlayer);
  c.controls.showCredit(s.record.bank);
  p.screen.setBusyPointer(false);

  s.linesPlayed = 20;
  if (s.record.reelSpeed < 1) s.record.reelSpeed = 1;

  p.sound.play(c.sounds.wave(state::Sound::StartUp));
  c.controls.play[1]->setFocus();
  // Told over the whole window, so the player sees what plays on.
  tellOfUnreadStore(s, p, c.gate, &window);
}

void StartupShutdown::saveRestoreAndEnd(bool ask) {
  // Nothing of a round under way goes on after this, and what it owes the
  // player is paid before the record is written.
  c.gate.programEnding();
  c.owed.payAll();
  // The player may free space or mend the folder and try again, rather than
  // lose the session unknowing.
  while (!saveRecord(c.state, c.platform.settings) && ask && !c.platform.lifetime.endRequested()) {
    asking_ = true;
    const bool again = c.platform.dialogs.askTryAgain(c.controls.window, kRecordMessageTitle,
                                                      unsavedAtExitText(c.platform.settings.writeFailure()));
    asking_ = false;
    if (!again) break;
  }
  c.platform.display.restoreDisplayMode();
  c.platform.lifetime.endProgram();
}

void StartupShutdown::Form_QueryUnload() {
  c.platform.sound.stop();
  saveRestoreAndEnd(true);
}

void StartupShutdown::mnuexit_Click() {
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  saveRestoreAndEnd(true);
}

void StartupShutdown::endOnRequest() {
  if (asking_) {
    // The question of a close is open: the request ends the program, with
    // one more try at the save, as the player's answer would not come.
    saveRecord(c.state, c.platform.settings);
    c.platform.display.restoreDisplayMode();
    c.platform.lifetime.endProgram();
    return;
  }
  c.platform.sound.stop();
  saveRestoreAndEnd(false);
}

}  // namespace game
