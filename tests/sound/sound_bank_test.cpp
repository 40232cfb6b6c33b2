/*
 * Checks the embedded WAVE resources and the sound bank that loads them. Each row of kTable names
 * a resource that is read from the Qt resource system, parsed with platform::parseWave and held to
 * its expected channels, rate, bits and length, to a 44-byte header layout, and to levels: a peak
 * between 0.25 and 0.95 and quiet ends. Further tests check that some ids between the rows have no
 * resource, that resource 116 keeps its level at both ends, and that SoundBank::load and
 * SoundBank::wave hand back the buffer for each number.
 */
#include "platform/wave.hpp"
#include "state/sound_bank.hpp"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// One row per embedded resource: its id and the channel count, sample rate, bits per sample and
// length in milliseconds its image must have.
struct Expected {
  int id;
  int channels;
  int rate;
  int bits;
  int ms;
};

const Expected kTable[] = {
    {101, 1, 11025, 8, 575},  {102, 1, 11025, 8, 1394}, {103, 1, 22050, 8, 3481},  {104, 1, 44100, 8, 1779},
    {105, 1, 44100, 8, 2447}, {106, 1, 22050, 8, 5281}, {107, 1, 44100, 8, 3317},  {108, 1, 44100, 8, 3904},
    {109, 1, 44100, 8, 4212}, {111, 1, 44100, 8, 7968}, {112, 1, 44100, 16, 5383}, {113, 1, 11025, 8, 510},
    {114, 2, 44100, 16, 281}, {116, 1, 44100, 8, 17003}, {117, 1, 22050, 16, 57},
};

QString resourceName(int id) { return QStringLiteral(":/WAVE/RESOURCE_ID_%1").arg(id); }

// An unopenable resource gives an empty array, so the test reports it as missing instead of as a
// parse failure.
QByteArray readResource(int id) {
  QFile file(resourceName(id));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The samples of one channel scaled to [-1, 1).
std::vector<double> channel(const QByteArray& image, const platform::WaveInfo& info, int c) {
  std::vector<double> out;
  // Sample c of frame f sits at dataOffset + f * bytesPerFrame + c * bytes per sample.
  const auto* p = reinterpret_cast<const unsigned char*>(image.constData()) + info.dataOffset;
  for (std::size_t f = 0; f < info.frames; ++f) {
    const unsigned char* s = p + f * std::size_t(info.bytesPerFrame()) + c * info.bitsPerSample / 8;
    // 8-bit samples are unsigned around 128, so byte 0 gives -1.0 and byte 255 gives 127/128.
    // 16-bit samples are signed little-endian, so bytes 0x00 then 0x80 give -32768/32768 = -1.0.
    out.push_back(info.bitsPerSample == 8 ? (s[0] - 128) / 128.0 : std::int16_t(s[0] | s[1] << 8) / 32768.0);
  }
  return out;
}

// Root mean square of v over [from, from + count); the range must lie inside v, and a zero count
// gives 0/0, which is NaN.
double rms(const std::vector<double>& v, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += v[i] * v[i];
  return std::sqrt(sum / double(count));
}

std::optional<platform::WaveInfo> parse(const QByteArray& image) {
  // An empty optional means parseWave found no playable image.
  return platform::parseWave(std::as_bytes(std::span(image.constData(), std::size_t(image.size()))));
}

class EmbeddedSound : public testing::TestWithParam<Expected> {};

}  // namespace

