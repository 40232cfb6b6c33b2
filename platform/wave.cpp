/*
 * Checks a RIFF WAVE image chunk by chunk and reports its format and where its samples lie.
 * parseWave walks the chunks within the bounds the RIFF size sets, hands the one fmt chunk to
 * readFormat and keeps the span of the one data chunk. readFormat accepts plain PCM or the
 * extensible form naming the PCM sub-format. Any bound, count or field out of range makes the
 * whole result empty.
 */
#include "platform/wave.hpp"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The tail shared by every KSDATAFORMAT_SUBTYPE GUID; PCM's starts 01 00 00 00.
constexpr std::array<std::uint8_t, 12> kSubtypeTail = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                       0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Little-endian: the byte at p[0] is the low one, so 0x44 then 0x01 read as 0x0144.
std::uint16_t u16(const std::byte* p) {
  return std::uint16_t(std::to_integer<unsigned>(p[0]) | std::to_integer<unsigned>(p[1]) << 8);
}
std::uint32_t u32(const std::byte* p) { return std::uint32_t(u16(p)) | std::uint32_t(u16(p + 2)) << 16; }
bool tagIs(const std::byte* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  int channels, rate, bits;
};

std::optional<Format> readFormat(std::span<const std::byte> fmt) {
  // The fixed 16-byte start holds the tag at 0, channels at 2, rate at 4, block size at 12 and
  // bits at 14.
  if (fmt.size() < 16) return std::nullopt;
  const std::byte* p = fmt.data();
  const std::uint16_t tag = u16(p);
  const unsigned channels = u16(p + 2);
  const std::uint32_t rate = u32(p + 4);
  const unsigned blockAlign = u16(p + 12);
  const unsigned bits = u16(p + 14);
  if (tag == kFormatExtensible) {
    // cbSize, valid bits, channel mask, then the sub-format GUID.
    if (fmt.size() < 40 || u16(p + 16) < 22) return std::nullopt;
    const std::byte* guid = p + 24;
    // The GUID's first four bytes, read little-endian, hold the sub-format code and must be PCM's.
    if (u32(guid) != kFormatPcm) return std::nullopt;
    if (std::memcmp(guid + 4, kSubtypeTail.data(), kSubtypeTail.size()) != 0) return std::nullopt;
    const unsigned validBits = u16(p + 18);
    // Zero valid bits is let through; any other value must equal the container's bits.
    if (validBits != 0 && validBits != bits) return std::nullopt;
  } else if (tag != kFormatPcm) {
    return std::nullopt;
  }
  if (channels != 1 && channels != 2) return std::nullopt;
  if (bits != 8 && bits != 16) return std::nullopt;
  // The block size must be exactly one frame: stereo 16-bit needs 4, mono 8-bit needs 1.
  if (blockAlign != channels * bits / 8) return std::nullopt;
  if (rate < 1000 || rate > 384000) return std::nullopt;
  return Format{int(channels), int(rate), int(bits)};
}

}  // namespace

std::optional<WaveInfo> parseWave(std::span<const std::byte> image) {
  if (image.size() < 12 || !tagIs(image.data(), "RIFF") || !tagIs(image.data() + 8, "WAVE"))
    return std::nullopt;
  // The RIFF size bounds the chunks; bytes after it (some tools append
  // padding) are ignored, a size beyond the image means it was cut short.
  const std::uint32_t riffSize = u32(image.data() + 4);
  // The image holds at least 12 bytes here, so the subtraction cannot wrap; a size of at least 4
  // covers the WAVE tag.
  if (riffSize < 4 || riffSize > image.size() - 8) return std::nullopt;
  const std::size_t end = 8 + std::size_t(riffSize);

  std::optional<Format> format;
  std::optional<std::span<const std::byte>> data;
  std::size_t pos = 12;
  // A chunk needs its full 8-byte header before the end; a shorter remainder fails the pos check
  // after the loop.
  while (end - pos >= 8) {
    const std::byte* header = image.data() + pos;
    const std::uint32_t size = u32(header + 4);
    pos += 8;
    // Compared as end - pos so that a huge size cannot wrap the sum.
    if (size > end - pos) return std::nullopt;
    const std::span<const std::byte> body = image.subspan(pos, size);
    if (tagIs(header, "fmt ")) {
      // A second fmt or data chunk rejects the image; chunks with other tags are skipped, and fmt
      // may come after data.
      if (format) return std::nullopt;
      format = readFormat(body);
      if (!format) return std::nullopt;
    } else if (tagIs(header, "data")) {
      if (data) return std::nullopt;
      data = body;
    }
    // Chunks are word-aligned; the pad byte of the last one may be missing.
    pos += size;
    if ((size & 1) != 0 && pos < end) ++pos;
  }
  if (pos != end || !format || !data) return std::nullopt;

  WaveInfo info;
  info.channels = format->channels;
  info.sampleRate = format->rate;
  info.bitsPerSample = format->bits;
  info.dataOffset = std::size_t(data->data() - image.data());
  // A trailing partial frame is dropped: 10 data bytes of stereo 16-bit give 2 frames. The divisor
  // cannot be zero, since the format passed readFormat.
  info.frames = data->size() / std::size_t(info.bytesPerFrame());
  return info;
}

}  // namespace platform
