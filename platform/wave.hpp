// Reads the header of a RIFF WAVE image held in memory: uncompressed PCM,
// 8-bit unsigned or 16-bit signed little-endian, mono or stereo.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace platform {

struct WaveInfo {
  int channels = 0;        // 1 or 2
  int sampleRate = 0;      // frames per second
  int bitsPerSample = 0;   // 8 or 16
  std::size_t dataOffset = 0;  // where the samples start in the image
  std::size_t frames = 0;      // whole frames in the data chunk

  int bytesPerFrame() const { return channels * bitsPerSample / 8; }
};

// Empty for anything truncated, malformed or in a format we do not play.
// Never reads outside `image`; the samples of a result lie inside it.
std::optional<WaveInfo> parseWave(std::span<const std::byte> image);

}  // namespace platform
