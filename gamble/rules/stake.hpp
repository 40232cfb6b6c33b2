// The gamble's money: what is staked, how a won pick grows it and what
// collect pays back. Amounts are 32-bit coins; a result that would leave the
// 32-bit range is skipped and the amount keeps its value.
#pragma once

#include <cstdint>
#include <optional>

namespace gamble::rules {

// A feature total, when there is one, is staked in place of the last game's win.
std::int32_t openingStake(std::int32_t spinWin, std::int32_t lastFeatureWin);

// amount x factor, or nothing when the product leaves the 32-bit range.
std::optional<std::int32_t> checkedTimes(std::int32_t amount, int factor);

// Multiplies the stake by a won pick's factor; false, with the stake kept,
// when the product would overflow.
bool multiplyStake(std::int32_t& stake, int factor);

// Pays the stake into the credit and counts its growth since the opening
// (stake - staked) as won; each sum is skipped on its own if it overflows.
// The staked amount was counted as won when it was first credited.
void collectStake(std::int32_t& bank, std::int32_t& totalWon, std::int32_t stake, std::int32_t staked);

}  // namespace gamble::rules
