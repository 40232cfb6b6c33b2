// How amounts of coins are written for the player.
#pragma once

#include <cstdint>
#include <string>

namespace game::rules {

// Coins as dollars in the shortest decimal form: 150 -> "1.5", 1200 -> "12",
// 5 -> "0.05", -150 -> "-1.5".
std::string dollarsText(std::int64_t coins);

// "$ " followed by the dollars.
std::string moneyDisplay(std::int64_t coins);

}  // namespace game::rules
