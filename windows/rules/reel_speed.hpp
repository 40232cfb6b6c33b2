// The options window's five reel-speed choices and the reel speed each sets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace windows::rules {

// Choice 0 is the fastest.
inline constexpr std::array<std::int16_t, 5> kReelSpeedChoices{1, 2, 4, 8, 10};

// The choice that shows a reel speed; none for a speed no choice sets.
constexpr std::optional<int> reelSpeedChoice(std::int16_t reelSpeed) {
  for (int i = 0; i < static_cast<int>(kReelSpeedChoices.size()); ++i)
    if (kReelSpeedChoices[i] == reelSpeed) return i;
  return std::nullopt;
}

}  // namespace windows::rules
