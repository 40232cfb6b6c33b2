/*
 * Starts the game window over the recording virtual platform `vp` and checks what start-up and
 * shutdown leave behind: window state, captions, display-mode calls, sounds, settings writes and
 * the lifetime's end count. Each test arranges the store or screen through `vp` before `Form_Load`
 * runs. Some tests then end the window through `close`, the exit command or `Form_QueryUnload` and
 * read the recordings back.
 */
#include "game/startup_shutdown.hpp"
#include "window_fixture.hpp"

#include <QAction>

#include <deque>
#include <functional>
#include <stdexcept>

namespace {

using Call = platform::RecordingSoundPlayer::Call;

class StartupTest : public WindowTest {
 protected:
  // Keys are seeded under the "player1/" section that the assertions read back. For example,
  // `store("bank", "150")` inserts "player1/bank" = "150" before `Form_Load` reads the record.
  void store(const char* key, const QString& text) {
    vp.settings.values.insert(QStringLiteral("player1/") + QLatin1String(key), text);
  }
};

TEST_F(StartupTest, FirstRunWithAnEmptyStore) {
  w().Form_Load();

  EXPECT_TRUE(w().isVisible());
  EXPECT_EQ(w().pos(), QPoint(0, 0));
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Current Player       "));
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("0"));
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 0"));
  EXPECT_EQ(w().state.linesPlayed, 20);
  EXPECT_EQ(w().state.record.reelSpeed, 1);
  EXPECT_EQ(w().state.currentMachine, 1);
  EXPECT_EQ(w().state.betPerLine, 0);
  EXPECT_FALSE(w().state.keyShortcutOn);
  // The only display call at start-up is the switch to 800x600; the matching "restore" appears
  // only once the window closes.
  EXPECT_EQ(vp.display.calls, QStringList{"change 800x600"});
  EXPECT_EQ(w().focusWidget(), c().play[1]);

  // The start-up sound is the smallest win's, loaded from the sound bank.
  ASSERT_EQ(vp.sound.calls.size(), 1u);
  EXPECT_EQ(vp.sound.calls[0].kind, Call::Play);
  EXPECT_FALSE(w().sounds.sndWave101.isEmpty());
  EXPECT_EQ(vp.sound.calls[0].wave, w().sounds.sndWave101);

  // Nothing is written until the window closes; then all eight keys are.
  EXPECT_TRUE(vp.settings.writes.isEmpty());
  w().close();
  // All eight keys are written at close, even empty ones such as the player's name, which is saved
  // as an empty string.
  EXPECT_EQ(vp.settings.writes.size(), 8);
  EXPECT_EQ(vp.settings.values.value("player1/reelspeed"), QStringLiteral("1"));
  EXPECT_EQ(vp.settings.values.value("player1/bank"), QStringLiteral("0"));
  EXPECT_EQ(vp.settings.values.value("player1/currentplayer"), QString());
  EXPECT_EQ(vp.display.calls.last(), QStringLiteral("restore"));
  EXPECT_EQ(vp.lifetime.ended, 1);
}

TEST_F(StartupTest, RefusesADesktopThatIsNotAt96DotsPerInch) {
  vp.screen.dpi = 120;
  store("bank", "500");
  w().Form_Load();

  ASSERT_EQ(vp.dialogs.shown.size(), 1u);
  const auto& box = vp.dialogs.shown[0];
  EXPECT_EQ(box.kind, platform::RecordingDialogs::Shown::Information);
  EXPECT_EQ(box.title, QStringLiteral("               LARGE FONTS BEING USED !!!"));
  const QStringList lines = box.text.split(u'\r');
  // The text ends with a carriage return, so splitting on '\r' gives eleven lines plus one empty
  // final part.
  ASSERT_EQ(lines.size(), 12);  // eleven lines, each ended by a carriage return
  EXPECT_EQ(lines[0], QStringLiteral("You are still using Large Fonts!!,This Game Will Not Run Correctly."));
  EXPECT_EQ(lines[8], QStringLiteral("A Re-Boot Is Then Required"));
  EXPECT_EQ(lines[9], QString());
  EXPECT_EQ(lines[10], QStringLiteral("To Change Back After Do The Reverse :-"));
  EXPECT_EQ(lines[11], QString());

  EXPECT_EQ(vp.lifetime.ended, 1);
  EXPECT_EQ(w().state.screenDpi, 120);
  EXPECT_FALSE(w().isVisible());
  EXPECT_TRUE(vp.display.calls.isEmpty());
  EXPECT_TRUE(vp.settings.writes.isEmpty());
  EXPECT_TRUE(vp.sound.calls.empty());
  // The store holds 500 here, yet the bank stays 0, which shows the dots-per-inch check ends the
  // program before the record is read.
  EXPECT_EQ(w().state.record.bank, 0);  // the record was never read
}

