// The side windows on a desktop of the test's own, bare and under a window
// manager: each is a transient of the main window, has the keyboard as soon
// as it opens, keeps its place, stays above the main window, and holds the
// main window behind it as a dialog does: a click there leaves it the
// keyboard, and the main window cannot be closed while it is open.
#include "tests/e2e/own_desktop.hpp"

#include <QProcess>
#include <QThread>

#include <functional>
#include <memory>

namespace e2e {
namespace {

struct Desktop {
  const char* what;
  bool windowManager;
};

void PrintTo(const Desktop& d, std::ostream* os) { *os << d.what; }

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

const std::vector<Side>& sides() {
  static const std::vector<Side> all = {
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
  return all;
}

class SideWindowsOnADesktop : public OnOwnDesktop, public ::testing::WithParamInterface<Desktop> {
 protected:
  void SetUp() override { startDesktop(GetParam().windowManager); }

  // The game started on this desktop, and its main window once in its place.
  std::optional<XDesktop::Client> startGame() {
    game = std::make_unique<GameRun>(gameBinary(), folder,
                                     QMap<QString, QString>{{"DISPLAY", QString::fromLatin1(display->name())}});
    return x->waitForPlaced(game->pid(), QStringLiteral("Current Player"));
  }

  std::optional<XDesktop::Client> open(const XDesktop::Client& main, const Side& side) {
    // On a loaded machine a click can land while the desktop still hands the
    // main window back from the last side window, and be lost; a player
    // would click again.
    std::optional<XDesktop::Client> opened;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
      if (!keys->click(main.geometry.topLeft() + map().menu(side.command))) return std::nullopt;
      opened = x->waitForPlaced(game->pid(), side.title, 10s);
    }
    return opened;
  }

  // Whether the window has the keyboard, and under a window manager is its
  // active window, once the desktop has acted on what came before.
  bool keepsTheKeyboard(unsigned long window) const {
    const auto has = [&] { return x->focus() == window && (!GetParam().windowManager || x->activeWindow() == window); };
    QThread::msleep(500);
    if (!waitFor(has, 5s)) return false;
    QThread::msleep(300);
    return has();
  }

  // Whether the game and the side window are still there a while after a
  // request that would have ended them.
  bool bothStay(const Side& side) const {
    QThread::msleep(300);
    return !waitFor([&] { return !game->running() || !x->find(game->pid(), side.title); }, 1500ms);
  }

  // Leaves the side window by its keys alone.
  void closeByKeys(const Side& side, const XDesktop::Client& opened) const {
    side.keys(*keys);
    if (side.thenTitle) {
      EXPECT_TRUE(waitFor([&] { return x->find(game->pid(), QString::fromLatin1(side.thenTitle)).has_value(); }, 10s))
          << "the keys did not reach it";
      ASSERT_TRUE(keys->click(opened.geometry.topLeft() + map().options("btnokplayer")));
    }
  }

  void waitsBehind(const Side& side) {
    const auto main = startGame();
    ASSERT_TRUE(main) << "no main window: " << game->errors().toStdString();
    // A part of the main window that none of them covers.
    const QPoint bare = main->geometry.bottomRight() - QPoint(20, 20);
    const auto opened = open(*main, side);
    ASSERT_TRUE(opened) << "did not open";
    ASSERT_FALSE(x->outer(opened->id).contains(bare));
    ASSERT_TRUE(keepsTheKeyboard(opened->id)) << "never had the keyboard";

    ASSERT_TRUE(keys->click(bare));
    EXPECT_TRUE(keepsTheKeyboard(opened->id)) << "a click on the main window took the keyboard";

    ASSERT_TRUE(x->askToClose(main->id));
    ASSERT_TRUE(bothStay(side)) << "the main window's close box ended the game";
    if (GetParam().windowManager) {
      ASSERT_TRUE(x->askManagerToClose(main->id));
      ASSERT_TRUE(bothStay(side)) << "a close through the window manager ended the game";
      // Alt+F4 after a click on the main window closes the window that has
      // the keyboard, the side window, and not the game.
      ASSERT_TRUE(keys->click(bare));
      EXPECT_TRUE(keepsTheKeyboard(opened->id)) << "a click on the main window took the keyboard";
      ASSERT_TRUE(keys->key(QStringLiteral("alt+F4")));
      ASSERT_TRUE(waitFor([&] { return !x->find(game->pid(), side.title); }, 10s)) << "Alt+F4 left it open";
      ASSERT_FALSE(waitFor([&] { return !game->running(); }, 1500ms)) << "Alt+F4 ended the game";
    } else {
      EXPECT_TRUE(keepsTheKeyboard(opened->id)) << "the keyboard left it after the close request";
      closeByKeys(side, *opened);
      ASSERT_TRUE(waitFor([&] { return !x->find(game->pid(), side.title); }, 10s)) << "still open";
    }
    ASSERT_TRUE(x->find(game->pid(), QStringLiteral("Current Player")));

    // With the side window closed, the main window's close box ends the game.
    QThread::msleep(300);
    ASSERT_TRUE(x->askToClose(main->id));
    EXPECT_TRUE(game->waitForCleanExit()) << game->errors().toStdString();
    EXPECT_TRUE(readSection(folder.read(), QStringLiteral("player1"))) << "nothing saved at the close";
  }

};

TEST_P(SideWindowsOnADesktop, OpenAsTransientsThatHaveTheKeyboard) {
  const auto main = startGame();
  ASSERT_TRUE(main) << "no main window: " << game->errors().toStdString();
  EXPECT_EQ(x->outer(main->id).topLeft(), QPoint(0, 0));

  for (const Side& side : sides()) {
    SCOPED_TRACE(side.title);
    const auto opened = open(*main, side);
    ASSERT_TRUE(opened) << "did not open";
    EXPECT_EQ(x->transientFor(opened->id), main->id);
    EXPECT_EQ(x->outer(opened->id).topLeft(), side.place);
    EXPECT_TRUE(waitFor([&] { return x->focus() == opened->id; }, 5s)) << "the keyboard stayed elsewhere";
    EXPECT_TRUE(x->above(opened->id, main->id));
    if (GetParam().windowManager) {
      // Asked to bring the main window forward, the desktop keeps its
      // transient above it.
      QProcess raise;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display->name()));
      raise.setProcessEnvironment(env);
      raise.start(QStringLiteral("xdotool"), {"windowraise", QString::number(main->id)});
      ASSERT_TRUE(raise.waitForFinished(10000));
      QThread::msleep(300);
      EXPECT_TRUE(x->above(opened->id, main->id)) << "fell behind the main window";
    }
    closeByKeys(side, *opened);
    // The next window opens only once the main window takes input again.
    ASSERT_TRUE(waitFor([&] { return !x->find(game->pid(), side.title); }, 10s)) << "still open";
  }
  game->terminate();
  EXPECT_TRUE(game->waitForCleanExit()) << game->errors().toStdString();
}

