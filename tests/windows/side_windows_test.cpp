// The pay-table and about windows and the link opener, through their
// handlers on the virtual-time platform.
#include "side_fixture.hpp"
#include "resources/art/artwork.hpp"
#include "windows/url.hpp"

#include <QMainWindow>
#include <QWindow>

#include <stdexcept>

namespace {

using Shown = platform::RecordingDialogs::Shown;

// An empty subclass, so these tests run under their own fixture name while using the window
// lookups, key helpers and start-up of SideWindowTest.
class SideWindowsTest : public SideWindowTest {};

TEST_F(SideWindowsTest, NeitherOpensDuringAFreeGame) {
  start();
  c().pannomoney->show();
  // With a free game counted, the test expects both menu items to do nothing at all: no window, no
  // sound, the no-credit panel left showing and the main window still enabled.
  s().freeGameNumber = 1;
  c().mnuptble->trigger();
  c().mnuabout->trigger();
  EXPECT_EQ(pays(), nullptr);
  EXPECT_EQ(about(), nullptr);
  EXPECT_TRUE(vp.sound.calls.empty());
  EXPECT_FALSE(c().pannomoney->isHidden());
  EXPECT_TRUE(w().isEnabled());
}

TEST_F(SideWindowsTest, ThePayTableOpensInTheCornerOverAHiddenNoCreditPanel) {
  start();
  // The main window is moved away from the origin first, so finding the pay table at (0, 0) shows
  // it is put in the screen's corner and not placed relative to the main window.
  w().move(150, 120);
  c().pannomoney->show();
  c().pandouble->show();  // the gamble does not stand in its way
  // The round is in its gamble phase with the gamble panel showing, and the pay table is still
  // expected to open.
  s().phase = state::RoundPhase::Gamble;
  c().mnuptble->trigger();

  ASSERT_NE(pays(), nullptr);
  ASSERT_EQ(vp.sound.calls.size(), 1u);
  // Opening plays exactly one sound, the same wave the about window plays.
  EXPECT_EQ(vp.sound.calls[0].wave, w().sounds.sndWave117);
  EXPECT_TRUE(c().pannomoney->isHidden());
  // The main window stays disabled while the pay table shows, so its controls take no input.
  EXPECT_FALSE(w().isEnabled());
  EXPECT_EQ(pays()->pos(), QPoint(0, 0));
  EXPECT_EQ(pays()->size(), QSize(500, 330));
  EXPECT_EQ(pays()->windowTitle(), QStringLiteral("QUELM PAYTABLE"));
  EXPECT_EQ(pays()->focusWidget(), pays()->btnunloadpays);
  EXPECT_EQ(pays()->btnunloadpays->caption(), QStringLiteral("Close Paytable"));
  EXPECT_EQ(pays()->btnunloadpays->geometry(), QRect(120, 32, 97, 22));

  // Closing leaves the no-credit panel hidden rather than showing it again, and the gamble panel
  // is left as it was.
  pays()->btnunloadpays->click();
  EXPECT_TRUE(c().pannomoney->isHidden());
  EXPECT_FALSE(c().pandouble->isHidden());
}

TEST_F(SideWindowsTest, TheAboutWindowNamesTheProgramAndOpensInTheCorner) {
  start();
  w().move(150, 120);
  c().mnuabout->trigger();

  ASSERT_NE(about(), nullptr);
  ASSERT_EQ(vp.sound.calls.size(), 1u);
  EXPECT_EQ(vp.sound.calls[0].wave, w().sounds.sndWave117);
  EXPECT_FALSE(w().isEnabled());
  EXPECT_EQ(about()->pos(), QPoint(0, 0));
  EXPECT_EQ(about()->windowTitle(), QStringLiteral("About quelmar"));
  EXPECT_EQ(about()->width(), 382);
  // 1815 twips outside; this desktop draws no frame.
  EXPECT_EQ(about()->frameGeometry().height(), 121);
  EXPECT_EQ(about()->focusWidget(), about()->cmdOK);
  ASSERT_NE(about()->windowHandle(), nullptr);
  EXPECT_EQ(about()->windowHandle()->transientParent(), w().windowHandle());
  EXPECT_NE(w().windowHandle(), nullptr);
  EXPECT_EQ(about()->control<controls::PictureBox>("picIcon")->picture().size(), QSize(32, 32));
  EXPECT_TRUE(about()->control<controls::TextLabel>("lblTitle")->caption().startsWith(QStringLiteral("Quelmar")));

  // Each control's expected place is written in twips and converted through controls::px before
  // comparing, so the test follows whatever scale px uses.
  struct Placed {
    const char* name;
    QRect twips;
  };
  const Placed placed[] = {
      {"picIcon", {180, 120, 480, 480}},
      {"lblTitle", {840, 120, 3135, 825}},
      {"cmdOK", {4200, 240, 1260, 345}},
      {"Label2", {60, 960, 2175, 375}},
      {"cmdpelgrin", {2280, 960, 3375, 315}},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.name);
    QWidget* control = about()->control(p.name);
    ASSERT_NE(control, nullptr);
    const QRect& t = p.twips;
    // Left, top, width and height are each converted on their own, so rounding applies to the
    // width and height rather than to the right and bottom edges.
    EXPECT_EQ(control->geometry(),
              QRect(controls::px(t.x()), controls::px(t.y()), controls::px(t.width()), controls::px(t.height())));
  }
  EXPECT_EQ(about()->cmdOK->text(), QStringLiteral("OK"));
  EXPECT_EQ(about()->control<controls::TextLabel>("Label2")->caption(), QStringLiteral("See More Slots At :-"));
  EXPECT_EQ(about()->cmdpelgrin->caption(), QStringLiteral("Pelgrin"));
  // The brand button is expected to use the artwork's serif family, not the window's default font.
  EXPECT_EQ(about()->cmdpelgrin->font().family(), art::serifFamily());
}