TEST_F(StartupTest, ShowsTheStoredRecord) {
  store("bank", "150");
  store("currentplayer", "Mary Lou");
  store("reelspeed", "3");
  w().Form_Load();
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Current Player       Mary Lou"));
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("150"));
  // The credit caption shows the bank divided by 100: 150 becomes "$ 1.5".
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 1.5"));
  EXPECT_EQ(w().state.record.reelSpeed, 3);  // usable, though no option offers it
}

TEST_F(StartupTest, AReelSpeedBelowOneBecomesOne) {
  for (const char* stored : {"0", "-4"}) {
    SCOPED_TRACE(stored);
    store("reelspeed", stored);
    // A fresh window is built each pass so `Form_Load` reads the record again. `store` overwrites
    // the same key, so the second pass sees "-4".
    window = std::make_unique<ui::quelm>(vp.platform());
    w().Form_Load();
    EXPECT_EQ(w().state.record.reelSpeed, 1);
  }
}

TEST_F(StartupTest, ClosingStopsTheMusicBeforeSaving) {
  w().Form_Load();
  // Looping music is started straight on the recorder, so the last recorded call must be
  // `Form_QueryUnload`'s stop. The bank set after load shows the save writes the current state,
  // not the loaded one.
  vp.sound.playLooping(w().sounds.sndWave116);
  w().state.record.bank = 4321;
  w().Form_QueryUnload();
  EXPECT_TRUE(vp.sound.playing.isEmpty());
  EXPECT_EQ(vp.sound.calls.back().kind, Call::Stop);
  EXPECT_EQ(vp.settings.values.value("player1/bank"), QStringLiteral("4321"));
  EXPECT_EQ(vp.lifetime.ended, 1);
}

TEST_F(StartupTest, ExitPlaysTheClickAndSavesTheCurrentMachine) {
  w().Form_Load();
  w().state.currentMachine = 3;
  w().state.record.totalWon = 99;
  c().mnuexit->trigger();
  EXPECT_EQ(vp.sound.calls.back().kind, Call::Play);
  EXPECT_EQ(vp.sound.calls.back().wave, w().sounds.sndWave117);
  // The record is saved under the current machine's section: machine 3 writes "player3/total", and
  // player1 gets no total.
  EXPECT_EQ(vp.settings.values.value("player3/total"), QStringLiteral("99"));
  EXPECT_FALSE(vp.settings.contains("player1", "total"));
  EXPECT_EQ(vp.display.calls.last(), QStringLiteral("restore"));
  EXPECT_EQ(vp.lifetime.ended, 1);
}

TEST_F(StartupTest, AFailingPayOutNeitherStopsTheOthersNorTheSave) {
  w().Form_Load();
  w().state.record.bank = 100;
  // The first owed payout throws, yet the second still runs, so the saved bank is 100 + 50 = 150.
  w().owed.add([] { throw std::out_of_range("no such free game"); });
  w().owed.add([this] { w().state.record.bank += 50; });
  w().close();
  EXPECT_EQ(vp.settings.values.value("player1/bank"), QStringLiteral("150"));
  EXPECT_EQ(vp.lifetime.ended, 1);
}

