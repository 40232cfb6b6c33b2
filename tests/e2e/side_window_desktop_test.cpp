// The side windows on a desktop of the test's own, bare and under a window
// manager: each is a transient of the main window, has the keyboard as soon
// as it opens, keeps its place, and stays above the main window.
#include "tests/e2e/end_to_end.hpp"
#include "tests/e2e/x_desktop.hpp"

#include <QProcess>
#include <QThread>

#include <functional>

namespace e2e {
namespace {

struct Desktop {
  const char* what;
  bool windowManager;
};

void PrintTo(const Desktop& d, std::ostream* os) { *os << d.what; }

class SideWindowsOnADesktop : public EndToEnd, public ::testing::WithParamInterface<Desktop> {};

// Each window opened from its menu command and left by the keyboard alone.
struct Side {
  const char* command;
  const char* title;
  QPoint place;  // its outer top-left corner on the screen
  std::function<void(const XInput&)> keys;
  // The main window's title once the keys have acted on a window they do
  // not close, which its button then closes; null when the keys close it.
  const char* thenTitle;
};

TEST_P(SideWindowsOnADesktop, OpenAsTransientsThatHaveTheKeyboard) {
  PrivateDisplay display;
  ASSERT_FALSE(display.name().isEmpty()) << "no Xvfb for a display of our own";
  std::optional<WindowManager> wm;
  if (GetParam().windowManager) {
    wm.emplace(display.name());
    ASSERT_TRUE(wm->running()) << "openbox did not start; tools/setup.sh test installs it";
  }
  const XDesktop x(display.name());
  ASSERT_TRUE(x.connected());
  const XInput input(display.name());

  SettingsFolder folder;
  GameRun run(gameBinary(), folder, {{"DISPLAY", QString::fromLatin1(display.name())}});
  const auto main = x.waitForPlaced(run.pid(), QStringLiteral("Current Player"));
  ASSERT_TRUE(main) << "no main window: " << run.errors().toStdString();
  EXPECT_EQ(x.outer(main->id).topLeft(), QPoint(0, 0));

  const Side sides[] = {
      {"mnuptble", "QUELM PAYTABLE", QPoint(0, 0), [](const XInput& in) { in.key("Escape"); }, nullptr},
      {"mnuabout", "About quelmar", QPoint(0, 0), [](const XInput& in) { in.key("Return"); }, nullptr},
      // Machine selection puts the keyboard into the name box.
      {"mnuplayer", "Quelm Options", QPoint(23, 100),
       [](const XInput& in) {
         in.type(QStringLiteral("kay"));
         in.key("Return");
       },
       "Current Player       KAY"},
  };
  for (const Side& side : sides) {
    SCOPED_TRACE(side.title);
    // On a loaded machine a click can land while the desktop still hands the
    // main window back from the last side window, and be lost; a player
    // would click again.
    std::optional<XDesktop::Client> opened;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
      ASSERT_TRUE(input.click(main->geometry.topLeft() + map().menu(side.command)));
      opened = x.waitForPlaced(run.pid(), side.title, 10s);
    }
    ASSERT_TRUE(opened) << "did not open";
    EXPECT_EQ(x.transientFor(opened->id), main->id);
    EXPECT_EQ(x.outer(opened->id).topLeft(), side.place);
    EXPECT_TRUE(waitFor([&] { return x.focus() == opened->id; }, 5s)) << "the keyboard stayed elsewhere";
    EXPECT_TRUE(x.above(opened->id, main->id));
    if (GetParam().windowManager) {
      // Asked to bring the main window forward, the desktop keeps its
      // transient above it.
      QProcess raise;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.name()));
      raise.setProcessEnvironment(env);
      raise.start(QStringLiteral("xdotool"), {"windowraise", QString::number(main->id)});
      ASSERT_TRUE(raise.waitForFinished(10000));
      QThread::msleep(300);
      EXPECT_TRUE(x.above(opened->id, main->id)) << "fell behind the main window";
    }
    side.keys(input);
    if (side.thenTitle) {
      EXPECT_TRUE(waitFor([&] { return x.find(run.pid(), QString::fromLatin1(side.thenTitle)).has_value(); }, 10s))
          << "the keys did not reach it";
      ASSERT_TRUE(input.click(opened->geometry.topLeft() + map().options("btnokplayer")));
    }
    // The next window opens only once the main window takes input again.
    ASSERT_TRUE(waitFor([&] { return !x.find(run.pid(), side.title); }, 10s)) << "still open";
  }
  run.terminate();
  EXPECT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SideWindowsOnADesktop,
                         ::testing::Values(Desktop{"no window manager", false}, Desktop{"openbox", true}));

}  // namespace
}  // namespace e2e
