/*
 * Reads stored record numbers by trimming blanks and tabs, rewriting the text in the '.' form that
 * from_chars takes, converting it to a double, rounding it and checking it against the signed 16-
 * or 32-bit range. Writing a number back is plain to_string.
 */
#include "game/rules/record_text.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace game::rules {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Accepts [sign] digits [point digits] [e [sign] digits], at least one digit
// in the mantissa. Returns the text rewritten with '.' as the point.
std::optional<std::string> normalise(std::string_view s, char decimalPoint) {
  // The user's separator becomes '.', so the same text reads alike whatever decimalPoint is.
  std::string out;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    // from_chars refuses a leading '+', so only '-' is copied.
    if (s[i] == '-') out += '-';
    ++i;
  }
  int mantissaDigits = 0;
  while (i < s.size() && isDigit(s[i])) {
    out += s[i++];
    ++mantissaDigits;
  }
  if (i < s.size() && s[i] == decimalPoint) {
    out += '.';
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      out += s[i++];
      ++mantissaDigits;
    }
  }
  // Digits may sit on either side of the point, so "5." and ".5" pass, but a lone "." or a bare
  // sign fails.
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    int exponentDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
      out += s[i++];
      ++exponentDigits;
    }
    // An 'e' with no digits after it, as in "1e", fails instead of being read as 1.
    if (exponentDigits == 0) return std::nullopt;
  }
  // Anything left over, such as a second point, a thousands separator or letters, fails the whole
  // text.
  if (i != s.size()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::int32_t> parseRecordNumber(std::string_view text, int bits, char decimalPoint) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  const auto normal = normalise(text, decimalPoint);
  if (!normal) return std::nullopt;

  double value = 0;
  const char* first = normal->data();
  const char* last = first + normal->size();
  const auto [end, error] = std::from_chars(first, last, value);
  // Text too large for a double fails inside from_chars. Large finite values fail the range check
  // below.
  if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;

  // Halves go to the even neighbour, as the default rounding mode does.
  const double rounded = std::nearbyint(value);
  // Any width other than 16 takes the 32-bit range. With 16 bits, 32767.4 rounds to 32767 and
  // passes, while 32767.5 rounds to 32768 and fails.
  const double low = bits == 16 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
  const double high = bits == 16 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
  if (rounded < low || rounded > high) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::string recordNumberText(std::int64_t value) { return std::to_string(value); }

}  // namespace game::rules