// On a desktop each side window is a modal dialog of the main window, which
// the desktop keeps above it, and it has the keyboard once it opens.
TEST_F(SideWindowsTest, EachOpensAsATransientOfTheMainWindowWithTheKeyboard) {
  // Opening, finding and the expected focus are functions because the window and its controls
  // exist only after the menu item has run, so each lookup must wait until then.
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<QWidget*()> window;
    std::function<QWidget*()> focused;
  };
  const Case cases[] = {
      {"options", [this] { c().mnuplayer->trigger(); }, [this] { return options(); },
       [this] { return options()->player1; }},
      {"pay table", [this] { c().mnuptble->trigger(); }, [this] { return pays(); },
       [this] { return pays()->btnunloadpays; }},
      {"about", [this] { c().mnuabout->trigger(); }, [this] { return about(); }, [this] { return about()->cmdOK; }},
  };
  // The game is started once, and the three cases run one after another against the same main
  // window.
  start();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The main window is made active and events are processed before each opening, so the
    // active-window check after opening shows a change that the opening caused.
    w().activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &w());
    k.open();
    QWidget* opened = k.window();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowType(), Qt::Dialog);
    ASSERT_NE(opened->windowHandle(), nullptr);
    EXPECT_EQ(opened->windowHandle()->transientParent(), w().windowHandle());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), opened);
    EXPECT_EQ(QApplication::focusWidget(), k.focused());
    // Modal, so the desktop's clicks and close requests for the main window
    // are turned away while it shows, and only then.
    EXPECT_EQ(QApplication::activeModalWidget(), opened);
    // After closing, the main window must be enabled again and no modal window may remain, so the
    // next case starts from the same state.
    opened->close();
    EXPECT_TRUE(w().isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(SideWindowsTest, EveryWayOfClosingGivesTheInputBackToTheMainWindow) {
  struct Way {
    const char* what;
    // The closing action gets both the window and its button, so one lambda serves the pay table
    // with its close button and the about window with its OK button.
    std::function<void(QWidget& window, QAbstractButton& button)> close;
  };
  const Way ways[] = {
      {"the button", [](QWidget&, QAbstractButton& button) { button.click(); }},
      {"the close box", [](QWidget& window, QAbstractButton&) { window.close(); }},
      {"Enter", [](QWidget& window, QAbstractButton&) { key(window.focusWidget(), Qt::Key_Return, "\r"); }},
      {"Esc", [](QWidget& window, QAbstractButton&) { key(window.focusWidget(), Qt::Key_Escape); }},
  };
  start();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    c().mnuptble->trigger();
    ASSERT_NE(pays(), nullptr);
    way.close(*pays(), *pays()->btnunloadpays);
    // shown() finds only visible windows, so a window that is merely hidden also counts as closed
    // here.
    EXPECT_EQ(pays(), nullptr);
    EXPECT_TRUE(w().isEnabled());

    c().mnuabout->trigger();
    ASSERT_NE(about(), nullptr);
    way.close(*about(), *about()->cmdOK);
    EXPECT_EQ(about(), nullptr);
    EXPECT_TRUE(w().isEnabled());
  }
}

