// The win count-up's step: how much the next tick adds, by the amount shown.
#pragma once

#include <cstdint>

namespace presentation::rules {

// Base games; the caller triples it while the win-line flasher runs.
std::int16_t baseCountStep(std::int32_t shown);
// Free games and the game that won the feature.
std::int16_t featureCountStep(std::int32_t shown);

}  // namespace presentation::rules
