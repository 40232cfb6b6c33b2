// What the options window accepts as a player's name.
#pragma once

#include <string_view>

namespace windows::rules {

inline constexpr int kLongestName = 21;

enum class NameVerdict { Accepted, NothingEntered, TooLong };

// A name is taken exactly as typed, blanks included, from one character up
// to kLongestName. Characters are counted as the player sees them typed: a
// character outside the basic plane (two UTF-16 units) counts once.
NameVerdict judgeName(std::u16string_view typed);

}  // namespace windows::rules
