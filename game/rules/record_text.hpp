// How the numbers of a player record are written to and read from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::rules {

// Reads a stored number as a whole number of the given width (16 or 32 bits):
// blanks around it are allowed, decimals round half to even, and the text
// fails (nullopt) when empty, not a number, or outside the signed range.
// decimalPoint is the user's decimal separator.
std::optional<std::int32_t> parseRecordNumber(std::string_view text, int bits, char decimalPoint = '.');

// Plain decimal digits with a leading '-' when negative.
std::string recordNumberText(std::int64_t value);

}  // namespace game::rules
