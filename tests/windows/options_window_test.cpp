// The options window through its handlers, on the virtual-time platform.
#include "game/player_record.hpp"
#include "side_fixture.hpp"

#include "platform/qt_platform.hpp"
#include "tests/app/ordinary_user.hpp"

#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

#include <optional>
#include <string>

namespace {

using Shown = platform::RecordingDialogs::Shown;

// Builds the main window on the virtual-time platform through SideWindowTest. The helpers read the
// options window's labels and click its machine options, which runs the window's own handlers.
class OptionsTest : public SideWindowTest {
 protected:
  // A record with games played on a machine.
  void storeRecord(int machine, const QString& name, int games, int wagered, int won, int bank, int invested,
                   int reelSpeed = 1, int winRoll = 1) {
    // Writes the keys one at a time into the store before start() reads them. This is the order
    // the opening test expects a save to use, with the name last.
    store(machine, "winroll", QString::number(winRoll));
    store(machine, "reelspeed", QString::number(reelSpeed));
    store(machine, "amountinvested", QString::number(invested));
    store(machine, "wager", QString::number(wagered));
    store(machine, "total", QString::number(won));
    store(machine, "bank", QString::number(bank));
    store(machine, "games", QString::number(games));
    store(machine, "currentplayer", name);
  }
  // The label is looked up again on every call, so the text comes from whichever window options()
  // returns at that moment.
  QString statistic(const char* label) { return options()->control<controls::TextLabel>(label)->caption(); }
  QStringList statistics() {
    QStringList texts;
    for (const char* label : {"lblgames", "lblwager", "lbltotalwon", "lblwinlose", "lblreturned", "lblinvested"})
      texts << statistic(label);
    return texts;
  }
  QString currentPlayerLabel() { return options()->lblcurrentplayer->caption(); }
  QString mainCaption() { return controls::plainTitle(w()); }
  // click() runs the option's handler as a player's click would, including the yield the selection
  // makes.
  void select(int machine) { options()->machine[machine]->click(); }
};

// The label texts shown when a machine without games is selected. The load path pads differently
// (kBareAtLoad), so each path is compared with its own list.
const QStringList kBareAtSelection{"Games Played          ", "Total Wagered         ", "Total Won          ",
                                   "Winning/Losing      ",   "Returned To Player ",    "Total Invested     "};
const QStringList kBareAtLoad{"Games Played      ", "Total Wagered     ",      "Total Won      ",
                              "Winning/Losing     ", "Returned To Player     ", "Total Invested      "};

// ---------------------------------------------------------------- opening

TEST_F(OptionsTest, NothingAtAllHappensWhileAGameOrTheGambleIsUnderWay) {
  // Each guard sets up one state in which the player menu must not open the options window.
  struct Guard {
    const char* what;
    std::function<void(state::GameState&, controls::MainControls&)> arrange;
  };
  const Guard guards[] = {
      {"a free game", [](state::GameState& s, controls::MainControls&) { s.freeGameNumber = 3; }},
      {"the gamble panel open", [](state::GameState&, controls::MainControls& k) { k.pandouble->show(); }},
      {"a base game being played",
       [](state::GameState& s, controls::MainControls&) { s.phase = state::RoundPhase::BaseGame; }},
      {"a feature won, in its lead-in", [](state::GameState& s, controls::MainControls&) { s.featureTrigger = 2; }},
  };
  for (const Guard& guard : guards) {
    SCOPED_TRACE(guard.what);
    // A fresh main window for each guard, so one guard's state never carries into the next.
    window = std::make_unique<ui::quelm>(vp.platform());
    start();
    // Writes made by start() are dropped, so any write caused by the menu command would show.
    vp.settings.writes.clear();
    // Enabled first, so that the check below proves the gamble was left alone rather than never
    // offered.
    c().doublebutton->setEnabled(true);
    guard.arrange(s(), c());

    // In every guarded state the command must do nothing: no window, no sound, no write, and both
    // the main window and the double button stay enabled.
    c().mnuplayer->trigger();

    EXPECT_EQ(options(), nullptr);
    EXPECT_TRUE(vp.sound.calls.empty());
    EXPECT_TRUE(vp.settings.writes.isEmpty());
    EXPECT_TRUE(w().isEnabled());
    EXPECT_TRUE(c().doublebutton->isEnabled());
  }
}

TEST_F(OptionsTest, OpeningGivesUpAnUntakenGambleAndTakesTheInputFromTheMainWindow) {
  start();
  c().doublebutton->setEnabled(true);
  // The double button is enabled when the window opens, so opening gives the gamble up.
  auto* window = openOptions();
  ASSERT_NE(window, nullptr);
  // Sound 117 plays first, and the last sound call is a Stop.
  ASSERT_FALSE(vp.sound.calls.empty());
  EXPECT_EQ(vp.sound.calls.front().wave, w().sounds.sndWave117);
  EXPECT_EQ(vp.sound.calls.back().kind, platform::RecordingSoundPlayer::Call::Stop);
  EXPECT_FALSE(c().doublebutton->isEnabled());
  EXPECT_FALSE(w().isEnabled());
  // 350 / 15 = 23.3, which rounds to 23, and 1500 / 15 = 100.
  EXPECT_EQ(window->pos(), QPoint(23, 100));  // 350, 1500 twips
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(OptionsTest, OpeningSavesTheCurrentMachineBeforeTheSixNamesAreListed) {
  store(2, "currentplayer", "bob");
  start();  // machine 1 was never saved
  // The in-memory record of machine 1 gets a name and a bank, which the save on opening must
  // write.
  s().record.currentPlayer = QStringLiteral("Ann");
  s().record.bank = 250;
  openOptions();

  // The first eight writes are machine 1's record, in the record's order.
  const QStringList first = vp.settings.writes.mid(0, 8);
  EXPECT_EQ(first, (QStringList{"player1/winroll", "player1/reelspeed", "player1/amountinvested", "player1/wager",
                                "player1/total", "player1/bank", "player1/games", "player1/currentplayer"}));
  // Listed from that save; the name comes back from the store.
  EXPECT_EQ(options()->machine[1]->caption(), QStringLiteral("ANN"));
  EXPECT_EQ(options()->machine[2]->caption(), QStringLiteral("BOB"));
  for (int n = 3; n <= 6; ++n) EXPECT_EQ(options()->machine[n]->caption(), QStringLiteral("Vacant")) << n;
  // Machine 1's caption comes from the save just made, upper-cased. The in-memory record keeps its
  // own case and its bank of 250.
  EXPECT_EQ(s().record.currentPlayer, QStringLiteral("Ann"));
  EXPECT_EQ(s().record.bank, 250);
  EXPECT_TRUE(options()->machine[1]->isChecked());
  EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player    ANN"));
  // The delete button shows the name in its stored case, not upper-cased.
  EXPECT_EQ(options()->Btndeletedetails->caption(), QStringLiteral("Delete Currentplayer  (Ann) Details"));
  // Machine 1 has no games, so the labels show the bare load texts.
  EXPECT_EQ(statistics(), kBareAtLoad);
}

TEST_F(OptionsTest, OpeningShowsTheStatisticsOfAMachineWithGames) {
  // 12 games, 100 wagered, 29 won, bank -150, 2000 invested, speed 4, win roll 1.
  storeRecord(1, "Mary Lou", 12, 100, 29, -150, 2000, 4, 1);
  start();
  openOptions();
  // Winning/Losing is bank minus invested: -150 - 2000 = -2150. Returned To Player is 29 of 100,
  // shown as 28.
  EXPECT_EQ(statistics(), (QStringList{"Games Played            12", "Total Wagered           100",
                                       "Total Won                   29", "Winning/Losing           -2150",
                                       "Returned To Player     % 28", "Total Invested             2000"}));
  EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player    MARY LOU"));
  EXPECT_TRUE(options()->wincounter[1]->isChecked());
  // The choice's own handler has the last word on the captions.
  EXPECT_EQ(options()->wincounter[1]->caption(), QStringLiteral("Wincounter ON"));
  EXPECT_EQ(options()->wincounter[2]->caption(), QString());
  // Speed 4 is the third choice, shown as 3. Across these tests, stored speeds 1, 2, 4, 8 and 10
  // check choices 0 to 4, shown as 1 to 5. Any other value checks none.
  EXPECT_TRUE(options()->setspeed[2]->isChecked());
  EXPECT_EQ(options()->speedlab->caption(), QStringLiteral("Current Speed =   3"));
  EXPECT_FALSE(options()->SSOption1->isChecked());
  EXPECT_FALSE(options()->SSOption2->isChecked());
}

TEST_F(OptionsTest, ReturnedToPlayerIsRoundedDownAfterDividing) {
  struct Case {
    int won, wagered;
    const char* shown;
  };
  // 1 of 3 is 33.3 and shows 33, and 0 of 500 shows 0. 29 of 100 shows 28: the quotient 0.29 is
  // taken first and cannot be held exactly, so the percentage falls just below 29 and is rounded
  // down.
  const Case cases[] = {{29, 100, "Returned To Player     % 28"},
                        {1, 3, "Returned To Player     % 33"},
                        {0, 500, "Returned To Player     % 0"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shown);
    storeRecord(1, "x", 5, k.wagered, k.won, 0, 0);
    // Each case needs a new window and start() to read the record just stored.
    window = std::make_unique<ui::quelm>(vp.platform());
    start();
    openOptions();
    EXPECT_EQ(statistic("lblreturned"), QString::fromLatin1(k.shown));
  }
}

TEST_F(OptionsTest, GamesWithoutAWagerLeaveThePercentageAsItWasAndTheSelectionSetsSpeedOne) {
  storeRecord(1, "first", 10, 100, 29, 0, 0, 2);
  storeRecord(2, "edited", 4, 0, 70, 30, 0, 8);  // games played, nothing wagered: edited by hand
  start();
  openOptions();
  select(2);
  // Without a wager no percentage can be made, so the label keeps the text it had for machine 1.
  EXPECT_EQ(statistic("lblreturned"), QStringLiteral("Returned To Player     % 28"));  // machine 1's
  EXPECT_EQ(statistic("lblgames"), QStringLiteral("Games Played            4"));
  EXPECT_EQ(statistic("lbltotalwon"), QStringLiteral("Total Won                   70"));
  // The failed figure set the speed to 1 before the speed choice was made.
  EXPECT_EQ(s().record.reelSpeed, 1);
  EXPECT_TRUE(options()->setspeed[0]->isChecked());
}

// ---------------------------------------------------------------- machines

TEST_F(OptionsTest, ANeverSavedMachineIsVacantWithSpeedOneAndNoCredit) {
  storeRecord(1, "Mary", 5, 100, 50, 700, 800, 8, 1);
  start();
  openOptions();
  // A selection yields to pending events once, which the gate's yield count records.
  const int yields = w().gate.yields();
  select(4);

  // Machine 4 has no stored record, so the defaults apply: speed 1, win roll 0, bank 0 and an
  // empty name.
  EXPECT_EQ(s().currentMachine, 4);
  EXPECT_EQ(s().record.reelSpeed, 1);
  EXPECT_EQ(s().record.winRoll, 0);
  EXPECT_EQ(s().record.bank, 0);
  EXPECT_EQ(s().record.currentPlayer, QString());
  EXPECT_EQ(w().gate.yields(), yields + 1);
  EXPECT_EQ(options()->machine[4]->caption(), QStringLiteral("Vacant"));
  EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player    "));
  EXPECT_EQ(statistics(), kBareAtSelection);
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("0"));
  // The credit label is "$ " followed by the figure, here 0.
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 0"));
  EXPECT_EQ(mainCaption(), QStringLiteral("Current Player       "));
  EXPECT_EQ(options()->Btndeletedetails->caption(), QStringLiteral("Delete Currentplayer  () Details"));
  // The choices still show machine 1's.
  EXPECT_TRUE(options()->wincounter[1]->isChecked());
  // Machine 1's stored speed 8 is the fourth choice, shown as 4.
  EXPECT_TRUE(options()->setspeed[3]->isChecked());
  EXPECT_EQ(options()->speedlab->caption(), QStringLiteral("Current Speed =   4"));

  // Closing saves machine 4's defaults, while machine 1 keeps the bank of 700 it had.
  options()->close();
  EXPECT_EQ(stored(4, "reelspeed"), QStringLiteral("1"));
  EXPECT_EQ(stored(4, "bank"), QStringLiteral("0"));
  EXPECT_TRUE(vp.settings.contains("player4", "currentplayer"));
  EXPECT_EQ(stored(1, "bank"), QStringLiteral("700"));
}

TEST_F(OptionsTest, SelectingAMachineWithGamesShowsItsRecordEverywhere) {
  // Machine 3: 9 games, 300 wagered, 150 won, bank 420, 500 invested, speed 10, win roll 5.
  storeRecord(3, "zoe", 9, 300, 150, 420, 500, 10, 5);
  start();
  openOptions();
  select(3);
  // A selection pads the label with three spaces, against four when the window loads. Both are
  // matched exactly.
  EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player   ZOE"));
  EXPECT_EQ(mainCaption(), QStringLiteral("Current Player       ZOE"));
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("420"));
  // A bank of 420 is shown as $ 4.2, one hundredth of it.
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 4.2"));
  // 420 - 500 = -80, and 150 of 300 returns 50 percent.
  EXPECT_EQ(statistic("lblwinlose"), QStringLiteral("Winning/Losing           -80"));
  EXPECT_EQ(statistic("lblreturned"), QStringLiteral("Returned To Player     % 50"));
  // A win roll other than 1 is the off choice, whose handler makes it 0.
  EXPECT_TRUE(options()->wincounter[2]->isChecked());
  EXPECT_EQ(s().record.winRoll, 0);
  EXPECT_EQ(options()->wincounter[2]->caption(), QStringLiteral("Wincounter OFF"));
  // Speed 10 is the fifth choice, and the record keeps 10.
  EXPECT_TRUE(options()->setspeed[4]->isChecked());
  EXPECT_EQ(s().record.reelSpeed, 10);
}