// Disabled behind a side window, the main window loses its keyboard focus,
// and enabled again it would hand it to the first control in the tab order:
// the space bar would then press a bet the player never chose.
TEST_F(SideWindowsTest, TheKeyboardGoesBackToTheControlThatHadItBeforeTheWindowOpened) {
  // Each entry opens one side window and closes it a different way, so the return of focus is
  // checked after a button, Esc and the close box.
  struct Window {
    const char* what;
    std::function<void()> openAndClose;
  };
  const Window windows[] = {
      {"options, closed by OK",
       [this] {
         c().mnuplayer->trigger();
         // An ASSERT inside a lambda returns only from the lambda, so a missing window fails the
         // test but the steps after the call still run.
         ASSERT_NE(options(), nullptr);
         options()->btnokplayer->click();
       }},
      {"pay table, closed by Esc",
       [this] {
         c().mnuptble->trigger();
         ASSERT_NE(pays(), nullptr);
         key(pays()->focusWidget(), Qt::Key_Escape);
       }},
      {"about, closed by its close box",
       [this] {
         c().mnuabout->trigger();
         ASSERT_NE(about(), nullptr);
         about()->close();
       }},
  };
  // A new main window is built and the settings are cleared before the bank is stored, so start()
  // loads a game holding exactly that bank and nothing left from the previous case.
  const auto fresh = [this](const char* bank) {
    window = std::make_unique<ui::quelm>(vp.platform());
    vp.settings.values.clear();
    store(1, "bank", QString::fromLatin1(bank));
    start();
    w().activateWindow();
    QApplication::processEvents();
  };
  // Then the space bar, to whoever has the keyboard, as the desktop sends it.
  const auto space = [this] {
    // Whatever has the keyboard gets the space bar, so the test sees what the player would trigger
    // and not what a chosen widget would do.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    key(focused, Qt::Key_Space, QStringLiteral(" "));
  };
  // The desktop gives the keyboard back to the main window as the side window goes.
  const auto openAndClose = [this](const Window& side) {
    side.openAndClose();
    QApplication::processEvents();
    w().activateWindow();
    QApplication::processEvents();
  };
  for (const Window& side : windows) {
    SCOPED_TRACE(side.what);
    {
      SCOPED_TRACE("at start-up: one coin a line");
      fresh("10000");
      // Right after start-up the keyboard is on the one-coin button, which is the control it must
      // come back to.
      ASSERT_EQ(QApplication::focusWidget(), c().play[1]);
      openAndClose(side);
      ASSERT_EQ(QApplication::activeWindow(), &w());
      EXPECT_EQ(QApplication::focusWidget(), c().play[1]);
      space();
      // The space bar pressed that bet: one coin on each of twenty lines gives one game and 20
      // wagered.
      EXPECT_EQ(s().record.gamesPlayed, 1);
      EXPECT_EQ(s().record.totalWagered, 20);
    }
    {
      SCOPED_TRACE("after a refused bet, on a payline button: no game");
      // A bank of 30 cannot cover the three-coin bet, so the no-credit panel appears and no game
      // is played.
      fresh("30");
      c().play[3]->click();  // 60 on twenty lines is refused
      ASSERT_TRUE(c().pannomoney->isVisible());
      c().payline[1]->click();
      // Clicking a payline button does not by itself leave the focus there, so it is set
      // explicitly as the control to come back to.
      c().payline[1]->setFocus();
      openAndClose(side);
      ASSERT_EQ(QApplication::activeWindow(), &w());
      EXPECT_EQ(QApplication::focusWidget(), c().payline[1]);
      space();
      // Space on the payline button starts no game and the bank stays at 30, which could not both
      // hold if the focus had fallen to a bet button.
      EXPECT_EQ(s().record.gamesPlayed, 0);
      EXPECT_EQ(s().record.bank, 30);
    }
  }
}

