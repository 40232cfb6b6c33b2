/*
 * Tests platform::parseWave on images built with wavetest: each supported PCM layout, chunks in
 * any order, the loose ends it tolerates, and a table of malformed or unsupported headers it must
 * refuse. Two sweeps take reference images apart. One cuts them at every length, and the other
 * overwrites every byte with boundary values. For both, the parser must either refuse or report
 * samples that lie inside the image. parse wraps a byte vector as a span, and expectInside is the
 * bound check the corruption sweep applies.
 */
#include "platform/wave.hpp"
#include "wave_builder.hpp"

#include <gtest/gtest.h>

#include <cstring>

using namespace wavetest;
using platform::parseWave;
using platform::WaveInfo;

namespace {

std::optional<WaveInfo> parse(const Bytes& b) { return parseWave(std::as_bytes(std::span(b.data(), b.size()))); }

// Wherever the parser says the samples are, they must lie inside the image.
void expectInside(const std::optional<WaveInfo>& info, std::size_t size) {
  // An empty result points nowhere, so only accepted images are checked.
  if (!info) return;
  EXPECT_LE(info->dataOffset, size);
  // The frames, at bytesPerFrame bytes each, must fit in what follows dataOffset.
  EXPECT_LE(info->frames * std::size_t(info->bytesPerFrame()), size - info->dataOffset);
}

// The 11-byte LIST body gets a pad byte after it. Its 12 data bytes at 2 channels of 16 bits make
// 3 frames of 4 bytes.
Bytes withList() {
  return riff({{"LIST", Bytes(11, 'x')},
               {"fmt ", fmtBody(1, 2, 22050, 16)},
               {"fact", {1, 0, 0, 0}},
               {"data", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}});
}

}  // namespace

TEST(WaveParser, ReadsEachSupportedFormat) {
  struct Case {
    unsigned channels, rate, bits;
    std::size_t samples;
  } cases[] = {{1, 11025, 8, 7}, {2, 44100, 8, 8}, {1, 22050, 16, 5}, {2, 48000, 16, 6}};
  // samples counts values across all channels. {2, 44100, 8, 8} gives 4 frames, and {1, 11025, 8,
  // 7} gives 7, with a pad byte after the odd data.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.bits << " bit");
    const Bytes image = pcm(c.channels, c.rate, c.bits, std::vector<int>(c.samples, 1));
    const auto info = parse(image);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, int(c.channels));
    EXPECT_EQ(info->sampleRate, int(c.rate));
    EXPECT_EQ(info->bitsPerSample, int(c.bits));
    // 12 bytes of RIFF header, then 8 of fmt header, 16 of fmt body and 8 of data header.
    EXPECT_EQ(info->dataOffset, 44u);
    EXPECT_EQ(info->frames, c.samples / c.channels);
  }
}

TEST(WaveParser, FindsChunksInAnyOrderAndSkipsUnknownOnes) {
  // Four bytes of mono 16-bit data are 2 frames. The 1-byte junk body is followed by its pad.
  const Bytes dataFirst = riff({{"data", {9, 8, 7, 6}}, {"junk", {0}}, {"fmt ", fmtBody(1, 1, 8000, 16)}});
  auto info = parse(dataFirst);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, 2u);
  EXPECT_EQ(dataFirst[info->dataOffset], 9);

  // An odd-sized unknown chunk is followed by its pad byte.
  const Bytes listed = withList();
  info = parse(listed);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->frames, 3u);
  EXPECT_EQ(listed[info->dataOffset], 1);
  // Offset 11 holds the last of the 12 data bytes, so the pad after LIST was stepped over, not
  // read as data.
  EXPECT_EQ(listed[info->dataOffset + 11], 12);
}

TEST(WaveParser, ToleratesLooseEnds) {
  // Odd data as the last chunk with its pad byte missing; a partial frame
  // at the end is not played.
  auto info = parse(riff({{"fmt ", fmtBody(1, 2, 8000, 16)}, {"data", Bytes(7, 1), std::nullopt, false}}));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, 1u);

  // Bytes after the RIFF form are not part of it.
  Bytes trailing = pcm(1, 8000, 8, {128, 129});
  trailing.insert(trailing.end(), {'g', 'a', 'r', 'b', 'a', 'g', 'e'});
  info = parse(trailing);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, 2u);

  // A data chunk without samples is well formed; it just holds nothing.
  info = parse(pcm(1, 8000, 8, {}));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, 0u);
}

