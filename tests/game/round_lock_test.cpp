// The round controls come back however a game, the feature's close or the
// gamble ends: here with a sound device that fails once, part-way through.
#include "base_game_fixture.hpp"

#include <QAction>

#include <stdexcept>

namespace {

constexpr std::array<int, 5> kWinsTen{1, 1, 6, 1, 5};
const std::map<std::string, int> kAtTheCap{{"bank", 1000}, {"total", 995}, {"wager", 1180}, {"games", 59}};
const std::int32_t kFeatureTotal = 5 + sumOf(freeGamePays(kFeature));

enum class Where { ReelStop, WinSound, Collect, LostPick, FeatureClose };

struct FailureCase {
  const char* what;
  Where where;
  std::int32_t bank;  // the credit it leaves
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
      case Where::FeatureClose:
        start(kAtTheCap);
        stops(kFeature);
        failOnce(&state::SoundBank::sndWave104);
        bet(1);
        // Looked at as the failed close returns: no later tick closes it again.
        vp.time.runUntil([this] { return vp.sound.onPlay == nullptr; }, 10 * 60 * 1000);
        break;
    }
  }
};

void PrintTo(const FailureCase& k, std::ostream* os) { *os << k.what; }

TEST_P(AFailureInTheRound, GivesTheRoundControlsBackAndOptionsOpens) {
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

  // Nothing goes on behind the given-back round.
  vp.time.advance(60000);
  EXPECT_EQ(s().record.bank, k.bank);
  EXPECT_FALSE(on("Timerfeature"));

  c().mnuplayer->trigger();
  EXPECT_FALSE(w().isEnabled()) << "Options did not open";
}

INSTANTIATE_TEST_SUITE_P(
    Points, AFailureInTheRound,
    ::testing::Values(FailureCase{"a reel's stop sound in the spin", Where::ReelStop, 80},
                      // Before the pay was credited: the rest of the game is skipped.
                      FailureCase{"the win sound", Where::WinSound, 80},
                      FailureCase{"collect's sound", Where::Collect, 90},
                      FailureCase{"a lost pick's sound", Where::LostPick, 80},
                      // The close still credits the whole total, once.
                      FailureCase{"the feature's close sound", Where::FeatureClose, 980 + kFeatureTotal}));

}  // namespace
