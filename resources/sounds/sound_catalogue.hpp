// The sound bank's resource names and the format each sound is stored in.
#pragma once

#include <array>

namespace quelmar::sounds {

struct SoundFormat {
  int id;          // stored as ":/WAVE/RESOURCE_ID_<id>"
  int channels;    // 1 or 2
  int sampleRate;  // frames per second
  int bits;        // 8 (unsigned) or 16 (signed)
  int durationMs;  // frames = round(durationMs * sampleRate / 1000)
};

extern const std::array<SoundFormat, 15> kCatalogue;

constexpr long framesFor(const SoundFormat& f) {
  return (static_cast<long>(f.durationMs) * f.sampleRate + 500) / 1000;
}

}  // namespace quelmar::sounds