TEST_F(OptionsTest, ASpeedChosenAndNotSavedIsLostWithTheNextMachine) {
  storeRecord(2, "two", 3, 30, 0, 10, 40, 2);
  storeRecord(3, "three", 3, 30, 0, 10, 40, 4);
  start();
  openOptions();
  select(2);
  // The fourth choice sets the speed to 8 and shows 4.
  options()->setspeed[3]->click();
  EXPECT_EQ(s().record.reelSpeed, 8);
  EXPECT_EQ(options()->speedlab->caption(), QStringLiteral("Current Speed =   4"));
  // Going to machine 3 and back reads machine 2's stored speed 2 again. The 8 never reached the
  // store.
  select(3);
  select(2);
  EXPECT_EQ(s().record.reelSpeed, 2);
  EXPECT_EQ(stored(2, "reelspeed"), QStringLiteral("2"));
}

TEST_F(OptionsTest, ASpeedNoChoiceOffersSelectsNoneAndAZeroIsStoredAsOne) {
  // Machine 1's speed 3 and machine 2's speed 0 match no choice.
  storeRecord(1, "one", 2, 10, 5, 80, 100, 3);
  storeRecord(2, "two", 2, 10, 5, 80, 100, 0);
  start();
  openOptions();
  for (int i = 0; i <= 4; ++i) EXPECT_FALSE(options()->setspeed[i]->isChecked()) << i;
  EXPECT_EQ(options()->speedlab->caption(), QString());
  select(2);
  EXPECT_EQ(s().record.reelSpeed, 0);
  for (int i = 0; i <= 4; ++i) EXPECT_FALSE(options()->setspeed[i]->isChecked()) << i;
  // Closing stores machine 2's 0 as 1, while machine 1 keeps the 3 saved before.
  options()->close();
  EXPECT_EQ(stored(1, "reelspeed"), QStringLiteral("3"));
  EXPECT_EQ(stored(2, "reelspeed"), QStringLiteral("1"));
}

