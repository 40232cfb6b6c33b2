#include "platform/sound_player.hpp"
#include "wave_builder.hpp"

#include <QAudioDevice>

#include <gtest/gtest.h>

#include <thread>

using namespace wavetest;
using platform::QtSoundPlayer;

namespace {

class SoundPlayerTest : public testing::Test {
 protected:
  static QByteArray tone(bool stereo) {
    std::vector<int> s;
    for (int i = 0; i < 4410 * (stereo ? 2 : 1); ++i) s.push_back((i % 50) * 200 - 5000);
    const Bytes b = pcm(stereo ? 2 : 1, 44100, 16, s);
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
  }

  // Every call the game can make, in the orders it makes them.
  static void exercise(QtSoundPlayer& player) {
    player.play(tone(false));
    player.playLooping(tone(true));
    player.play(QByteArray());
    player.playLooping(QByteArray("not a sound"));
    player.stop();
    player.stop();
    player.playLooping(tone(false));
  }
};

}  // namespace

TEST_F(SoundPlayerTest, WithoutADeviceAcceptsEveryCallQuietly) {
  QtSoundPlayer player{QAudioDevice()};
  EXPECT_FALSE(player.waitForOutput(5000));
  exercise(player);
  // Nothing pulls the sounds, but every call was taken.
  EXPECT_EQ(player.mixer().requested(), 7u);
}

TEST_F(SoundPlayerTest, DestroysCleanlyRightAfterConstruction) {
  // Before the audio thread has even looked for a device.
  for (int i = 0; i < 3; ++i) {
    QtSoundPlayer player;
    player.play(tone(false));
    EXPECT_EQ(player.mixer().requested(), 1u);
  }
}

// On the default device, whatever the machine has: with no sound server the
// player must stay silent; with one, the audio thread must go on pulling
// sound while the calling thread is blocked.
TEST_F(SoundPlayerTest, DefaultDeviceKeepsPlayingWhileTheCallerSleeps) {
  QtSoundPlayer player;
  const bool open = player.waitForOutput(5000);
  if (open) {
    // A sound server that has just opened the stream may take a while to
    // begin pulling; wait for the first pull before timing anything.
    player.play(tone(false));
    for (int i = 0; i < 500 && player.mixer().started() != player.mixer().requested(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto before = std::chrono::steady_clock::now();
  exercise(player);
  const std::uint64_t last = player.mixer().requested();
  // The caller stays blocked, as in a busy UI handler, never running an event
  // loop, until the audio thread has started the last sound or a deadline
  // passes; a loaded machine only makes the wait longer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (open && player.mixer().started() != last && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!open) GTEST_SKIP() << "no audio output on this machine; the calls were accepted silently";
  EXPECT_EQ(player.mixer().started(), last);
  EXPECT_GE(player.mixer().startedAt(), before);
}