// A click on the main window, or a request to close it from its title bar,
// a task bar or the keyboard, while a side window is open; each window in a
// game of its own, which ends as usual once the side window has closed.
TEST_P(SideWindowsOnADesktop, TheMainWindowWaitsBehindThem) {
  for (const Side& side : sides()) {
    SCOPED_TRACE(side.title);
    waitsBehind(side);
  }
}

// Disabled behind a side window, the main window loses its keyboard focus;
// once it takes input again, the space bar presses the control that had it
// before: at start-up the first bet, one coin a line, never the last, twenty.
TEST_P(SideWindowsOnADesktop, TheSpaceBarAfterEachPlaysTheBetOfStartUp) {
  for (const Side& side : sides()) {
    SCOPED_TRACE(side.title);
    folder.write(recordFile(0, 1, 10000, 0, 0, 10000, 0, {}));
    const auto main = startGame();
    ASSERT_TRUE(main) << "no main window: " << game->errors().toStdString();
    const auto opened = open(*main, side);
    ASSERT_TRUE(opened) << "did not open";
    ASSERT_TRUE(keepsTheKeyboard(opened->id)) << "never had the keyboard";
    closeByKeys(side, *opened);
    ASSERT_TRUE(waitFor([&] { return !x->find(game->pid(), side.title); }, 10s)) << "still open";
    // On a bare desktop the player clicks the main window to type to it.
    ASSERT_TRUE(keys->click(main->geometry.bottomRight() - QPoint(20, 20)));
    ASSERT_TRUE(keepsTheKeyboard(main->id)) << "the main window never had the keyboard";
    ASSERT_TRUE(keys->key(QStringLiteral("space")));
    // The bet is taken before the reels move; a close then saves it.
    QThread::msleep(1500);
    ASSERT_TRUE(x->askToClose(main->id));
    ASSERT_TRUE(game->waitForCleanExit()) << game->errors().toStdString();
    const auto saved = readSection(folder.read(), QStringLiteral("player1"));
    ASSERT_TRUE(saved) << "nothing saved at the close";
    EXPECT_EQ(saved->number("games"), 1);
    EXPECT_EQ(saved->number("wager"), 20);
  }
}

// The options window's own message box is modal over it in turn: it takes
// the keyboard, keeps it through a click on the main window, and leaves the
// options window working once answered.
TEST_P(SideWindowsOnADesktop, TheOptionsWindowsMessageTakesTheKeyboardOverIt) {
  const auto main = startGame();
  ASSERT_TRUE(main) << "no main window: " << game->errors().toStdString();
  const Side& options = sides().back();
  const auto opened = open(*main, options);
  ASSERT_TRUE(opened) << "did not open";
  ASSERT_TRUE(keepsTheKeyboard(opened->id)) << "never had the keyboard";

  // Enter in the empty name box.
  ASSERT_TRUE(keys->key(QStringLiteral("Return")));
  const auto box = x->waitForPlaced(game->pid(), QStringLiteral("Quelmar"), 10s);
  ASSERT_TRUE(box) << "no message";
  EXPECT_TRUE(keepsTheKeyboard(box->id)) << "the message did not take the keyboard";
  ASSERT_TRUE(keys->click(main->geometry.bottomRight() - QPoint(20, 20)));
  EXPECT_TRUE(keepsTheKeyboard(box->id)) << "a click on the main window took the keyboard from the message";
  ASSERT_TRUE(keys->key(QStringLiteral("Return")));
  ASSERT_TRUE(waitFor([&] { return !x->find(game->pid(), QStringLiteral("Quelmar")); }, 10s)) << "the message stayed";

  if (GetParam().windowManager)
    EXPECT_TRUE(keepsTheKeyboard(opened->id)) << "the keyboard did not come back";
  else  // nobody hands it back on a bare desktop: the player clicks the name box
    ASSERT_TRUE(keys->click(opened->geometry.topLeft() + map().options("player1")));
  closeByKeys(options, *opened);
  ASSERT_TRUE(waitFor([&] { return !x->find(game->pid(), options.title); }, 10s)) << "still open";
  game->terminate();
  EXPECT_TRUE(game->waitForCleanExit()) << game->errors().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SideWindowsOnADesktop,
                         ::testing::Values(Desktop{"no window manager", false}, Desktop{"openbox", true}));

}  // namespace
}  // namespace e2e
