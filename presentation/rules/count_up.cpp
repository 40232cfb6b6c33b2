#include "presentation/rules/count_up.hpp"

#include <array>

namespace presentation::rules {

namespace {

struct Band {
  std::int32_t upTo;
  std::int16_t base;
  std::int16_t feature;
};

// The last band has no upper end.
constexpr std::array<Band, 13> kBands{{
    {0, 0, 0},
    {100, 1, 1},
    {150, 1, 10},
    {200, 1, 20},
    {250, 5, 30},
    {300, 5, 40},
    {350, 5, 50},
    {400, 5, 60},
    {600, 5, 70},
    {1000, 20, 80},
    {1500, 30, 90},
    {2000, 50, 150},
    {5000, 100, 300},
}};
constexpr Band kAbove{0, 500, 500};

const Band& bandOf(std::int32_t shown) {
  for (const Band& b : kBands) {
    if (shown <= b.upTo) return b;
  }
  return kAbove;
}

}  // namespace

std::int16_t baseCountStep(std::int32_t shown) { return bandOf(shown).base; }
std::int16_t featureCountStep(std::int32_t shown) { return bandOf(shown).feature; }

}  // namespace presentation::rules