TEST_F(SideWindowsTest, EnterOnTheBrandButtonPressesItAndNotOk) {
  start();
  c().mnuabout->trigger();
  // The brand button gets the focus first, so Enter is delivered to it and not to OK.
  about()->cmdpelgrin->setFocus();
  key(about()->cmdpelgrin, Qt::Key_Return, "\r");
  // Exactly one link is opened and the about window stays open, so Enter pressed the focused
  // button and did not close the window the way OK would.
  EXPECT_EQ(vp.links.opened.size(), 1);
  EXPECT_NE(about(), nullptr);
}

TEST_F(SideWindowsTest, TheCornerIsOnlyForAWindowInItsNormalState) {
  start();
  c().mnuptble->trigger();
  c().mnuabout->trigger();
  struct Case {
    Qt::WindowState state;
    bool moved;
  };
  for (const Case& k : {Case{Qt::WindowNoState, true}, Case{Qt::WindowMinimized, false},
                        Case{Qt::WindowMaximized, false}}) {
    SCOPED_TRACE(k.state);
    // CenterForm looks at the window it places.
    QWidget placed;
    // Both widgets start away from the corner, so a move to (0, 0) can be told apart from no move.
    placed.move(50, 60);
    placed.setWindowState(k.state);
    pays()->CenterForm(placed);
    // Only the normal state moves the widget to the corner; minimized and maximized leave it at
    // (50, 60).
    EXPECT_EQ(placed.pos() == QPoint(0, 0), k.moved);

    // centreform looks at the main window instead.
    QWidget other;
    other.move(50, 60);
    w().setWindowState(k.state);
    about()->centreform(other);
    EXPECT_EQ(other.pos() == QPoint(0, 0), k.moved);
    // The main window is put back to its normal state, so the next case and the later tests do not
    // inherit a minimized or maximized window.
    w().setWindowState(Qt::WindowNoState);
  }
}

TEST_F(SideWindowsTest, TheBrandButtonOpensTheGamesOwnPage) {
  start();
  c().mnuabout->trigger();
  about()->cmdpelgrin->click();
  // The list of opened links must hold exactly one entry, the brand link, which is expected to
  // start with https.
  EXPECT_EQ(vp.links.opened, QStringList{QString::fromLatin1(windows::kBrandLink)});
  EXPECT_TRUE(vp.links.opened[0].startsWith(QStringLiteral("https://")));
  EXPECT_TRUE(vp.dialogs.shown.empty());
  // After the hand-over no message was shown, the pointer is no longer busy and the about window
  // is still open.
  EXPECT_FALSE(vp.screen.busy);
  EXPECT_NE(about(), nullptr);
}

// ---------------------------------------------------------------- the link opener

// Notes whether the pointer was busy while the desktop had the link and
// while the player read the message.
class WatchingLinks final : public platform::LinkOpener {
 public:
  // A link opener that records whether the screen showed busy at the moment of the hand-over, and
  // can throw to stand for a failure that is not reported.
  explicit WatchingLinks(platform::FixedScreen& screen) : screen_(screen) {}
  bool openLink(const QString&) override {
    busyDuring = screen_.busy;
    // The throw comes after busy has been recorded, so a test can check both that busy was set and
    // that it was cleared afterwards.
    if (fails) throw std::runtime_error("the desktop went away");
    return succeed;
  }
  int lastError() const override { return error; }
  // What openLink returns when it does not throw; lastError answers with error.
  bool succeed = true;
  bool fails = false;
  int error = 0;
  bool busyDuring = false;

 private:
  platform::FixedScreen& screen_;
};

