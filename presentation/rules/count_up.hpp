// The win count-up: the step by the amount shown, and one tick of counting.
#pragma once

#include <cstdint>
#include <optional>

namespace presentation::rules {

// Base games; the caller triples it while the win-line flasher runs.
std::int16_t baseCountStep(std::int32_t shown);
// Free games and the game that won the feature.
std::int16_t featureCountStep(std::int32_t shown);

// winCountShown and winCountStep after a tick; ended once the count has
// reached the pay, when the caller shows the pay itself and starts afresh.
struct CountTick {
  std::int32_t shown = 0;
  std::int16_t step = 0;
  bool ended = false;
  friend bool operator==(const CountTick&, const CountTick&) = default;
};

// A base game's pay: winRoll off shows it at once; the step grows with the
// amount shown and is tripled while the lines are being flashed.
CountTick baseCountTick(std::int32_t shown, std::int16_t step, std::int32_t spinWin, bool winRollOn,
                        bool linesFlashing);

// A free game's pay (or the pay of the game that won the feature), counted
// onto the feature total by the feature table.
CountTick featureCountTick(std::int32_t shown, std::int16_t step, std::int32_t spinWin);

// The feature total as it stands while this game's pay is counted up:
// featureTotal - spinWin + shown; nothing when the sum overflows 32 bits.
std::optional<std::int32_t> featureRunningTotal(std::int32_t featureTotal, std::int32_t spinWin,
                                                std::int32_t shown);

}  // namespace presentation::rules
