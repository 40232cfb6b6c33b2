#include "windows/frmquelmoptions.hpp"

#include "game/player_record.hpp"
#include "game/round_controls.hpp"
#include "presentation/win_cells.hpp"
#include "resources/art/pictures.hpp"
#include "windows/rules/player_name.hpp"
#include "windows/rules/reel_speed.hpp"

#include <QMainWindow>

namespace windows {

namespace {

const QString kTitle = QStringLiteral("Quelmar");

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString machineCaption(const QString& name) { return name.isEmpty() ? QStringLiteral("Vacant") : name.toUpper(); }

constexpr const char* kStatisticsLabels[windows::rules::kStatisticsLines] = {
    "lblgames", "lblwager", "lbltotalwon", "lblwinlose", "lblreturned", "lblinvested"};

}  // namespace

frmquelmoptions::frmquelmoptions(const controls::MainContext& context)
    : SideWindow(context, QStringLiteral("frmquelmoptions")) {
  setWindowTitle(QStringLiteral("Quelm Options"));
  setWindowIcon(QIcon(QPixmap::fromImage(art::pictures::icon(32))));
  // The desktop's resizable border, with no minimise or maximise box.
  // A dialog: only a dialog is a transient of another window on the desktop.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  resize(controls::px(kOptionsClientWidth), controls::px(kOptionsClientHeight));
  move(controls::px(kOptionsDesignLeft), controls::px(kOptionsDesignTop));

  build(optionsWindowControls());
  Framemain = control<controls::CaptionFrame>("Framemain");
  lblplayername = control<controls::TextLabel>("lblplayername");
  player1 = control<controls::TextBox>("player1");
  lblcurrentplayer = control<controls::TextLabel>("lblcurrentplayer");
  for (int i = 1; i <= 6; ++i) machine[i] = control<controls::OptionButton>("machine", i);
  for (int n = 0; n < windows::rules::kStatisticsLines; ++n)
    statistics[n] = control<controls::TextLabel>(kStatisticsLabels[n]);
  Btndeletedetails = control<controls::PictureButton>("Btndeletedetails");
  btnokplayer = control<controls::PictureButton>("btnokplayer");
  for (int i = 1; i <= 2; ++i) wincounter[i] = control<controls::OptionButton>("wincounter", i);
  SSOption1 = control<controls::OptionButton>("SSOption1");
  SSOption2 = control<controls::OptionButton>("SSOption2");
  for (int i = 0; i <= 4; ++i) setspeed[i] = control<controls::OptionButton>("setspeed", i);
  speedlab = control<controls::TextLabel>("speedlab");

  onClicked(btnokplayer, "btnokplayer_Click", [this] { btnokplayer_Click(); });
  onClicked(Btndeletedetails, "Btndeletedetails_Click", [this] { Btndeletedetails_Click(); });
  for (int i = 1; i <= 6; ++i) onClicked(machine[i], "machine_Click", [this, i] { machine_Click(i); });
  for (int i = 1; i <= 2; ++i) onClicked(wincounter[i], "wincounter_Click", [this, i] { wincounter_Click(i); });
  for (int i = 0; i <= 4; ++i) onClicked(setspeed[i], "setspeed_Click", [this, i] { setspeed_Click(i); });
  onClicked(SSOption1, "SSOption1_Click", [this] { SSOption1_Click(); });
  onClicked(SSOption2, "SSOption2_Click", [this] { SSOption2_Click(); });
  player1->setKeyPressHandler([this](std::uint16_t& keyAscii) {
    handle("player1_KeyPress", [this, &keyAscii] { player1_KeyPress(keyAscii); });
  });
}

// ---------------------------------------------------------------- texts

QString frmquelmoptions::upperName() const { return c.state.record.currentPlayer.toUpper(); }

void frmquelmoptions::showCurrentPlayer(const char* prefix) {
  lblcurrentplayer->setCaption(QLatin1String(prefix) + upperName());
}

void frmquelmoptions::writeDeleteCaption() {
  Btndeletedetails->setCaption(QStringLiteral("Delete Currentplayer  (") + c.state.record.currentPlayer +
                               QStringLiteral(") Details"));
}

void frmquelmoptions::showMainWindowCaption() {
  controls::setPlainTitle(*c.controls.window, QStringLiteral("Current Player       ") + upperName());
}

void frmquelmoptions::showStatistics(const std::function<void()>& onFailure) {
  const auto texts = windows::rules::statisticsTexts(c.state.record);
  for (int n = 0; n < windows::rules::kStatisticsLines; ++n) {
    if (texts[n])
      statistics[n]->setCaption(QString::fromStdString(*texts[n]));
    else if (onFailure)
      onFailure();
  }
}

void frmquelmoptions::showBareTexts(const std::array<std::string_view, windows::rules::kStatisticsLines>& texts) {
  for (int n = 0; n < windows::rules::kStatisticsLines; ++n) statistics[n]->setCaption(qstring(texts[n]));
}

void frmquelmoptions::selectWinCounter() {
  if (c.state.record.winRoll == 1) {
    wincounter[1]->setCaption(QStringLiteral("Wincounter ON "));
    wincounter[1]->select();
  } else {
    wincounter[2]->setCaption(QStringLiteral("Wincounter OFF"));
    wincounter[2]->select();
  }
}

void frmquelmoptions::selectReelSpeed() {
  // A speed that no choice offers leaves every choice as it is.
  if (const auto choice = windows::rules::reelSpeedChoice(c.state.record.reelSpeed)) setspeed[*choice]->select();
}

// ---------------------------------------------------------------- handlers

void frmquelmoptions::Form_Load() {
  state::GameState& s = c.state;
  show();
  c.platform.sound.stop();
  // Saved first, so a machine that was never saved is listed from this save.
  game::saveAndTell(s, c.platform, c.gate, this);
  writeDeleteCaption();
  const QString held = s.record.currentPlayer;
  for (int n = 1; n <= 6; ++n) {
    s.record.currentPlayer = c.platform.settings.readSetting(game::playerSection(n), QStringLiteral("currentplayer"));
    // A record that could not be saved is listed as it stands in memory.
    if (s.recordUnsaved && n == s.currentMachine) s.record.currentPlayer = held;
    machine[n]->setCaption(machineCaption(s.record.currentPlayer));
  }
  if (s.recordUnsaved) s.record.currentPlayer = held;
  // Reads the current machine's record again, which gives back its name.
  const int k = s.currentMachine;
  if (k >= 1 && k <= 6) machine[k]->select();
  selectWinCounter();
  selectReelSpeed();
  if (s.record.gamesPlayed == 0) {
    showBareTexts(windows::rules::bareTextsAtLoad());
    showCurrentPlayer("Current Player    ");
    return;
  }
  showCurrentPlayer("Current Player    ");
  showStatistics({});
}

void frmquelmoptions::machine_Click(int i) {
  state::GameState& s = c.state;
  const auto failed = [&s] { s.record.reelSpeed = 1; };
  const bool same = i == s.currentMachine;
  // While the current record could not be saved it lives only in memory:
  // leaving it would drop it, so the selection waits for a save that works.
  if (s.recordUnsaved && !same && !game::saveRecord(s, c.platform.settings)) {
    if (!c.platform.lifetime.endRequested())
      c.gate.message([&] {
        c.platform.dialogs.information(this, game::kRecordMessageTitle,
                                       game::failedSaveText(c.platform.settings.writeFailure()));
      });
    const int k = s.currentMachine;
    if (k >= 1 && k <= 6) machine[k]->setChecked(true);
    return;
  }
  if (s.recordUnread && same) {
    // The stored record replaces the one that could not be read once the
    // store reads; until then the one in memory plays on, never saved.
    state::GameState fresh;
    fresh.currentMachine = i;
    game::loadRecord(fresh, c.platform.settings, [&fresh] { fresh.record.reelSpeed = 1; });
    if (!fresh.recordUnread) {
      s.record = fresh.record;
      s.recordUnread = false;
    }
  } else if (!(s.recordUnsaved && same)) {
    // The same machine keeps the record in memory, not an older stored one.
    s.currentMachine = i;
    s.record = {};
    game::loadRecord(s, c.platform.settings, failed);
    game::tellOfUnreadStore(s, c.platform, c.gate, this);
  }

  player1->setFocus();
  c.gate.letPendingEventsRun();

  showCurrentPlayer("Current Player   ");
  c.controls.showCredit(s.record.bank);
  showMainWindowCaption();
  machine[i]->setCaption(machineCaption(s.record.currentPlayer));
  writeDeleteCaption();
  if (s.record.gamesPlayed == 0) {
    // The choices go on showing the previous machine's.
    showCurrentPlayer("Current Player    ");
    showBareTexts(windows::rules::bareTextsAtSelection());
    return;
  }
  showCurrentPlayer("Current Player   ");
  showStatistics(failed);
  selectWinCounter();
  selectReelSpeed();
}

void frmquelmoptions::player1_KeyPress(std::uint16_t& keyAscii) {
  state::GameState& s = c.state;
  if (keyAscii == 13) {
    keyAscii = 0;
    const QString typed = player1->text();
    const auto verdict = windows::rules::judgeName(std::u16string_view(reinterpret_cast<const char16_t*>(typed.utf16()),
                                                              static_cast<std::size_t>(typed.size())));
    if (verdict != windows::rules::NameVerdict::Accepted) {
      c.gate.message([&] {
        c.platform.dialogs.information(this, kTitle,
                                       verdict == windows::rules::NameVerdict::NothingEntered
                                           ? QStringLiteral("Nothing Entered")
                                           : QStringLiteral("Name Too Long"));
      });
      player1->clear();
      showCurrentPlayer("Current Player  ");
      return;
    }
    s.record.currentPlayer = typed;
    player1->clear();
    showCurrentPlayer("Current Player  ");
    c.controls.showCredit(s.record.bank);
    showMainWindowCaption();
    const int k = s.currentMachine;
    if (k >= 1 && k <= 6) machine[k]->setCaption(upperName());
    game::saveAndTell(s, c.platform, c.gate, this);
  }
  writeDeleteCaption();
}

void frmquelmoptions::Btndeletedetails_Click() {
  state::GameState& s = c.state;
  // A close while the question shows answers neither: the record is saved
  // as it stands and the handler goes no further.
  const bool yes = c.gate.message([&] {
    return c.platform.dialogs.askYesNo(this, kTitle,
                                       QStringLiteral("Are you sure you want to Delete Current Player's Details ?"));
  });
  if (!yes) {
    close();
    return;
  }
  s.record.clearPlay();
  game::saveAndTell(s, c.platform, c.gate, this);
  showCurrentPlayer("Current Player   ");
  showStatistics({});
  statistics[windows::rules::Returned]->setCaption(qstring(windows::rules::kReturnedCaption));
  // Empty, not zero, until the credit next changes.
  c.controls.clearCredit();
}

void frmquelmoptions::btnokplayer_Click() {
  state::GameState& s = c.state;
  c.platform.sound.stop();
  game::saveAndTell(s, c.platform, c.gate, this);
  player1->clear();
  c.controls.returnFromSideWindow();
  c.controls.window->show();
  presentation::hideWinCells(c.controls);
  if (s.record.reelSpeed == 0) s.record.reelSpeed = 1;
  // The close saves again, now with a usable reel speed.
  close();
}

void frmquelmoptions::Form_QueryUnload() {
  state::GameState& s = c.state;
  c.platform.sound.stop();
  c.controls.returnFromSideWindow();
  presentation::hideWinCells(c.controls);
  // A gamble not taken before the window opened stays given up.
  game::withdrawGamble(c);
  if (s.record.reelSpeed == 0) s.record.reelSpeed = 1;
  game::saveAndTell(s, c.platform, c.gate, this);
  player1->clear();
  c.controls.window->show();
}

void frmquelmoptions::setspeed_Click(int i) {
  c.state.record.reelSpeed = windows::rules::kReelSpeedChoices[static_cast<std::size_t>(i)];
  speedlab->setCaption(QStringLiteral("Current Speed =   ") + QString::number(i + 1));
}

void frmquelmoptions::wincounter_Click(int i) {
  const bool on = i == 1;
  c.state.record.winRoll = on ? 1 : 0;
  wincounter[1]->setCaption(on ? QStringLiteral("Wincounter ON") : QString());
  wincounter[2]->setCaption(on ? QString() : QStringLiteral("Wincounter OFF"));
}

void frmquelmoptions::SSOption1_Click() { changeScreenSize(800, 600); }
void frmquelmoptions::SSOption2_Click() { changeScreenSize(640, 480); }

void frmquelmoptions::changeScreenSize(int width, int height) {
  c.platform.display.changeDisplayMode(width, height);
  // The main window keeps its fixed client area, which is the size asked for
  // here; only its place changes. The choice is not stored.
  c.controls.window->move(0, 0);
}

}  // namespace windows