// ---------------------------------------------------------------- names

TEST_F(OptionsTest, NamesFromOneToTwentyOneCharactersAreTakenAsTyped) {
  struct Case {
    QString typed;
    const char* refusal;  // null: taken
  };
  // 21 letters are taken and 22 are refused. An empty box is refused, but three spaces are taken
  // as a name.
  const Case cases[] = {
      {QStringLiteral("abcdefghijklmnopqrstu"), nullptr},
      {QStringLiteral("abcdefghijklmnopqrstuv"), "Name Too Long"},
      {QString(), "Nothing Entered"},
      {QStringLiteral("   "), nullptr},
      {QStringLiteral("mary lou"), nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed.toStdString());
    // The store and the boxes are cleared and the record stored again, so each case starts from
    // the same machine 1.
    vp.settings.values.clear();
    vp.dialogs.shown.clear();
    storeRecord(1, "Old Name", 2, 10, 5, 80, 100);
    window = std::make_unique<ui::quelm>(vp.platform());
    start();
    openOptions();
    const auto writes = vp.settings.writes.size();
    type(options()->player1, k.typed);
    enter(options()->player1);

    // The box is emptied whether or not the name is taken, and the bank is left alone.
    EXPECT_EQ(options()->player1->text(), QString());
    EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("80"));
    if (k.refusal) {
      ASSERT_EQ(vp.dialogs.shown.size(), 1u);
      EXPECT_EQ(vp.dialogs.shown[0].kind, Shown::Information);
      EXPECT_EQ(vp.dialogs.shown[0].title, QStringLiteral("Quelmar"));
      EXPECT_EQ(vp.dialogs.shown[0].text, QString::fromLatin1(k.refusal));
      // A refused name causes exactly one box and no write, and the old name stays everywhere it
      // was shown.
      EXPECT_EQ(s().record.currentPlayer, QStringLiteral("Old Name"));
      EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player  OLD NAME"));
      EXPECT_EQ(vp.settings.writes.size(), writes);
      EXPECT_EQ(options()->Btndeletedetails->caption(), QStringLiteral("Delete Currentplayer  (Old Name) Details"));
      continue;
    }
    EXPECT_TRUE(vp.dialogs.shown.empty());
    const QString upper = k.typed.toUpper();
    EXPECT_EQ(s().record.currentPlayer, k.typed);
    EXPECT_EQ(stored(1, "currentplayer"), k.typed);
    // A taken name saves the whole record, which is eight writes.
    EXPECT_EQ(vp.settings.writes.size(), writes + 8);
    // After a name is entered, the label pads with two spaces.
    EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player  ") + upper);
    EXPECT_EQ(options()->machine[1]->caption(), upper);
    EXPECT_EQ(mainCaption(), QStringLiteral("Current Player       ") + upper);
    EXPECT_EQ(options()->Btndeletedetails->caption(),
              QStringLiteral("Delete Currentplayer  (") + k.typed + QStringLiteral(") Details"));
  }
}

