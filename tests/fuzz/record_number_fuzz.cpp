// Fuzzes the reader of a stored record number: whatever a hand-edited or
// damaged settings file holds, the reader must not crash, must stay within
// the value's width, and must read back what the game itself writes.
#include "game/rules/record_text.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the width and the user's decimal point.
  const int bits = (data[0] & 1) ? 16 : 32;
  const char point = (data[0] & 2) ? ',' : '.';
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto read = game::rules::parseRecordNumber(text, bits, point);
  if (read) {
    const std::int32_t low = bits == 16 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const std::int32_t high = bits == 16 ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
    require(*read >= low && *read <= high);
    // What the game writes for that value reads back as the same value.
    const auto again = game::rules::parseRecordNumber(game::rules::recordNumberText(*read), bits, point);
    require(again && *again == *read);
    // Blanks around a number never change it.
    const std::string padded = " \t" + std::string(text) + "\t ";
    const auto paddedRead = game::rules::parseRecordNumber(padded, bits, point);
    require(paddedRead && *paddedRead == *read);
  }
  return 0;
}