TEST(WaveParser, AcceptsExtensiblePcmOnly) {
  auto extensible = [](std::uint32_t subformat, unsigned validBits) {
    Bytes fmt = fmtBody(0xFFFE, 2, 44100, 16);
    // The extension size: 2 bytes of valid bits, 4 of channel mask and 16 of subformat follow,
    // which is 22.
    put16(fmt, 22);
    put16(fmt, validBits);
    put32(fmt, 3);  // front left and right
    put32(fmt, subformat);
    // These 12 bytes complete the 16-byte subformat field begun by the 4 bytes put32 wrote.
    for (std::uint8_t b : {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) fmt.push_back(b);
    return riff({{"fmt ", fmt}, {"data", Bytes(8, 0)}});
  };
  const auto info = parse(extensible(1, 16));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frames, 2u);
  EXPECT_FALSE(parse(extensible(3, 16))) << "float";
  EXPECT_FALSE(parse(extensible(1, 12))) << "12 valid bits in 16";
}

TEST(WaveParser, RejectsMalformedOrUnsupportedImages) {
  const Bytes samples(8, 0x80);
  const Chunk fmt{"fmt ", fmtBody(1, 1, 11025, 8)};
  const Chunk data{"data", samples};
  Bytes wrongRiff = pcm(1, 8000, 8, {1, 2});
  wrongRiff[0] = 'X';
  // Each row changes one thing in an otherwise valid image. The data chunk holds 8 bytes, so a
  // size of 9 runs past the end. 0xFFFFFFF8 plus an 8-byte header wraps a 32-bit offset. The RIFF
  // body is 4 + 24 + 16 = 44 bytes, so a RIFF size of 30 ends 2 bytes into the data header, and 3
  // does not cover the form tag. "no channels" passes a block align of 1 because 0 * 8 / 8 would
  // be 0.
  struct Case {
    const char* what;
    Bytes image;
  } cases[] = {
      {"nothing", {}},
      {"too short for a header", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}},
      {"not RIFF", wrongRiff},
      {"not WAVE", riff({fmt, data}, std::nullopt, "AVI ")},
      {"no format", riff({data})},
      {"no data", riff({fmt})},
      {"two formats", riff({fmt, fmt, data})},
      {"two data chunks", riff({fmt, data, data})},
      {"short format", riff({{"fmt ", Bytes(14, 1)}, data})},
      {"IEEE float", riff({{"fmt ", fmtBody(3, 1, 11025, 32)}, data})},
      {"ADPCM", riff({{"fmt ", fmtBody(2, 1, 11025, 4, 256)}, data})},
      {"24 bit", riff({{"fmt ", fmtBody(1, 1, 11025, 24)}, data})},
      {"no channels", riff({{"fmt ", fmtBody(1, 0, 11025, 8, 1)}, data})},
      {"six channels", riff({{"fmt ", fmtBody(1, 6, 11025, 16)}, data})},
      {"block align wrong", riff({{"fmt ", fmtBody(1, 2, 11025, 16, 2)}, data})},
      {"rate 0", riff({{"fmt ", fmtBody(1, 1, 0, 8)}, data})},
      {"rate absurd", riff({{"fmt ", fmtBody(1, 1, 0xFFFFFFFF, 8)}, data})},
      {"data size past the end", riff({fmt, {"data", samples, 9}})},
      {"data size huge", riff({fmt, {"data", samples, 0xFFFFFFFF}})},
      {"chunk size wraps", riff({{"junk", {}, 0xFFFFFFF8}, fmt, data})},
      {"RIFF size past the end", riff({fmt, data}, 1000)},
      {"RIFF size huge", riff({fmt, data}, 0xFFFFFFFF)},
      {"RIFF size too small", riff({fmt, data}, 3)},
      {"RIFF size cuts a chunk", riff({fmt, data}, 30)},
      {"stray bytes after the chunks", riff({fmt, data, {"xyz", {}}})},  // 7 bytes: no chunk
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(parse(c.image)) << c.what;
  }
}

TEST(WaveParser, RejectsEveryTruncation) {
  for (const Bytes& whole : {pcm(2, 44100, 16, std::vector<int>(10, 7)), withList()}) {
    ASSERT_TRUE(parse(whole));
    // Every proper prefix, from empty to one byte short, must be refused.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      // A copy of exactly n bytes, so that the sanitizer sees any read past it.
      const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
      EXPECT_FALSE(parse(cut)) << n << " of " << whole.size() << " bytes";
    }
  }
}

TEST(WaveParser, CorruptHeadersNeverLeadOutside) {
  const Bytes whole = withList();
  // Each byte in turn takes zero, one, the two values either side of the sign bit, and the two
  // largest.
  const std::uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
  int accepted = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (std::uint8_t v : values) {
      Bytes image = whole;
      image[at] = v;
      const auto info = parse(image);
      expectInside(info, image.size());
      // Counts the accepted images for the check after the loop.
      accepted += info.has_value();
    }
  }
  // Changing sample or unknown-chunk bytes keeps the image valid.
  EXPECT_GT(accepted, 0);
}