// A record that cannot be saved at the end is put to the player: try again
// after mending the store, or quit knowing the session is lost.
TEST_F(StartupTest, AFailedSaveAtTheEndAsksTryAgainOrQuit) {
  using Shown = platform::RecordingDialogs::Shown;
  // `answers` are the player's replies to each try-again question, taken in order. `questions` is
  // how many boxes the case expects. `stored` says whether the bank finally reaches the store.
  struct Case {
    const char* what;
    std::function<void(ui::quelm&)> end;
    std::deque<bool> answers;
    int mendedAtQuestion;  // the question at which the player frees space, 0 never
    int questions;
    bool stored;
  };
  const Case cases[] = {
      {"close box, quit", [](ui::quelm& w) { w.close(); }, {}, 0, 1, false},
      {"close box, try again once mended", [](ui::quelm& w) { w.close(); }, {true}, 1, 1, true},
      {"exit command, try again twice", [](ui::quelm& w) { w.controls.mnuexit->trigger(); }, {true, true}, 2, 2, true},
      {"exit command, try again, then quit", [](ui::quelm& w) { w.controls.mnuexit->trigger(); }, {true}, 0, 2, false},
  };
  // Each case clears the recorders and builds a new window, so dialog counts and the end count
  // start from zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vp.settings.values.clear();
    vp.settings.failWrites = false;
    vp.dialogs.shown.clear();
    vp.lifetime.ended = 0;
    window = std::make_unique<ui::quelm>(vp.platform());
    w().Form_Load();
    s().record.bank = 4980;
    vp.settings.failWrites = true;
    vp.dialogs.tryAgain = c.answers;
    vp.dialogs.onShown = [&](const Shown&) {
      // For "exit command, try again twice": the first save fails and the answer is to try again.
      // At the second question the store is mended, the retry succeeds, and the bank is stored
      // after 2 questions. In "try again, then quit", the second question finds no answer left and
      // the bank stays unsaved.
      if (static_cast<int>(vp.dialogs.shown.size()) == c.mendedAtQuestion) vp.settings.failWrites = false;
      EXPECT_EQ(vp.lifetime.ended, 0);  // the program waits for the answer
    };
    // Each failed save also reports to standard error; that output is captured and dropped.
    testing::internal::CaptureStderr();
    c.end(w());
    testing::internal::GetCapturedStderr();
    vp.dialogs.onShown = nullptr;

    ASSERT_EQ(static_cast<int>(vp.dialogs.shown.size()), c.questions);
    for (const Shown& box : vp.dialogs.shown) {
      EXPECT_EQ(box.kind, Shown::TryAgain);
      EXPECT_EQ(box.title, QStringLiteral("Quelmar"));
      EXPECT_TRUE(box.text.contains(vp.settings.file));
      EXPECT_TRUE(box.text.contains(QStringLiteral("No space left on device")));
    }
    EXPECT_EQ(vp.settings.values.value("player1/bank"), c.stored ? QStringLiteral("4980") : QString());
    EXPECT_EQ(vp.lifetime.ended, 1);
    EXPECT_EQ(vp.display.calls.last(), QStringLiteral("restore"));
  }
}

// Every sound resource must begin with "RIFF", the WAV container's header.
TEST_F(StartupTest, SoundBankHoldsEveryResource) {
  w().Form_Load();
  const state::SoundBank& s = w().sounds;
  for (const QByteArray* wave : {&s.sndWave101, &s.sndWave102, &s.sndWave103, &s.sndWave104, &s.sndWave105,
                                 &s.sndWave106, &s.sndWave107, &s.sndWave108, &s.sndWave109, &s.sndWave111,
                                 &s.sndWave112, &s.sndWave113, &s.sndWave114, &s.sndWave116, &s.sndWave117})
    EXPECT_TRUE(wave->startsWith("RIFF"));
}

}  // namespace