TEST_F(OptionsTest, KeysOtherThanEnterGoIntoTheBoxUnchanged) {
  start();
  openOptions();
  // A character outside ASCII is typed to show that keys pass into the box unchanged.
  type(options()->player1, QStringLiteral("Zoë"));
  EXPECT_EQ(options()->player1->text(), QStringLiteral("Zoë"));
  EXPECT_EQ(s().record.currentPlayer, QString());
  EXPECT_TRUE(vp.dialogs.shown.empty());
}

// ---------------------------------------------------------------- delete

TEST_F(OptionsTest, DeleteYesZeroesTheFiguresAndLeavesTheCreditLabelsEmpty) {
  // Machine 1: 12 games, 100 wagered, 29 won, bank 640, 2000 invested, speed 8, win roll 1.
  storeRecord(1, "Mary", 12, 100, 29, 640, 2000, 8, 1);
  start();
  openOptions();
  options()->Btndeletedetails->click();

  ASSERT_EQ(vp.dialogs.shown.size(), 1u);
  EXPECT_EQ(vp.dialogs.shown[0].kind, Shown::Question);
  EXPECT_EQ(vp.dialogs.shown[0].title, QStringLiteral("Quelmar"));
  EXPECT_EQ(vp.dialogs.shown[0].text, QStringLiteral("Are you sure you want to Delete Current Player's Details ?"));
  EXPECT_EQ(s().record.bank, 0);
  EXPECT_EQ(s().record.gamesPlayed, 0);
  EXPECT_EQ(s().record.totalWagered, 0);
  EXPECT_EQ(s().record.totalWon, 0);
  EXPECT_EQ(s().record.amountInvested, 0);
  // Speed and win roll survive the delete. Only the bank and the figures are zeroed, and the name
  // is kept.
  EXPECT_EQ(s().record.reelSpeed, 8);
  EXPECT_EQ(s().record.winRoll, 1);
  EXPECT_EQ(stored(1, "bank"), QStringLiteral("0"));
  EXPECT_EQ(stored(1, "games"), QStringLiteral("0"));
  EXPECT_EQ(stored(1, "currentplayer"), QStringLiteral("Mary"));
  // With nothing wagered, the percentage label has no figure after "% ".
  EXPECT_EQ(statistics(), (QStringList{"Games Played            0", "Total Wagered           0",
                                       "Total Won                   0", "Winning/Losing           0",
                                       "Returned To Player     % ", "Total Invested             0"}));
  EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player   MARY"));
  // The credit labels are left empty rather than showing 0.
  EXPECT_EQ(c().PANELBANK->caption(), QString());
  EXPECT_EQ(c().Lblcredit->caption(), QString());
  EXPECT_NE(options(), nullptr);
  EXPECT_FALSE(w().isEnabled());

  // Selecting the same machine again shows the bare selection texts, because it now has no games.
  select(1);
  EXPECT_EQ(statistics(), kBareAtSelection);
}

TEST_F(OptionsTest, DeleteNoClosesTheWindowAndSavesTheRecordUnchanged) {
  storeRecord(1, "Mary", 12, 100, 29, 640, 2000, 8, 1);
  // Snapshot taken before start. Saving the unchanged record must write these same values again.
  const auto before = vp.settings.values;
  start();
  openOptions();
  vp.dialogs.answerYes = false;
  const auto writes = vp.settings.writes.size();
  options()->Btndeletedetails->click();

  EXPECT_EQ(options(), nullptr);
  EXPECT_TRUE(w().isEnabled());
  // Eight writes of unchanged values, so the store still equals the snapshot.
  EXPECT_EQ(vp.settings.writes.size(), writes + 8);
  EXPECT_EQ(vp.settings.values, before);
  EXPECT_EQ(s().record.bank, 640);
}

// A terminate signal or the session's end while the question waits for the
// player: neither answer was given, so nothing is deleted.
TEST_F(OptionsTest, ACloseWhileTheDeleteQuestionShowsDeletesNothing) {
  storeRecord(1, "Mary", 12, 100, 29, 640, 2000, 8, 1);
  start();
  openOptions();
  const auto before = vp.settings.values;
  vp.dialogs.answerYes = true;  // what the player would have pressed
  int changesAtClose = -1;
  // The close request arrives while the question is on screen. The store's change count is taken
  // at that moment.
  vp.dialogs.onShown = [&](const platform::RecordingDialogs::Shown&) {
    w().Form_QueryUnload();
    changesAtClose = vp.settings.changes;
  };
  options()->Btndeletedetails->click();

  ASSERT_EQ(vp.lifetime.ended, 1);
  EXPECT_EQ(vp.settings.values, before);
  // Nothing changed after the close was handled, although the answer given was yes.
  EXPECT_EQ(vp.settings.changes, changesAtClose);
  EXPECT_EQ(s().record.bank, 640);
  EXPECT_EQ(s().record.gamesPlayed, 12);
  // Every gate entered on the way has been left.
  EXPECT_EQ(w().gate.depth(), 0);
}