// Each kind of message box goes through shown(), which records "title|text" and whether the
// pointer was busy; both questions answer no.
class WatchingDialogs final : public platform::Dialogs {
 public:
  explicit WatchingDialogs(platform::FixedScreen& screen) : screen_(screen) {}
  void information(QWidget*, const QString& title, const QString& text) override { shown(title, text); }
  void plain(QWidget*, const QString& title, const QString& text) override {
    shown(title, text);
    // Counted apart from the other kinds, so a test can require a plain OK box.
    plainBoxes++;
  }
  bool askYesNo(QWidget*, const QString& title, const QString& text) override {
    shown(title, text);
    return false;
  }
  bool askTryAgain(QWidget*, const QString& title, const QString& text) override {
    shown(title, text);
    return false;
  }
  QStringList boxes;
  int plainBoxes = 0;
  bool busyAtBox = false;

 private:
  void shown(const QString& title, const QString& text) {
    busyAtBox = screen_.busy;
    boxes << title + u'|' + text;
  }
  platform::FixedScreen& screen_;
};

TEST(ExecuteLink, ReportsEveryFailedHandOverAndAlwaysGivesTheArrowBack) {
  struct Case {
    const char* what;
    bool succeed;
    int error;
    const char* box;  // null: none
  };
  const Case cases[] = {
      {"handed over", true, 0, nullptr},
      {"refused without a code", false, 0, "ExecuteLink|error Opening Link to https://a.example/x\r\n\r\n0"},
      {"refused with a code", false, 2, "ExecuteLink|error Opening Link to https://a.example/x\r\n\r\n2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    platform::VirtualPlatform vp;
    WatchingLinks links(vp.screen);
    WatchingDialogs dialogs(vp.screen);
    links.succeed = k.succeed;
    links.error = k.error;
    // Only the link opener and the dialogs are replaced; the other services still come from vp.
    const platform::Platform p = vp.platform().with({.links = &links, .dialogs = &dialogs});
    controls::EventGate gate(vp.time, {});
    windows::executeLink(p, gate, QStringLiteral("https://a.example/x"));
    // The pointer was busy while the link was being handed over and is back to normal after the
    // call, in each of the three cases.
    EXPECT_TRUE(links.busyDuring);
    EXPECT_FALSE(vp.screen.busy);
    if (!k.box) {
      EXPECT_TRUE(dialogs.boxes.isEmpty());
      continue;
    }
    EXPECT_EQ(dialogs.boxes, QStringList{QString::fromLatin1(k.box)});
    EXPECT_EQ(dialogs.plainBoxes, 1);  // OK only, no icon
    // The failure box is shown only after the pointer is back to normal.
    EXPECT_FALSE(dialogs.busyAtBox);
  }
}

TEST(ExecuteLink, TheArrowComesBackWhenTheHandOverFailsUnforeseen) {
  platform::VirtualPlatform vp;
  WatchingLinks links(vp.screen);
  links.fails = true;
  const platform::Platform p = vp.platform().with({.links = &links});
  controls::EventGate gate(vp.time, {});
  // The exception passes out of executeLink unchanged.
  EXPECT_THROW(windows::executeLink(p, gate, QStringLiteral("https://a.example/x")), std::runtime_error);
  EXPECT_TRUE(links.busyDuring);
  // The pointer is no longer busy even though the hand-over threw, so the busy state is cleared on
  // this path as well.
  EXPECT_FALSE(vp.screen.busy);
}

TEST_F(SideWindowsTest, AFailedBrandLinkIsReportedOverTheAboutWindow) {
  vp.links.succeed = false;
  // The error code set here is expected at the end of the message text.
  vp.links.error = 5;
  start();
  c().mnuabout->trigger();
  about()->cmdpelgrin->click();
  ASSERT_EQ(vp.dialogs.shown.size(), 1u);
  // The failure is reported in a plain box, and the about window stays open behind it.
  EXPECT_EQ(vp.dialogs.shown[0].kind, Shown::Plain);
  EXPECT_EQ(vp.dialogs.shown[0].title, QStringLiteral("ExecuteLink"));
  EXPECT_EQ(vp.dialogs.shown[0].text, QStringLiteral("error Opening Link to ") +
                                          QString::fromLatin1(windows::kBrandLink) + QStringLiteral("\r\n\r\n5"));
  EXPECT_FALSE(vp.screen.busy);
  EXPECT_NE(about(), nullptr);
}

}  // namespace
