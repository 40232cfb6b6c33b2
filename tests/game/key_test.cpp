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
  EXPECT_EQ(s().record.gamesPlayed, k.games);
  EXPECT_EQ(s().keyBusy, 0);
  if (k.games == 2) {
    EXPECT_EQ(s().record.totalWagered, 2 * 60);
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
  EXPECT_EQ(s().record.gamesPlayed, 2);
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
  EXPECT_EQ(s().record.gamesPlayed, 2);
  EXPECT_EQ(s().record.totalWagered, 120);

  // Another key turns into a space that plays nothing.
  c().play[3]->setFocus();
  typeX(c().play[3]);
  EXPECT_EQ(s().record.gamesPlayed, 2);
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
  EXPECT_EQ(s().record.gamesPlayed, 0);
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

// ---------------------------------------------------------------- a locked round

// While a game, the feature or the gamble holds the round, a key does
// nothing, and nothing of it is left for later. The player's last coins are
// in the game, so a key that reached the key handler would complain of the
// credit with its sound and panel.
enum class LockedAt { Spin, LeadInPause, LeadIn, FreeGamePause, BetweenFreeGames, GambleOpen, GambleOpenByMouse };

struct LockedCase {
  const char* what;
  LockedAt at;
};

class KeysInALockedRound : public KeyEvents, public ::testing::WithParamInterface<LockedCase> {
 protected:
  struct Seen {
    bool typed = false;
    int sounds = -1;  // sound requests the keys made
    int draws = -1;
    bool panel = true;
    bool soundKept = false;  // what was audible still is, as it was
    bool musicLooping = false;
  };

  // A space and another key, each to whoever has the keyboard.
  void typeKeys(Seen& seen) {
    const std::size_t sounds = vp.sound.calls.size();
    const int draws = vp.random.draws;
    const QByteArray playing = vp.sound.playing;
    const bool looping = vp.sound.looping;
    for (int i = 0; i < 2; ++i) {
      QWidget* target = w().focusWidget() ? w().focusWidget() : &w();
      i == 0 ? typeSpace(target) : typeX(target);
    }
    seen.typed = true;
    seen.sounds = static_cast<int>(vp.sound.calls.size() - sounds);
    seen.draws = vp.random.draws - draws;
    seen.panel = c().pannomoney->isVisible();
    seen.soundKept = vp.sound.playing == playing && vp.sound.looping == looping;
    seen.musicLooping = vp.sound.looping && vp.sound.playing == w().sounds.sndWave116;
  }
};

void PrintTo(const LockedCase& k, std::ostream* os) { *os << k.what; }

// The feature stands under the payout cap, and its bet takes the last coins.
const std::map<std::string, int> kLastCoinsAtTheCap{{"bank", 20}, {"total", 995}, {"wager", 1180}, {"games", 59}};

TEST_P(KeysInALockedRound, DoNothing) {
  const LockedCase& k = GetParam();
  const bool gamble = k.at == LockedAt::GambleOpen || k.at == LockedAt::GambleOpenByMouse;
  const bool feature = k.at != LockedAt::Spin && !gamble;
  start(feature ? kLastCoinsAtTheCap : std::map<std::string, int>{{"bank", 20}});
  stops(feature ? kFeature : std::array<int, 5>{1, 1, 6, 1, 5});  // the other pays 10
  Seen seen;
  vp.time.onSleep = [&](int ms) {
    if (seen.typed) return;
    if ((k.at == LockedAt::Spin && s().baseGameUnderWay() && ms < 100) ||
        (k.at == LockedAt::LeadInPause && ms == 3000) || (k.at == LockedAt::FreeGamePause && ms == 2000))
      typeKeys(seen);
  };
  bet(1);
  ASSERT_EQ(s().record.bank, feature ? 0 : 10);
  switch (k.at) {
    case LockedAt::LeadIn: typeKeys(seen); break;
    case LockedAt::BetweenFreeGames:
      vp.time.runUntil([&] { return s().freeGameNumber == 7 && !on("Timerwincounter"); }, 10 * 60 * 1000);
      typeKeys(seen);
      break;
    case LockedAt::FreeGamePause: vp.time.runUntil([&] { return seen.typed; }, 10 * 60 * 1000); break;
    case LockedAt::GambleOpen:
    case LockedAt::GambleOpenByMouse:
      // A click of the mouse gives the button the focus, which moves on to
      // the panel's first pick as the button is disabled.
      if (k.at == LockedAt::GambleOpenByMouse) c().doublebutton->setFocus();
      click("doublebutton");
      ASSERT_EQ(s().record.bank, 0);
      typeKeys(seen);
      break;
    default: break;
  }
  vp.time.onSleep = nullptr;
  ASSERT_TRUE(seen.typed) << "the point was never reached";

  EXPECT_EQ(seen.sounds, 0);
  EXPECT_EQ(seen.draws, 0);
  EXPECT_FALSE(seen.panel);
  EXPECT_TRUE(seen.soundKept);
  if (feature && k.at != LockedAt::LeadInPause) {
    EXPECT_TRUE(seen.musicLooping);
  }
  EXPECT_EQ(s().keyBusy, 0);
  if (gamble) {
    EXPECT_TRUE(c().pandouble->isVisible());
    EXPECT_EQ(s().amountAtRisk, 10);
  }

  // Nothing was kept for later: once the round is back, no game is played.
  const int games = s().record.gamesPlayed;
  if (gamble) click("cancelbet");
  vp.time.runUntil([&] { return !s().roundLocked(); }, 10 * 60 * 1000);
  vp.time.advance(5000);
  EXPECT_EQ(s().record.gamesPlayed, games);
  EXPECT_FALSE(c().pannomoney->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Points, KeysInALockedRound,
                         ::testing::Values(LockedCase{"during a spin", LockedAt::Spin},
                                           LockedCase{"in the winning game's feature pause", LockedAt::LeadInPause},
                                           LockedCase{"in the lead-in", LockedAt::LeadIn},
                                           LockedCase{"inside a free game's pause", LockedAt::FreeGamePause},
                                           LockedCase{"between free games", LockedAt::BetweenFreeGames},
                                           LockedCase{"with the gamble open", LockedAt::GambleOpen},
                                           LockedCase{"with the gamble opened by a mouse click",
                                                      LockedAt::GambleOpenByMouse}));

}  // namespace