TEST_P(EmbeddedSound, HasItsFormatAndDurationAndIsClean) {
  const Expected& e = GetParam();
  const QByteArray image = readResource(e.id);
  ASSERT_FALSE(image.isEmpty()) << "missing " << resourceName(e.id).toStdString();
  const auto info = parse(image);
  ASSERT_TRUE(info) << "not a playable WAVE image";

  EXPECT_EQ(info->channels, e.channels);
  EXPECT_EQ(info->sampleRate, e.rate);
  EXPECT_EQ(info->bitsPerSample, e.bits);
  // Both ways round must agree. For id 101, 575 ms at 11025 Hz is 6339.375 frames, so 6339; back
  // again, 6339 * 1000 / 11025 is 574.97, which rounds to 575.
  EXPECT_EQ(info->frames, std::size_t(std::llround(e.ms * double(e.rate) / 1000)));
  EXPECT_EQ(std::llround(info->frames * 1000.0 / info->sampleRate), e.ms);
  // Canonical layout: the RIFF size covers the whole file, samples at 44.
  EXPECT_EQ(std::uint32_t(image.size() - 8), *reinterpret_cast<const std::uint32_t*>(image.constData() + 4));
  // Offset 44 puts the samples right after the 12-byte RIFF header, a 24-byte fmt chunk and the
  // 8-byte data chunk header.
  EXPECT_EQ(info->dataOffset, 44u);

  // One step of the format from the zero level; 8-bit rounds coarser.
  const double nearZero = e.bits == 8 ? 1.0 / 128 : 1.0 / 1024;
  for (int c = 0; c < info->channels; ++c) {
    SCOPED_TRACE(testing::Message() << "channel " << c);
    const std::vector<double> s = channel(image, *info, c);
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.95) << "too close to full scale";
    EXPECT_GT(peak, 0.25) << "hardly audible";
    // The first and last samples lie within one step of zero, so the sound neither starts nor ends
    // with a click.
    EXPECT_LE(std::abs(s.front()), nearZero);
    EXPECT_LE(std::abs(s.back()), nearZero);
    // Fades, not steps: the first and last millisecond stay quiet.
    const std::size_t ms = std::size_t(e.rate / 1000);
    // One millisecond is rate / 1000 samples in integer division; at 11025 Hz that is 11 samples.
    EXPECT_LT(rms(s, 0, ms), 0.1);
    EXPECT_LT(rms(s, s.size() - ms, ms), 0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, EmbeddedSound, testing::ValuesIn(kTable),
                         [](const testing::TestParamInfo<Expected>& i) { return "id" + std::to_string(i.param.id); });

// These ids fall in the gaps between the kTable rows, and no resource exists for them.
TEST(SoundBankResources, OnlyTheBanksNamesExist) {
  EXPECT_FALSE(QFile::exists(resourceName(110)));
  EXPECT_FALSE(QFile::exists(resourceName(115)));
  EXPECT_FALSE(QFile::exists(resourceName(118)));
}

// The looping music must not fade out before its end and come back in after
// its start: the tail rings on across the loop point.
TEST(SoundBankResources, FeatureMusicFlowsAcrossItsLoopPoint) {
  const QByteArray image = readResource(116);
  const auto info = parse(image);
  ASSERT_TRUE(info);
  const std::vector<double> s = channel(image, *info, 0);
  // The window is a tenth of a second of frames. Each end must carry more than a fifth of the
  // whole sound's RMS, so that playback does not dip when the loop wraps from end to start.
  const std::size_t window = std::size_t(info->sampleRate / 10);
  const double whole = rms(s, 0, s.size());
  EXPECT_GT(rms(s, s.size() - window, window), whole / 5);
  EXPECT_GT(rms(s, 0, window), whole / 5);
}

TEST(SoundBank, LoadFillsEveryBufferWithItsResource) {
  state::SoundBank bank;
  bank.load();
  const std::pair<int, const QByteArray*> buffers[] = {
      {101, &bank.sndWave101}, {102, &bank.sndWave102}, {103, &bank.sndWave103}, {104, &bank.sndWave104},
      {105, &bank.sndWave105}, {106, &bank.sndWave106}, {107, &bank.sndWave107}, {108, &bank.sndWave108},
      {109, &bank.sndWave109}, {111, &bank.sndWave111}, {112, &bank.sndWave112}, {113, &bank.sndWave113},
      {114, &bank.sndWave114}, {116, &bank.sndWave116}, {117, &bank.sndWave117},
  };
  // Each buffer must hold exactly the bytes of its resource.
  for (const auto& [id, buffer] : buffers) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(buffer->isEmpty());
    EXPECT_EQ(*buffer, readResource(id));
  }
  // Fifteen different sounds, not one sound fifteen times.
  for (const auto& a : buffers)
    for (const auto& b : buffers) {
      // The a.first < b.first test compares each pair of buffers once and never compares a buffer
      // with itself.
      if (a.first < b.first) {
        EXPECT_NE(*a.second, *b.second) << a.first << " and " << b.first;
      }
    }
}

// Each sound asked for by name or by the rules' number is that number's
// buffer; a number that names no sound falls to the largest win, as the
// win sounds always did.
TEST(SoundBank, WaveGivesTheBufferOfItsNumber) {
  state::SoundBank bank;
  bank.load();
  const std::pair<state::Sound, const QByteArray*> cases[] = {
      {state::Sound::StartUp, &bank.sndWave101},
      {state::Sound::Collect, &bank.sndWave102},
      {state::Sound::FeatureEnd, &bank.sndWave104},
      {state::Sound::LargestWin, &bank.sndWave111},
      {state::Sound::FeatureWon, &bank.sndWave112},
      {state::Sound::Refused, &bank.sndWave113},
      {state::Sound::ReelStop, &bank.sndWave114},
      {state::Sound::FeatureMusic, &bank.sndWave116},
      {state::Sound::Click, &bank.sndWave117},
      {static_cast<state::Sound>(103), &bank.sndWave103},
      {static_cast<state::Sound>(109), &bank.sndWave109},
      {static_cast<state::Sound>(0), &bank.sndWave111},
      {static_cast<state::Sound>(110), &bank.sndWave111},
      {static_cast<state::Sound>(115), &bank.sndWave111},
  };
  for (const auto& [id, buffer] : cases) {
    SCOPED_TRACE(static_cast<int>(id));
    // Addresses are compared, so wave must return the bank's own buffer for each number. Numbers
    // 103 and 109 have no named Sound in these cases yet still reach their own buffers, while 0,
    // 110 and 115 all reach sndWave111.
    EXPECT_EQ(&bank.wave(id), buffer);
  }
}