// ---------------------------------------------------------------- a store that cannot be written

// While the record cannot be saved, the one in memory is the truth: the
// options window never reads the older stored one back over it.
class UnsavedRecordTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // Records for machines 1 and 2 are stored. Machine 1's in-memory record then moves ahead, with
    // bank 960 and 14 games against the stored 1000 and 12, and from then on every write fails.
    storeRecord(1, "Ann", 12, 100, 29, 1000, 1000, 4);
    storeRecord(2, "Bob", 3, 30, 0, 70, 100, 2);
    start();
    s().record.bank = 960;  // lost 40 since the last save
    s().record.gamesPlayed = 14;
    vp.settings.failWrites = true;
    // Standard error is captured for the whole test and discarded in TearDown.
    testing::internal::CaptureStderr();
  }
  void TearDown() override {
    testing::internal::GetCapturedStderr();
    OptionsTest::TearDown();
  }
  int boxes() const { return static_cast<int>(vp.dialogs.shown.size()); }
};

TEST_F(UnsavedRecordTest, OpeningTheWindowAndChoosingTheSameMachineKeepTheRecordInMemory) {
  const struct {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"the window opens", [this] { openOptions(); }},
      {"the same machine is chosen", [this] { options()->machine[1]->click(); }},
      {"a name is entered", [this] {
         type(options()->player1, QStringLiteral("Ann"));
         enter(options()->player1);
       }},
      {"the window closes", [this] { options()->close(); }},
      {"the window opens again", [this] { openOptions(); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // After each step, the in-memory record, the bank panel and the unsaved mark must all still
    // hold.
    EXPECT_EQ(s().currentMachine, 1);
    EXPECT_EQ(s().record.bank, 960);
    EXPECT_EQ(s().record.gamesPlayed, 14);
    EXPECT_EQ(s().record.currentPlayer, QStringLiteral("Ann"));
    EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("960"));
    EXPECT_TRUE(s().recordUnsaved);
  }
  EXPECT_EQ(options()->machine[1]->caption(), QStringLiteral("ANN"));
  EXPECT_EQ(statistic("lblgames"), QStringLiteral("Games Played            14"));
  // The store still holds the last good save.
  EXPECT_EQ(stored(1, "bank"), QStringLiteral("1000"));
  // Told once, at the first failed save; the kind does not change after.
  ASSERT_EQ(boxes(), 1);
  EXPECT_EQ(vp.dialogs.shown[0].kind, Shown::Information);
  EXPECT_TRUE(vp.dialogs.shown[0].text.contains(QStringLiteral("No space left on device")));
}

TEST_F(UnsavedRecordTest, AnotherMachineIsRefusedUntilTheRecordCanBeSaved) {
  openOptions();
  const int told = boxes();
  // The selection is refused: machine 1 stays current and stays checked.
  select(2);
  EXPECT_EQ(s().currentMachine, 1);
  EXPECT_EQ(s().record.bank, 960);
  EXPECT_TRUE(options()->machine[1]->isChecked());
  EXPECT_FALSE(options()->machine[2]->isChecked());
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("960"));
  // The refusal always says why, whether or not this kind was told before.
  ASSERT_EQ(boxes(), told + 1);
  EXPECT_EQ(vp.dialogs.shown.back().title, QStringLiteral("Quelmar"));
  // The refusal's text is the failed-save text for the store's current failure.
  EXPECT_EQ(vp.dialogs.shown.back().text, game::failedSaveText(vp.settings.writeFailure()));

  // Space freed: the record is saved on the way to the other machine.
  vp.settings.failWrites = false;
  select(2);
  // With writes working, the same click first saves 960 and 14 for machine 1 and then loads
  // machine 2's bank of 70, with no further box.
  EXPECT_EQ(stored(1, "bank"), QStringLiteral("960"));
  EXPECT_EQ(stored(1, "games"), QStringLiteral("14"));
  EXPECT_EQ(s().currentMachine, 2);
  EXPECT_EQ(s().record.bank, 70);
  EXPECT_FALSE(s().recordUnsaved);
  EXPECT_EQ(boxes(), told + 1);
}

// Once the program is asked to end, a box would hold the end up: the other
// machine is still refused, and silently.
TEST_F(UnsavedRecordTest, AnotherMachineIsRefusedWithoutABoxOnceAnEndIsRequested) {
  openOptions();
  const int told = boxes();
  const QStringList written = vp.settings.writes;
  // Once an end is requested, the test expects the refusal to come without a box.
  vp.lifetime.requested = true;
  for (const int machine : {2, 6}) {
    SCOPED_TRACE(machine);
    select(machine);
    EXPECT_EQ(boxes(), told);
    EXPECT_EQ(s().currentMachine, 1);
    EXPECT_EQ(s().record.bank, 960);
    EXPECT_EQ(s().record.gamesPlayed, 14);
    EXPECT_TRUE(s().recordUnsaved);
    EXPECT_TRUE(options()->machine[1]->isChecked());
    EXPECT_FALSE(options()->machine[machine]->isChecked());
    EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("960"));
    EXPECT_EQ(mainCaption(), QStringLiteral("Current Player       ANN"));
  }
  // No write was even attempted, and both stored banks are unchanged.
  EXPECT_EQ(vp.settings.writes, written);
  EXPECT_EQ(stored(1, "bank"), QStringLiteral("1000"));
  EXPECT_EQ(stored(2, "bank"), QStringLiteral("70"));
  EXPECT_EQ(w().gate.depth(), 0);
}

// ---------------------------------------------------------------- closing

// Every value each write carried, in order.
class HistoryStore final : public platform::SettingsStore {
 public:
  QString readSetting(const QString& section, const QString& key) override {
    return memory.readSetting(section, key);
  }
  QString readError() const override { return memory.readError(); }
  std::vector<bool> writeSettings(const QString& section, const std::vector<Write>& writes) override {
    // Logs "section/key=text" for each write before passing them on, so the history records every
    // write passed on to the store, whether or not it succeeds.
    for (const Write& w : writes) history << section + u'/' + w.key + u'=' + w.text;
    return memory.writeSettings(section, writes);
  }
  WriteFailure writeFailure() const override { return memory.writeFailure(); }
  platform::MemorySettingsStore memory;
  QStringList history;
};

