// The space bar: the key handler itself, and real key events through the
// window's key preview to a focused bet button.
#include "base_game_fixture.hpp"
#include "tests/support/case_name.hpp"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

constexpr int kSpace = 32;

struct KeyCase {
  const char* what;
  int betFirst;  // play(i) clicked before the key, 0 for none
  int key;
  int keyAfter;
  int games;
};
class TheKeyHandler : public BaseGameTable<KeyCase> {};

void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.what; }

TEST_P(TheKeyHandler, RepeatsTheLastBet) {
  const KeyCase& k = GetParam();
  start({{"bank", 1000}});
  click("COINSIN");
  stops(kLosing);
  stops(kLosing);
  if (k.betFirst) bet(k.betFirst);
  int key = k.key;
  w().Form_KeyPress(key);
  EXPECT_EQ(key, k.keyAfter);
  EXPECT_EQ(s().gamesPlayed, k.games);
  EXPECT_EQ(s().keyBusy, 0);
  if (k.games == 2) {
    EXPECT_EQ(s().totalWagered, 2 * 60);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TheKeyHandler,
                         ::testing::Values(KeyCase{"space before the first bet", 0, kSpace, kSpace, 0},
                                           KeyCase{"space after a bet", 3, kSpace, kSpace, 2},
                                           KeyCase{"another key", 3, 'a', kSpace, 1}),
                         test::ByWhat());

TEST_F(BaseGameTest, AKeyWhileTheSpaceBarsGameRunsIsDropped) {
  start({{"bank", 1000}});
  stops(kLosing);
  bet(1);
  stops(kLosing);
  stops(kLosing);
  int nestedKey = 'b', busyInside = 0, yields = 0;
  vp.time.onProcessEvents = [&] {
    if (++yields != 1) return;
    w().Form_KeyPress(nestedKey);
    busyInside = s().keyBusy;
  };
  int key = kSpace;
  w().Form_KeyPress(key);

  EXPECT_EQ(busyInside, 2);
  EXPECT_EQ(nestedKey, 'b');  // goes on unchanged
  EXPECT_EQ(s().gamesPlayed, 2);
  EXPECT_EQ(s().keyBusy, 0);
}

TEST_F(BaseGameTest, TheKeyHandlerWithTooLittleCreditOnlyComplains) {
  start({{"bank", 10}});
  bet(1);  // refused, but the bet per line is now 1
  vp.sound.calls.clear();
  int key = 'q';
  w().Form_KeyPress(key);
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(results(), std::vector<QByteArray>{w().sounds.sndWave113});
  EXPECT_TRUE(c().pannomoney->isVisible());
  EXPECT_EQ(s().keyBusy, 0);
}

// Real key events, as the toolkit delivers them.
class KeyEvents : public BaseGameTest {
 protected:
  void type(QWidget* to, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &release);
  }
  void typeSpace(QWidget* to) { type(to, Qt::Key_Space, QStringLiteral(" ")); }
  void typeX(QWidget* to) { type(to, Qt::Key_X, QStringLiteral("x")); }
};

TEST_F(KeyEvents, OnePressOfTheSpaceOnAFocusedBetButtonPlaysOneGame) {
  start({{"bank", 1000}});
  stops(kLosing);
  bet(3);
  ASSERT_TRUE(s().keyShortcutOn);
  c().play[3]->setFocus();
  ASSERT_EQ(w().focusWidget(), c().play[3]);

  stops(kLosing);
  stops(kLosing);
  typeSpace(c().play[3]);
  EXPECT_EQ(s().gamesPlayed, 2);
  EXPECT_EQ(s().totalWagered, 120);

  // Another key turns into a space that plays nothing.
  c().play[3]->setFocus();
  typeX(c().play[3]);
  EXPECT_EQ(s().gamesPlayed, 2);
}

struct PreviewCase {
  const char* what;
  bool previewOn;
  bool buttonHasFocus;
  bool space;
  int handled;  // the handler's complaint about the credit
  int clicked;  // the button's own click
};
class TheKeyPreview : public BaseGameTable<PreviewCase> {};

void PrintTo(const PreviewCase& k, std::ostream* os) { *os << k.what; }

// With too little credit every call of the key handler and every click of a
// bet button is heard, and no game runs.
TEST_P(TheKeyPreview, DecidesWhoSeesAKeyFirst) {
  const PreviewCase& k = GetParam();
  start({});
  bet(1);
  vp.sound.calls.clear();
  s().keyShortcutOn = k.previewOn;
  c().play[1]->setFocus();
  if (!k.buttonHasFocus) c().play[1]->clearFocus();
  QWidget* receiver = k.buttonHasFocus ? static_cast<QWidget*>(c().play[1]) : &w();
  ASSERT_EQ(w().focusWidget(), k.buttonHasFocus ? receiver : nullptr);

  QKeyEvent press(QEvent::KeyPress, k.space ? Qt::Key_Space : Qt::Key_X, Qt::NoModifier,
                  k.space ? QStringLiteral(" ") : QStringLiteral("x"));
  QCoreApplication::sendEvent(receiver, &press);
  QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, press.text());
  QCoreApplication::sendEvent(receiver, &release);

  EXPECT_EQ(played(w().sounds.sndWave117), k.clicked);
  EXPECT_EQ(played(w().sounds.sndWave113), k.handled + k.clicked);
  EXPECT_EQ(s().gamesPlayed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TheKeyPreview,
    ::testing::Values(PreviewCase{"on: a space to a button goes to the handler only", true, true, true, 1, 0},
                      PreviewCase{"on: any character to a button", true, true, false, 1, 0},
                      PreviewCase{"on: the window itself sees it once", true, false, true, 1, 0},
                      PreviewCase{"off: a button keeps its keys", false, true, false, 0, 0},
                      PreviewCase{"off: a space clicks the focused button", false, true, true, 0, 1},
                      PreviewCase{"off: the window itself has the focus", false, false, false, 1, 0}),
    test::ByWhat());

}  // namespace
