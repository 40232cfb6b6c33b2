/*
 * Tests platform::SoundMixer, which takes one WAVE image at a time through play and turns it into
 * interleaved 16-bit stereo frames when render is called. The images are built with wave_builder's
 * pcm and riff. The render helper splits the output into Frame pairs, so expectations can be
 * written as short lists. The tests cover sample-format conversion, rate conversion by linear
 * interpolation, looping, results that do not depend on chunk size, replacing and stopping a
 * sound, refused images, the mixer keeping its sound after the caller changes its buffer, the
 * requested/started counters, and play and stop calls made from another thread.
 */
#include "platform/sound_player.hpp"
#include "wave_builder.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace wavetest;
using platform::SoundMixer;

namespace {

// Copies the builder's bytes into a QByteArray, the form the mixer takes.
QByteArray qbytes(const Bytes& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())); }

struct Frame {
  int left, right;
  bool operator==(const Frame&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Frame& f) { return os << '(' << f.left << ',' << f.right << ')'; }

std::vector<Frame> render(SoundMixer& mixer, std::size_t frames, std::size_t* sounding = nullptr) {
  // The buffer is pre-filled with 12345, so any frame render leaves unwritten shows up in the
  // result as neither sound nor silence.
  std::vector<std::int16_t> out(frames * 2, 12345);
  const std::size_t n = mixer.render(out.data(), frames);
  if (sounding) *sounding = n;
  std::vector<Frame> result;
  for (std::size_t i = 0; i < frames; ++i) result.push_back({out[2 * i], out[2 * i + 1]});
  return result;
}

// An expected mono sound, with the same sample on both channels.
std::vector<Frame> mono(std::initializer_list<int> v) {
  std::vector<Frame> f;
  for (int s : v) f.push_back({s, s});
  return f;
}

const std::vector<Frame> silence(std::size_t n) { return std::vector<Frame>(n, Frame{0, 0}); }

std::vector<Frame> concat(std::vector<Frame> a, const std::vector<Frame>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A 16-bit mono sound whose frames count up from `base`, at the output rate.
QByteArray ramp(int base, int frames, int rate = 44100) {
  // Each sample is base plus its frame index, so every output frame shows which source frame
  // played. The default rate, 44100, is the mixer's default output rate, so source and output
  // frames match one to one.
  std::vector<int> s;
  for (int i = 0; i < frames; ++i) s.push_back(base + i);
  return qbytes(pcm(1, std::uint32_t(rate), 16, s));
}

std::vector<Frame> rampFrames(int base, int frames) {
  std::vector<Frame> f;
  for (int i = 0; i < frames; ++i) f.push_back({base + i, base + i});
  return f;
}

}  // namespace

// 8-bit samples become (b - 128) * 256, so 128 gives 0, 0 gives -32768, 255 gives 32512, 192 gives
// 16384, and 129 and 127 give 256 and -256. Mono is copied to both channels. Once the sound ends,
// render writes silence and reports only the frames that sounded.
TEST(SoundMixer, PlaysEachFormatAsSixteenBitStereoThenFallsSilent) {
  struct Case {
    const char* what;
    Bytes image;
    std::vector<Frame> expected;
  } cases[] = {
      {"8-bit mono", pcm(1, 44100, 8, {128, 0, 255, 192}), mono({0, -32768, 32512, 16384})},
      {"8-bit stereo", pcm(2, 44100, 8, {0, 255, 129, 127}), {{-32768, 32512}, {256, -256}}},
      {"16-bit mono", pcm(1, 44100, 16, {-32768, 32767, -1}), mono({-32768, 32767, -1})},
      {"16-bit stereo", pcm(2, 44100, 16, {100, -100, 32767, -32768}), {{100, -100}, {32767, -32768}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundMixer mixer;
    mixer.play(qbytes(c.image), false);
    std::size_t sounding = 0;
    EXPECT_EQ(render(mixer, c.expected.size() + 3, &sounding), concat(c.expected, silence(3)));
    EXPECT_EQ(sounding, c.expected.size());
    EXPECT_FALSE(mixer.playing());
    EXPECT_EQ(render(mixer, 4, &sounding), silence(4));
    EXPECT_EQ(sounding, 0u);
  }
}

TEST(SoundMixer, ConvertsTheRateByInterpolating) {
  SoundMixer mixer;
  // A quarter of the output rate: four output frames per source frame, the
  // last one gliding down to silence.
  mixer.play(qbytes(pcm(1, 11025, 16, {0, 4000, 8000})), false);
  // With a 0.25-frame step, the frames between 4000 and 8000 come out as 5000, 6000 and 7000.
  // After the last source frame the output falls toward zero through 6000, 4000 and 2000.
  EXPECT_EQ(render(mixer, 14), mono({0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 6000, 4000, 2000, 0, 0}));

  // Twice the output rate: every other source frame.
  mixer.play(qbytes(pcm(1, 88200, 16, {10, 20, 30, 40, 50})), false);
  // With a step of two source frames, source frames 0, 2 and 4 play, and position 6 lies past the
  // end, so it gives silence.
  EXPECT_EQ(render(mixer, 4), mono({10, 30, 50, 0}));

  // The device may run at another rate than the sounds.
  mixer.setOutputRate(22050);
  mixer.play(ramp(0, 4), false);
  // At 22050 Hz out, the 44100 Hz ramp 0..3 is read at positions 0, 2 and 4. Position 4 lies past
  // the last frame, so it gives 0.
  EXPECT_EQ(render(mixer, 3), mono({0, 2, 0}));
}

TEST(SoundMixer, LoopWrapsWithoutASeam) {
  SoundMixer mixer;
  mixer.play(ramp(100, 5), true);
  std::vector<Frame> out;
  // The chunk sizes sum to 23 frames. A seamless loop yields 100..104 over and over, wherever the
  // chunk boundaries fall.
  for (std::size_t chunk : {1, 3, 7, 2, 10}) out = concat(out, render(mixer, chunk));
  std::vector<Frame> expected;
  for (int i = 0; i < 23; ++i) expected.push_back({100 + i % 5, 100 + i % 5});
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(mixer.playing());

  // Between source frames the last one leads back into the first.
  mixer.play(qbytes(pcm(1, 22050, 16, {0, 1000})), true);
  // With a half-frame step, after 1000 the output falls back toward the first frame: 500, then 0,
  // then 500 again.
  EXPECT_EQ(render(mixer, 6), mono({0, 500, 1000, 500, 0, 500}));
}

TEST(SoundMixer, RendersTheSameInAnyChunking) {
  // An 8-bit stereo image of 150 frames at a quarter of the output rate, so it is interpolated on
  // every call.
  Bytes image = pcm(2, 11025, 8, [] {
    std::vector<int> s;
    for (int i = 0; i < 300; ++i) s.push_back((i * 37) % 256);
    return s;
  }());
  for (bool loop : {false, true}) {
    SoundMixer whole, pieces;
    whole.play(qbytes(image), loop);
    pieces.play(qbytes(image), loop);
    const std::vector<Frame> expected = render(whole, 1500);
    std::vector<Frame> got;
    // The chunk sizes run 1, 4, 13, 40, 25 and so on through chunk * 3 % 97 + 1, with the last
    // chunk capped so the total is exactly 1500 frames.
    for (std::size_t chunk = 1; got.size() < 1500; chunk = chunk * 3 % 97 + 1)
      got = concat(got, render(pieces, std::min(chunk, 1500 - got.size())));
    EXPECT_EQ(got, expected) << (loop ? "looping" : "once");
  }
}

// Each play replaces the current sound as of the next render.
TEST(SoundMixer, ANewSoundReplacesThePlayingOneAtOnce) {
  SoundMixer mixer;
  mixer.play(ramp(100, 50), true);
  EXPECT_EQ(render(mixer, 3), rampFrames(100, 3));
  // A one-shot replaces the loop, and the loop does not come back after it.
  mixer.play(ramp(500, 4), false);
  EXPECT_EQ(render(mixer, 6), concat(rampFrames(500, 4), silence(2)));

  // Playing the same sound again starts it over.
  const QByteArray sound = ramp(900, 10);
  mixer.play(sound, false);
  EXPECT_EQ(render(mixer, 3), rampFrames(900, 3));
  mixer.play(sound, false);
  EXPECT_EQ(render(mixer, 3), rampFrames(900, 3));

  // Only the last of several calls between two renders counts.
  mixer.play(ramp(100, 5), true);
  // Between two renders the calls queue up, and the render acts on the last one.
  mixer.stop();
  mixer.play(ramp(300, 5), false);
  EXPECT_EQ(render(mixer, 2), rampFrames(300, 2));
}

TEST(SoundMixer, StopSilencesAtOnceAndIsHarmlessWhenIdle) {
  SoundMixer mixer;
  mixer.stop();
  EXPECT_EQ(render(mixer, 2), silence(2));
  mixer.play(ramp(100, 50), true);
  EXPECT_EQ(render(mixer, 2), rampFrames(100, 2));
  mixer.stop();
  EXPECT_EQ(render(mixer, 3), silence(3));
  EXPECT_FALSE(mixer.playing());
  mixer.play(ramp(200, 2), false);
  EXPECT_EQ(render(mixer, 3), concat(rampFrames(200, 2), silence(1)));
}

// The cases are an empty image, 200 bytes of 0x55, an image cut 3 bytes short, one with no
// samples, and a 24-bit format. Each is refused: it silences the sound that was playing and plays
// nothing, yet still counts as taken up, so started matches requested.
TEST(SoundMixer, AnUnplayableImageStopsTheSoundAndPlaysNothing) {
  Bytes garbage(200, 0x55);
  Bytes cut = pcm(1, 44100, 16, std::vector<int>(100, 5));
  cut.resize(cut.size() - 3);
  struct Case {
    const char* what;
    QByteArray image;
  } cases[] = {
      {"empty", QByteArray()},
      {"garbage", qbytes(garbage)},
      {"truncated", qbytes(cut)},
      {"no samples", qbytes(pcm(1, 44100, 8, {}))},
      {"24 bit", qbytes(riff({{"fmt ", fmtBody(1, 1, 44100, 24)}, {"data", Bytes(30, 1)}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundMixer mixer;
    mixer.play(c.image, false);
    EXPECT_EQ(render(mixer, 2), silence(2));
    mixer.play(ramp(100, 50), true);
    EXPECT_EQ(render(mixer, 2), rampFrames(100, 2));
    mixer.play(c.image, true);
    EXPECT_EQ(render(mixer, 2), silence(2));
    EXPECT_EQ(mixer.started(), mixer.requested());
    // Whatever comes next plays as usual.
    mixer.play(ramp(300, 3), false);
    EXPECT_EQ(render(mixer, 3), rampFrames(300, 3));
  }
}

TEST(SoundMixer, KeepsTheSoundItWasGivenWhenTheCallerChangesItsBuffer) {
  SoundMixer mixer;
  QByteArray sound = ramp(100, 6);
  mixer.play(sound, false);
  EXPECT_EQ(render(mixer, 2), rampFrames(100, 2));
  sound.fill('\x7f');
  sound.clear();
  // After the caller fills and clears its own QByteArray, playback carries on from frame 102 with
  // the original samples.
  EXPECT_EQ(render(mixer, 4), rampFrames(102, 4));
}

// requested counts play and stop calls as they are made. started counts them only once a render
// takes them up, and startedAt records the steady_clock time of that render.
TEST(SoundMixer, RecordsWhenEachRequestIsTakenUp) {
  SoundMixer mixer;
  EXPECT_EQ(mixer.requested(), 0u);
  mixer.play(ramp(0, 10), false);
  mixer.stop();
  EXPECT_EQ(mixer.requested(), 2u);
  EXPECT_EQ(mixer.started(), 0u);
  const auto before = std::chrono::steady_clock::now();
  render(mixer, 1);
  EXPECT_EQ(mixer.started(), 2u);
  EXPECT_GE(mixer.startedAt(), before);
  EXPECT_LE(mixer.startedAt(), std::chrono::steady_clock::now());
}

// Calls from another thread while the audio thread renders: every frame
// comes whole from one sound or is silence.
TEST(SoundMixer, TakesCallsFromAnotherThreadWhileRendering) {
  // Both sounds are constant, so interpolation and looping never change their values. Sound a
  // renders as (200 - 128) * 256 = 18432 on both channels, and sound b as (-12000, 7000). Any
  // other frame would come from a mix of the two sounds.
  const QByteArray a = qbytes(pcm(1, 11025, 8, std::vector<int>(33, 200)));
  const QByteArray b = qbytes(pcm(2, 44100, 16, {-12000, 7000, -12000, 7000}));
  SoundMixer mixer;
  std::atomic<bool> done{false};
  std::thread caller([&] {
    for (int i = 0; i < 21000; ++i) {
      switch (i % 3) {
        case 0: mixer.play(a, true); break;
        case 1: mixer.play(b, true); break;
        default: mixer.stop();
      }
    }
    done = true;
  });
  const Frame fromA{(200 - 128) * 256, (200 - 128) * 256}, fromB{-12000, 7000}, quiet{0, 0};
  std::size_t frames = 0;
  bool allValid = true;
  // Rendering goes on until the caller thread has finished and at least 10000 frames have been
  // rendered.
  while (!done || frames < 10000) {
    for (const Frame& f : render(mixer, 17)) allValid &= f == fromA || f == fromB || f == quiet;
    frames += 17;
  }
  caller.join();
  EXPECT_TRUE(allValid);
  // One more render takes up any request still waiting. The loop's last index, 20999, leaves
  // remainder 2 when divided by 3, so the last call was a stop.
  render(mixer, 1);
  EXPECT_EQ(mixer.started(), mixer.requested());
  EXPECT_EQ(render(mixer, 2), silence(2)) << "the last call was a stop";
}