TEST_F(OptionsTest, OkSavesTwiceTheSecondTimeWithAUsableSpeed) {
  HistoryStore settings;
  platform::Platform p = vp.platform();
  // The virtual platform, with only its settings store replaced by the history store.
  platform::Platform withHistory{settings, p.sound, p.display, p.screen, p.pump, p.timers, p.random, p.links,
                                 p.dialogs, p.lifetime};
  window = std::make_unique<ui::quelm>(withHistory);
  // Machine 2 is stored with every figure 0 and no name key.
  for (const char* key : {"winroll", "reelspeed", "amountinvested", "wager", "total", "bank", "games"})
    settings.memory.values.insert(QStringLiteral("player2/") + QLatin1String(key), QStringLiteral("0"));
  start();
  openOptions();
  select(2);  // read without a failure: the 0 stands
  ASSERT_EQ(s().record.reelSpeed, 0);
  // The flasher is shown and the double button enabled so that OK's effect on both can be seen.
  c().flasher[3]->show();
  c().doublebutton->setEnabled(true);
  settings.history.clear();
  options()->btnokplayer->click();

  // OK saves the record with speed 0 and then again with speed 1.
  EXPECT_EQ(settings.history.filter("player2/reelspeed"),
            (QStringList{"player2/reelspeed=0", "player2/reelspeed=1"}));
  // Two saves of eight writes each.
  EXPECT_EQ(settings.history.size(), 16);
  EXPECT_EQ(s().record.reelSpeed, 1);
  EXPECT_EQ(options(), nullptr);
  EXPECT_TRUE(w().isEnabled());
  EXPECT_TRUE(w().isVisible());
  // OK hides flasher 3 and disables the double button.
  EXPECT_TRUE(c().flasher[3]->isHidden());
  EXPECT_FALSE(c().doublebutton->isEnabled());
}

TEST_F(OptionsTest, TheCloseBoxSavesOnceAndTheNextOpeningBuildsTheWindowAfresh) {
  storeRecord(1, "Mary", 2, 10, 5, 80, 100, 2);
  start();
  auto* first = openOptions();
  EXPECT_EQ(first->speedlab->caption(), QStringLiteral("Current Speed =   2"));
  // Text still in the box is not a name. Closing makes one save of eight writes without it and
  // empties the box.
  type(first->player1, QStringLiteral("half typed"));
  const auto writes = vp.settings.writes.size();
  first->close();
  EXPECT_EQ(vp.settings.writes.size(), writes + 8);
  EXPECT_EQ(options(), nullptr);
  EXPECT_TRUE(w().isEnabled());
  EXPECT_EQ(first->player1->text(), QString());

  s().record.reelSpeed = 3;  // no choice offers it
  auto* second = openOptions();
  ASSERT_NE(second, nullptr);
  // The first window had the speed-2 choice checked. This one checks none and leaves the label
  // empty, so it was built afresh.
  EXPECT_EQ(second->speedlab->caption(), QString());
  for (int i = 0; i <= 4; ++i) EXPECT_FALSE(second->setspeed[i]->isChecked()) << i;
}

TEST_F(OptionsTest, AWindowClosedAndOpenedAgainInsideASelectionOutlivesTheSelection) {
  storeRecord(2, "two", 3, 30, 0, 10, 40, 2);
  start();
  // A QPointer turns null if the window is deleted, which the checks below rely on.
  QPointer<windows::frmquelmoptions> first = openOptions();
  // Both arrive while the selection lets pending events run.
  vp.time.post([&] { first->close(); });
  vp.time.post([&] { c().mnuplayer->trigger(); });
  select(2);

  // The first window still exists, hidden, while a second one is open.
  EXPECT_FALSE(first.isNull());
  EXPECT_FALSE(first->isVisible());
  ASSERT_NE(options(), nullptr);
  EXPECT_NE(options(), first.data());
  EXPECT_FALSE(w().isEnabled());
  // The selection ended on the closed window; the state is machine 2's.
  EXPECT_EQ(s().currentMachine, 2);
}

// ---------------------------------------------------------------- screen size

TEST_F(OptionsTest, TheScreenSizesSwitchTheDisplayAndPutTheMainWindowInTheCorner) {
  start();
  openOptions();
  const QSize size = w().size();
  const auto writes = vp.settings.writes.size();
  struct Case {
    controls::OptionButton* option;
    const char* mode;
  };
  // The large size first, then the small one.
  for (const Case& k : {Case{options()->SSOption2, "change 640x480"}, Case{options()->SSOption1, "change 800x600"}}) {
    SCOPED_TRACE(k.mode);
    w().move(200, 100);
    k.option->click();
    // Each option asks the display for its mode, which is recorded as a string.
    EXPECT_EQ(vp.display.calls.last(), QString::fromLatin1(k.mode));
    // The main window moves to the corner and keeps its size, the surface stays 643 x 441, and the
    // options window stays at 23, 100.
    EXPECT_EQ(w().pos(), QPoint(0, 0));
    EXPECT_EQ(w().size(), size);
    EXPECT_EQ(c().surface->size(), QSize(643, 441));
    EXPECT_EQ(options()->pos(), QPoint(23, 100));
  }
  EXPECT_EQ(vp.settings.writes.size(), writes);  // the choice is stored nowhere
}

// ---------------------------------------------------------------- names in the store

