/*
 * Judges a typed name by whether it is empty and by how many characters it has.
 */
#include "windows/rules/player_name.hpp"

namespace windows::rules {

namespace {

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

NameVerdict judgeName(std::u16string_view typed) {
  if (typed.empty()) return NameVerdict::NothingEntered;
  int characters = 0;
  // Low surrogates are skipped, so each surrogate pair counts as one character.
  for (char16_t unit : typed)
    if (!isLowSurrogate(unit)) ++characters;
  return characters > kLongestName ? NameVerdict::TooLong : NameVerdict::Accepted;
}

}  // namespace windows::rules
