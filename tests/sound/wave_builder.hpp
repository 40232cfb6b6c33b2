// Builds WAVE images byte by byte, including broken ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wavetest {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first: 0x1234 becomes 34 12. Any bits above the low 16 are dropped by
// the casts.
inline void put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
// Written as two halves, low half first, so 0x11223344 is stored as 44 33 22 11.
inline void put32(Bytes& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A chunk as riff writes it. sizeField changes only the size in the chunk header and never the
// body. pad false leaves an odd body without the zero byte riff would add after it.
struct Chunk {
  std::string tag;
  Bytes body;
  std::optional<std::uint32_t> sizeField = std::nullopt;  // a lying size
  bool pad = true;                                          // pad odd bodies
};

inline Bytes fmtBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits,
                     std::optional<unsigned> blockAlign = std::nullopt) {
  // Block align defaults to channels * bits / 8, and the byte rate is rate times that: 2 channels
  // of 16 bits at 22050 Hz give 4 and 88200. Passing blockAlign lets a test write an align that
  // disagrees with the other fields.
  const unsigned align = blockAlign.value_or(channels * bits / 8);
  Bytes b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * align);
  put16(b, align);
  put16(b, bits);
  return b;
}

inline Bytes riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riffSize = std::nullopt,
                  const char* form = "WAVE") {
  Bytes body(form, form + 4);
  for (const Chunk& c : chunks) {
    body.insert(body.end(), c.tag.begin(), c.tag.end());
    put32(body, c.sizeField.value_or(std::uint32_t(c.body.size())));
    body.insert(body.end(), c.body.begin(), c.body.end());
    if (c.pad && c.body.size() % 2 == 1) body.push_back(0);
  }
  Bytes out = {'R', 'I', 'F', 'F'};
  // Unless overridden, the RIFF size counts the form tag and every chunk with its pad, which is
  // the image length minus 8.
  put32(out, riffSize.value_or(std::uint32_t(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Canonical PCM image; 8-bit samples are given as stored (unsigned).
inline Bytes pcm(unsigned channels, std::uint32_t rate, unsigned bits, const std::vector<int>& samples) {
  Bytes data;
  for (int s : samples) {
    if (bits == 8)
      data.push_back(std::uint8_t(s));
    else
      put16(data, std::uint16_t(std::int16_t(s)));
  }
  // With a 16-byte fmt body the samples start at 12 + 8 + 16 + 8 = 44.
  return riff({{"fmt ", fmtBody(1, channels, rate, bits)}, {"data", data}});
}

}  // namespace wavetest
