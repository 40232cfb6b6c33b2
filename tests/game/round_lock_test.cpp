// The round controls come back however a game, the feature's close or the
// gamble ends: here with a sound device that fails once, part-way through,
// and what the round owed is in the credit when they do. And they come back
// only from whoever holds the round: a gamble opened inside the bet keeps it.
#include "base_game_fixture.hpp"

#include "windows/frmquelmoptions.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <stdexcept>

namespace {

constexpr std::array<int, 5> kWinsTen{1, 1, 6, 1, 5};
const std::map<std::string, int> kAtTheCap{{"bank", 1000}, {"total", 995}, {"wager", 1180}, {"games", 59}};
const std::int32_t kFeatureTotal = 5 + sumOf(freeGamePays(kFeature));
// Also pays 5, and so does its fifteenth free game: its lines still flash
// when the feature closes.
constexpr std::array<int, 5> kFeatureLastGamePays{19, 1, 1, 1, 2};
const std::int32_t kLastGamePaysTotal = 5 + sumOf(freeGamePays(kFeatureLastGamePays));

enum class Where { ReelStop, WinSound, Collect, LostPick, FeatureWonSound, FeatureGameWinSound, FeatureClose };

struct FailureCase {
  const char* what;
  Where where;
  std::int32_t bank;  // the credit it leaves: what the round owed paid in
  bool winShown;      // the won game's lines and count-up go on as usual
};

class AFailureInTheRound : public BaseGameTable<FailureCase> {
 protected:
  // The next request for this sound fails; the hook is gone once it has.
  void failOnce(QByteArray state::SoundBank::*wave) {
    vp.sound.onPlay = [this, wave](const QByteArray& asked) {
      if (asked != w().sounds.*wave) return;
      vp.sound.onPlay = nullptr;
      throw std::runtime_error("the sound device went away");
    };
  }

  void openGambleOnAWin() {
    start({{"bank", 100}});
    stops(kWinsTen);
    bet(1);
    ASSERT_EQ(s().record.bank, 90);
    click("doublebutton");
    ASSERT_TRUE(c().pandouble->isVisible());
  }

  void play(Where where) {
    switch (where) {
      case Where::ReelStop:
        start({{"bank", 100}});
        stops(kLosing);
        failOnce(&state::SoundBank::sndWave114);
        bet(1);
        break;
      case Where::WinSound:
        start({{"bank", 100}});
        stops(kWinsTen);
        failOnce(&state::SoundBank::sndWave101);
        bet(1);
        break;
      case Where::Collect:
        openGambleOnAWin();
        failOnce(&state::SoundBank::sndWave102);
        click("cancelbet");
        break;
      case Where::LostPick:
        openGambleOnAWin();
        failOnce(&state::SoundBank::sndWave113);
        vp.random.script = {(2 - 0.5) / 4.0};  // a black card
        click("betred");
        break;
      case Where::FeatureWonSound:
      case Where::FeatureGameWinSound:
        start(kAtTheCap);
        stops(kFeature);
        failOnce(where == Where::FeatureWonSound ? &state::SoundBank::sndWave112 : &state::SoundBank::sndWave101);
        bet(1);
        break;
      case Where::FeatureClose:
        start(kAtTheCap);
        stops(kFeatureLastGamePays);
        failOnce(&state::SoundBank::sndWave104);
        bet(1);
        // Looked at as the failed close returns: no later tick closes it again.
        vp.time.runUntil([this] { return vp.sound.onPlay == nullptr; }, 10 * 60 * 1000);
        break;
    }
  }
};

void PrintTo(const FailureCase& k, std::ostream* os) { *os << k.what; }

TEST_P(AFailureInTheRound, PaysWhatItOwesGivesTheRoundBackAndOptionsOpens) {
  const FailureCase& k = GetParam();
  play(k.where);
  ASSERT_EQ(vp.sound.onPlay, nullptr) << "the sound never failed";

  EXPECT_TRUE(roundEnabled());
  EXPECT_TRUE(s().keyShortcutOn);
  EXPECT_FALSE(s().roundLocked());
  EXPECT_FALSE(s().baseGameUnderWay());
  EXPECT_FALSE(s().featureWon());
  EXPECT_FALSE(c().pandouble->isVisible());
  EXPECT_EQ(s().record.bank, k.bank);

  // Nothing goes on behind the given-back round, nor shows but a won game's
  // lines; the credit shows what it holds.
  if (!k.winShown) {
    for (const char* timer : {"Timer1", "Timer2", "Timer4", "Timerwincounter"}) EXPECT_FALSE(on(timer)) << timer;
    for (int i = 1; i <= 15; ++i) EXPECT_TRUE(c().flasher[i]->isHidden()) << "cell " << i;
  }
  vp.time.advance(60000);
  EXPECT_EQ(s().record.bank, k.bank);
  EXPECT_EQ(c().PANELBANK->caption(), QString::number(k.bank));
  EXPECT_FALSE(on("Timerfeature"));

  c().mnuplayer->trigger();
  EXPECT_FALSE(w().isEnabled()) << "Options did not open";
}

INSTANTIATE_TEST_SUITE_P(
    Points, AFailureInTheRound,
    ::testing::Values(FailureCase{"a reel's stop sound in the spin", Where::ReelStop, 80, false},
                      // Before the pay was credited: the rest of the game is
                      // skipped, and the pay is credited as a close would.
                      FailureCase{"the win sound", Where::WinSound, 90, true},
                      FailureCase{"collect's sound", Where::Collect, 90, false},
                      FailureCase{"a lost pick's sound", Where::LostPick, 80, false},
                      // The feature won and not yet running: its whole total
                      // is credited, before or after the game's pay was kept.
                      FailureCase{"the feature-won sound", Where::FeatureWonSound, 980 + kFeatureTotal, false},
                      FailureCase{"the win sound of the game that wins the feature", Where::FeatureGameWinSound,
                                  980 + kFeatureTotal, true},
                      // The close still credits the whole total, once.
                      FailureCase{"the feature's close sound", Where::FeatureClose, 980 + kLastGamePaysTotal, false}));

// ------------------------------------------------- a gamble inside the bet

const std::map<QString, QString> kMachine2{{"winroll", "1"}, {"reelspeed", "1"}, {"amountinvested", "840"},
                                           {"wager", "340"}, {"total", "0"},     {"bank", "500"},
                                           {"games", "17"},  {"currentplayer", "Bea"}};

windows::frmquelmoptions* optionsWindow() {
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->objectName() == QLatin1String("frmquelmoptions") && shown->isVisible())
      return qobject_cast<windows::frmquelmoptions*>(shown);
  return nullptr;
}

