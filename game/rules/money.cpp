/*
 * Formats coin amounts as dollar text, dropping a zero cents part and a trailing zero cent digit.
 */
#include "game/rules/money.hpp"

namespace game::rules {

std::string dollarsText(std::int64_t coins) {
  const bool negative = coins < 0;
  // Negated in unsigned arithmetic, so the most negative int64 still yields its magnitude.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(coins) : static_cast<std::uint64_t>(coins);
  std::string text = std::to_string(magnitude / 100);
  const unsigned cents = static_cast<unsigned>(magnitude % 100);
  if (cents != 0) {
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  }
  return negative ? "-" + text : text;
}

std::string moneyDisplay(std::int64_t coins) { return "$ " + dollarsText(coins); }

}  // namespace game::rules
