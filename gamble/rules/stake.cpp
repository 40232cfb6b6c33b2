/*
 * Does the gamble's stake arithmetic on 32-bit amounts. Each product is formed in 64 bits and
 * checked against the 32-bit range, so an overflow is refused rather than wrapped.
 */
#include "gamble/rules/stake.hpp"

#include "game/rules/checked.hpp"

#include <limits>

namespace gamble::rules {

std::int32_t openingStake(std::int32_t spinWin, std::int32_t lastFeatureWin) {
  // A zero or negative feature win falls back to the spin's win.
  return lastFeatureWin > 0 ? lastFeatureWin : spinWin;
}

std::optional<std::int32_t> checkedTimes(std::int32_t amount, int factor) {
  const std::int64_t product = static_cast<std::int64_t>(amount) * factor;
  if (product < std::numeric_limits<std::int32_t>::min() || product > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(product);
}

bool multiplyStake(std::int32_t& stake, int factor) {
  const auto product = checkedTimes(stake, factor);
  if (!product) return false;
  stake = *product;
  return true;
}

void collectStake(std::int32_t& bank, std::int32_t& totalWon, std::int32_t stake, std::int32_t staked) {
  game::rules::checkedAdd(bank, stake);
  // Only the growth is counted as won: staking 50 and collecting 200 adds 150 to totalWon and 200
  // to bank.
  game::rules::checkedAdd(totalWon, static_cast<std::int64_t>(stake) - staked);
}

}  // namespace gamble::rules