// A click on Double Up while the reels spin waits for the bet's last pending
// events, where the win has just offered the gamble: the gamble opens inside
// the bet, keeps the round until its panel closes, and its stake reaches the
// machine that bet, once.
TEST_F(BaseGameTest, AGambleOpenedInsideTheBetKeepsTheRound) {
  for (const auto& [key, text] : kMachine2) vp.settings.values.insert(QStringLiteral("player2/") + key, text);
  start({{"bank", 100}});
  stops(kWinsTen);
  for (int game = 0; game < 8; ++game) stops(kLosing);  // should any other game be played
  bool served = false;
  vp.time.onProcessEvents = [&] {
    if (served || !s().baseGameUnderWay() || !c().doublebutton->isEnabled()) return;
    served = true;
    vp.time.post([this] { click("doublebutton"); });
  };
  bet(1);
  vp.time.onProcessEvents = nullptr;
  ASSERT_TRUE(served) << "the bet never offered the gamble while it ran";
  ASSERT_TRUE(c().pandouble->isVisible());
  EXPECT_EQ(s().phase, state::RoundPhase::Gamble);
  EXPECT_TRUE(roundLocked());
  EXPECT_FALSE(s().keyShortcutOn);
  EXPECT_EQ(s().record.bank, 80);

  // All the player may try with the panel open: each bet button, the coin
  // button, the space bar, and Options with machine 2 chosen in it.
  for (int i = 1; i <= 6; ++i) bet(i);
  click("COINSIN");
  QWidget* keys = w().focusWidget() ? w().focusWidget() : &w();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(keys, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(keys, &release);
  c().mnuplayer->trigger();
  const bool optionsOpened = optionsWindow() != nullptr;
  if (auto* options = optionsWindow()) {
    options->machine[2]->click();
    options->btnokplayer->click();
  }
  EXPECT_FALSE(optionsOpened);
  EXPECT_EQ(s().record.gamesPlayed, 1);
  EXPECT_EQ(s().amountAtRisk, 10);
  EXPECT_EQ(s().record.bank, 80);

  click("cancelbet");
  EXPECT_EQ(s().record.bank, 90);
  EXPECT_TRUE(roundEnabled());
  EXPECT_TRUE(s().keyShortcutOn);
  EXPECT_FALSE(s().roundLocked());

  w().close();
  EXPECT_EQ(saved("bank"), "90");
  EXPECT_EQ(saved("total"), "10");
  EXPECT_EQ(saved("wager"), "20");
  EXPECT_EQ(saved("games"), "1");
  for (const auto& [key, text] : kMachine2)
    EXPECT_EQ(vp.settings.values.value(QStringLiteral("player2/") + key), text) << key.toStdString();
}

}  // namespace