TEST_F(OptionsTest, AnyCharacterOfANameIsStoredAndReadBackUnchanged) {
  // A real settings file in a temporary folder, so each name goes through the on-disk format.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  platform::QtSettingsStore settings(folder.filePath(QStringLiteral("velmora.ini")));
  platform::Platform p = vp.platform();
  platform::Platform onDisk{settings, p.sound, p.display, p.screen, p.pump, p.timers, p.random, p.links,
                            p.dialogs, p.lifetime};
  // Names with markup, characters the ini format treats specially, letters outside ASCII, and one
  // character outside the basic plane.
  const QString names[] = {
      QStringLiteral("<b>x</b>"),
      QStringLiteral("Zoë & Ünal Ça"),
      QStringLiteral("  a,b;c=d \"q\" #\\ "),
      QStringLiteral("[*] Łukasz ß"),
      QStringLiteral("\U0001F41F fish %1 'x'"),
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    window = std::make_unique<ui::quelm>(onDisk);
    start();
    openOptions();
    type(options()->player1, name);
    enter(options()->player1);
    // Shown as text, angle brackets and all.
    EXPECT_EQ(currentPlayerLabel(), QStringLiteral("Current Player  ") + name.toUpper());
    // As plain text, markup such as <b> is shown rather than rendered.
    EXPECT_EQ(options()->lblcurrentplayer->textFormat(), Qt::PlainText);
    EXPECT_EQ(options()->machine[1]->caption(), name.toUpper());
    // The title the desktop is given, where "[*]" would otherwise vanish.
    ASSERT_NE(w().windowHandle(), nullptr);
    EXPECT_EQ(w().windowHandle()->title(), QStringLiteral("Current Player       ") + name.toUpper());
    options()->btnokplayer->click();

    // A second store object reads the file afresh, so the check does not see what the first one
    // has in memory.
    platform::QtSettingsStore reread(folder.filePath(QStringLiteral("velmora.ini")));
    EXPECT_EQ(reread.readSetting(QStringLiteral("player1"), QStringLiteral("currentplayer")), name);
    window = std::make_unique<ui::quelm>(onDisk);
    start();
    // After a restart the title carries the name as stored, not upper-cased as it was after entry.
    EXPECT_EQ(s().record.currentPlayer, name);
    EXPECT_EQ(w().windowHandle()->title(), QStringLiteral("Current Player       ") + name);
  }
}

TEST_F(OptionsTest, AHandEditedNameOfMegabytesIsShownInPartAndKeptWhole) {
  // The cut falls inside a character outside the basic plane, which then
  // stays out whole.
  const QString caption = QStringLiteral("Current Player       ");
  // The caption plus the run of 'a's is kLongestShownText - 1 characters, so the fish's two UTF-16
  // units are the next ones. Cutting at kLongestShownText would split them, so the title stops
  // before the fish. The name then continues with 1 << 20 = 1048576 'b's.
  const QString name = QString(controls::kLongestShownText - caption.size() - 1, u'a') + QStringLiteral("\U0001F41F") +
                       QString(1 << 20, u'b');
  store(1, "currentplayer", name);
  start();
  EXPECT_EQ(s().record.currentPlayer, name);
  ASSERT_NE(w().windowHandle(), nullptr);
  EXPECT_EQ(w().windowHandle()->title(), (caption + name).left(controls::kLongestShownText - 1));

  openOptions();
  ASSERT_NE(options(), nullptr);
  EXPECT_EQ(stored(1, "currentplayer"), name);  // saved back as it was
  const struct {
    const char* control;
    QString caption, shown;
  } shown[] = {
      {"machine(1)", options()->machine[1]->caption(), options()->machine[1]->text()},
      {"lblcurrentplayer", options()->lblcurrentplayer->caption(), options()->lblcurrentplayer->text()},
      {"Btndeletedetails", options()->Btndeletedetails->caption(), options()->Btndeletedetails->text()},
  };
  for (const auto& control : shown) {
    SCOPED_TRACE(control.control);
    EXPECT_TRUE(control.caption.contains(name, Qt::CaseInsensitive));
    EXPECT_LE(control.shown.size(), controls::kLongestShownText);
    // Each control shows only the start of its caption, at most kLongestShownText long, while the
    // caption itself holds the whole name.
    EXPECT_TRUE(control.caption.startsWith(control.shown));
  }
}

// ---------------------------------------------------------------- a store that cannot be read

// A store that is there but cannot be read at start-up holds the player's
// records all the same: the game says so at once, plays on with an empty
// record, and no way of going on writes over what it could not read, even
// once the player has made the store readable again. A selection of the
// machine after that reads the record afresh.
class UnreadStoreTest : public OptionsTest {
 protected:
  void SetUp() override {
    // Builds the config folder and a store on its ini file, then saves two records straight
    // through game::saveRecord. The file's bytes are kept in before.
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkdir("config"));
    disk = std::make_unique<platform::QtSettingsStore>(iniPath(), 0);
    state::GameState alice, bob;
    alice.record.winRoll = 1;
    alice.record.reelSpeed = 4;
    alice.record.gamesPlayed = 7;
    alice.record.totalWagered = 140;
    alice.record.totalWon = 140;
    alice.record.bank = 1000;
    alice.record.amountInvested = 1000;
    alice.record.currentPlayer = QStringLiteral("Alice");
    bob.currentMachine = 2;
    bob.record.reelSpeed = 2;
    bob.record.gamesPlayed = 1;
    bob.record.totalWagered = 20;
    bob.record.bank = 280;
    bob.record.amountInvested = 300;
    bob.record.currentPlayer = QStringLiteral("Bob");
    // The first record, with bank 1000 and 7 games, goes to machine 1; the second, with bank 280,
    // goes to machine 2.
    ASSERT_TRUE(game::saveRecord(alice, *disk));
    ASSERT_TRUE(game::saveRecord(bob, *disk));
    // The exact bytes every way of going on must leave in the file.
    before = contents();
    platform::Platform p = vp.platform();
    onDisk.emplace(platform::Platform{*disk, p.sound, p.display, p.screen, p.pump, p.timers, p.random, p.links,
                                      p.dialogs, p.lifetime});
    window = std::make_unique<ui::quelm>(*onDisk);
  }
  void TearDown() override {
    // Permissions are given back first so the temporary folder and its file can be removed.
    readable();
    OptionsTest::TearDown();
  }
  QString folder() const { return QDir(root.path()).filePath("config"); }
  QString iniPath() const { return QDir(folder()).filePath("velmora.ini"); }
  QByteArray contents() const {
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // What the player does to the store, and then to mend it.
  void unreadable(bool wholeFolder) {
    // Mode 0 on the file alone, or on the folder above it.
    ASSERT_EQ(::chmod(QFile::encodeName(wholeFolder ? folder() : iniPath()).constData(), 0), 0);
  }
  void readable() {
    ::chmod(QFile::encodeName(folder()).constData(), 0755);
    ::chmod(QFile::encodeName(iniPath()).constData(), 0644);
  }

  QTemporaryDir root;
  std::unique_ptr<platform::QtSettingsStore> disk;
  std::optional<platform::Platform> onDisk;
  QByteArray before;
};

