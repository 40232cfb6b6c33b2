// Ending the real program from outside, over the virtual platform with the
// real display-mode switcher on a fake display.
#include "fake_mode_backend.hpp"
#include "platform/termination.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using Mode = platform::ModeBackend::Mode;
const Mode kDesktop{1920, 1080, 0};

class TerminationTest : public ::testing::Test {
 protected:
  TerminationTest() {
    vp.settings.values.insert("player1/bank", "500");
    vp.settings.values.insert("player1/currentplayer", "Ann");
  }

  std::unique_ptr<platform::TerminationRequests> startUp() {
    return platform::startUpGuarded(switcher, vp.lifetime, [this] { window.Form_Load(); },
                                    [this] { window.endOnRequest(); });
  }

  // Lets the event loop run until the program has ended; a request that
  // goes astray leaves it running.
  void runUntilEnded() {
    const QDeadlineTimer limit(10000);
    while (vp.lifetime.ended == 0 && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  platform::VirtualPlatform vp;
  FakeModeBackend display;
  platform::ModeSwitcher switcher{display};
  ui::quelm window{vp.platform().with({.display = &switcher})};
};

TEST_F(TerminationTest, ASignalDuringStartUpPutsTheDisplayBackAndSavesNothing) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    vp.lifetime.ended = 0;
    display.now = kDesktop;
    display.applied.clear();
    // Right after the switch to 800 x 600, before the record is read.
    display.afterApply = [&] {
      display.afterApply = nullptr;
      std::raise(sig);
    };
    const auto requests = startUp();

    EXPECT_EQ(vp.lifetime.ended, 1);
    EXPECT_EQ(display.applied, (std::vector<Mode>{{800, 600, 1}, kDesktop}));
    EXPECT_EQ(display.now, kDesktop);
    EXPECT_TRUE(vp.settings.writes.isEmpty());
  }
}

TEST_F(TerminationTest, ASignalAfterStartUpClosesTheWindowAndSaves) {
  const auto requests = startUp();
  EXPECT_EQ(display.now, (Mode{800, 600, 1}));
  EXPECT_EQ(vp.lifetime.ended, 0);

  std::raise(SIGTERM);
  runUntilEnded();
  EXPECT_EQ(vp.lifetime.ended, 1);
  EXPECT_EQ(display.now, kDesktop);
  EXPECT_EQ(vp.settings.writes.size(), 8);
  EXPECT_EQ(vp.settings.values.value("player1/bank"), "500");
}

// No window may hold up a logout: a save that fails on a signal goes to
// standard error only, even while the close box's question is open.
class FailedSaveOnASignal : public TerminationTest {
 protected:
  FailedSaveOnASignal() { vp.settings.failWrites = true; }
  void expectReported(const std::string& err) {
    EXPECT_NE(err.find("quelmar: could not save the record of machine 1 to the settings store (" +
                       vp.settings.file.toStdString() + ": No space left on device)"),
              std::string::npos)
        << err;
  }
};

TEST_F(FailedSaveOnASignal, WhilePlayingEndsWithoutAWindow) {
  const auto requests = startUp();
  testing::internal::CaptureStderr();
  std::raise(SIGTERM);
  runUntilEnded();
  expectReported(testing::internal::GetCapturedStderr());
  EXPECT_EQ(vp.lifetime.ended, 1);
  EXPECT_TRUE(vp.dialogs.shown.empty());
  EXPECT_EQ(display.now, kDesktop);
}

TEST_F(FailedSaveOnASignal, DuringTheClosesQuestionEndsWithoutItsAnswer) {
  const auto requests = startUp();
  int endedInQuestion = -1;
  vp.dialogs.onShown = [&](const platform::RecordingDialogs::Shown&) {
    std::raise(SIGTERM);
    runUntilEnded();
    endedInQuestion = vp.lifetime.ended;
  };
  testing::internal::CaptureStderr();
  window.close();
  expectReported(testing::internal::GetCapturedStderr());
  ASSERT_EQ(vp.dialogs.shown.size(), 1u);
  EXPECT_EQ(vp.dialogs.shown[0].kind, platform::RecordingDialogs::Shown::TryAgain);
  EXPECT_EQ(endedInQuestion, 1);
  EXPECT_EQ(display.now, kDesktop);
}

// Another program holds the store's lock, and the request comes while a save
// waits for it: that save gives up, no box tells of it, no question asks
// about it, and the program ends.
TEST_F(FailedSaveOnASignal, WhileASaveWaitsOnAnotherProgramsLockEndsWithoutAWindow) {
  vp.settings.failWith = EWOULDBLOCK;
  vp.settings.failReason = "another running program holds its lock, " + vp.settings.file + ".lock";
  const struct {
    const char* what;
    std::function<void(ui::quelm&)> act;
  } cases[] = {
      {"the options window's opening save", [](ui::quelm& w) { w.controls.mnuplayer->trigger(); }},
      {"the close box's save", [](ui::quelm& w) { w.close(); }},
      {"the exit command's save", [](ui::quelm& w) { w.controls.mnuexit->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vp.lifetime = {};
    vp.dialogs.shown.clear();
    display.now = kDesktop;
    ui::quelm game{vp.platform().with({.display = &switcher})};
    const auto requests = platform::startUpGuarded(switcher, vp.lifetime, [&] { game.Form_Load(); },
                                                   [&] { game.endOnRequest(); });
    bool signalled = false;
    vp.settings.onChange = [&] {
      if (signalled) return;
      signalled = true;
      std::raise(SIGTERM);
      vp.lifetime.requested = true;
    };
    testing::internal::CaptureStderr();
    c.act(game);
    runUntilEnded();
    const std::string err = testing::internal::GetCapturedStderr();
    vp.settings.onChange = nullptr;
    EXPECT_TRUE(signalled);
    EXPECT_EQ(vp.lifetime.ended, 1);
    EXPECT_TRUE(vp.dialogs.shown.empty()) << vp.dialogs.shown.front().text.toStdString();
    EXPECT_EQ(display.now, kDesktop);
    EXPECT_NE(err.find("(" + vp.settings.file.toStdString() + ": another running program holds its lock"),
              std::string::npos)
        << err;
  }
}

TEST_F(TerminationTest, SignalsGetTheirEarlierHandlingBackAfterwards) {
  struct sigaction before {}, after {};
  ::sigaction(SIGTERM, nullptr, &before);
  { const auto requests = startUp(); }
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