TEST_F(UnreadStoreTest, IsToldAtStartUpAndNeverWrittenOver) {
  struct Way {
    const char* what;
    // Acts as the player from the started game to its end; readable()
    // mends the store on the way.
    std::function<void()> act;
  };
  const Way ways[] = {
      {"mended, then the exit command",
       [&] {
         readable();
         c().mnuexit->trigger();
       }},
      {"mended at the exit's question, if one comes",
       [&] {
         vp.dialogs.tryAgain = {true, true};
         // When a try-again box appears, the handler makes the store readable again before it is
         // answered.
         vp.dialogs.onShown = [&](const Shown& box) {
           if (box.kind == Shown::TryAgain) readable();
         };
         w().close();
       }},
      {"the options window opened, then mended, OK",
       [&] {
         openOptions();
         readable();
         options()->btnokplayer->click();
         c().mnuexit->trigger();
       }},
      {"machine 2 and back to 1 selected, mended, the close box",
       [&] {
         openOptions();
         select(2);
         EXPECT_TRUE(s().recordUnread);
         select(1);
         readable();
         options()->close();
         w().close();
       }},
      {"machine 2 selected, mended, OK, then a name and the exit",
       [&] {
         openOptions();
         select(2);
         EXPECT_EQ(s().currentMachine, 2);
         EXPECT_EQ(s().record.bank, 0);
         readable();
         type(options()->player1, QStringLiteral("Eve"));
         enter(options()->player1);
         options()->btnokplayer->click();
         c().mnuexit->trigger();
       }},
      {"a terminate", [&] { w().endOnRequest(); }},
  };
  for (const bool wholeFolder : {false, true}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(wholeFolder ? "the folder" : "the file") + ", " + way.what);
      vp.dialogs.shown.clear();
      vp.dialogs.onShown = nullptr;
      vp.lifetime.ended = 0;
      {
        // Each way starts from the file as SetUp saved it.
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
      }
      window = std::make_unique<ui::quelm>(*onDisk);
      // Made unreadable after the window is built and before start() reads the store.
      unreadable(wholeFolder);
      std::string err;
      {
        // start() and the whole way run inside this scope, the ordinary-user run the root remark
        // further down relies on.
        AsOrdinaryUser user;
        testing::internal::CaptureStderr();
        start();
        EXPECT_EQ(vp.dialogs.shown.size(), 1u);
        // A placeholder box when none was shown, so the checks below fail instead of indexing an
        // empty list.
        const Shown box = vp.dialogs.shown.empty() ? Shown{Shown::Plain, {}, {}} : vp.dialogs.shown[0];
        EXPECT_EQ(box.kind, Shown::Information);
        EXPECT_EQ(box.title, QStringLiteral("Quelmar"));
        EXPECT_TRUE(box.text.contains(QStringLiteral("Settings file: ") + iniPath())) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("Reason: Permission denied"))) << box.text.toStdString();
        EXPECT_EQ(w().gate.depth(), 0);
        // The player plays on: a coin in.
        c().COINSIN->click();
        EXPECT_EQ(s().record.bank, 15);
        way.act();
        err = testing::internal::GetCapturedStderr();
      }
      // The read failure is also reported on standard error, with the file's path and the reason.
      EXPECT_NE(err.find("could not read the settings store (" + iniPath().toStdString() + ": Permission denied)"),
                std::string::npos)
          << err;
      // Told once; never asked to try again a save that must not happen.
      EXPECT_EQ(vp.dialogs.shown.size(), 1u);
      EXPECT_EQ(vp.lifetime.ended, 1);
      // A terminate leaves it unreadable, and without root we could not
      // read it back either.
      readable();
      // The file still holds exactly the bytes saved in SetUp.
      EXPECT_EQ(contents(), before);
    }
  }
}

TEST_F(UnreadStoreTest, TheRecordIsReadAfreshOnceTheStoreReads) {
  // Only the file is made unreadable here; the folder stays readable.
  unreadable(false);
  {
    AsOrdinaryUser user;
    testing::internal::CaptureStderr();
    start();
    c().COINSIN->click();
    readable();
    // The window lists the machines and selects the current one, which now
    // reads: the stored record takes the place of the unread one.
    openOptions();
    testing::internal::GetCapturedStderr();
  }
  // The stored record replaced the one in memory, and the 15 from the earlier coin went with it.
  EXPECT_FALSE(s().recordUnread);
  EXPECT_EQ(s().record.currentPlayer, QStringLiteral("Alice"));
  EXPECT_EQ(s().record.bank, 1000);
  EXPECT_EQ(s().record.gamesPlayed, 7);
  EXPECT_EQ(mainCaption(), QStringLiteral("Current Player       ALICE"));
  EXPECT_EQ(options()->machine[2]->caption(), QStringLiteral("BOB"));
  // From here on the record is saved as usual.
  options()->btnokplayer->click();
  c().COINSIN->click();
  w().close();
  platform::QtSettingsStore reread(iniPath());
  // The 1000 read back plus one coin of 15. Games stay at 7, and machine 2's 280 is untouched.
  EXPECT_EQ(reread.readSetting("player1", "bank"), QStringLiteral("1015"));
  EXPECT_EQ(reread.readSetting("player1", "games"), QStringLiteral("7"));
  EXPECT_EQ(reread.readSetting("player2", "bank"), QStringLiteral("280"));
}

}  // namespace
