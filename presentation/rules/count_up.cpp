/*
 * Turns the amount a count-up has shown into the step for its next tick, by bands, and moves a
 * count-up on by one tick. A tick adds the step it was given, takes the next step from the band of
 * the new amount, and ends once the amount reaches the spin's pay. featureRunningTotal works out
 * the label total in 64 bits.
 */
#include "presentation/rules/count_up.hpp"

#include "game/rules/checked.hpp"

#include <array>
#include <limits>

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
    // The first band whose upTo is at least shown is used: 120 falls in {150, 1, 10}, so the base
    // step is 1 and the feature step 10; 0 and below get step 0.
    if (shown <= b.upTo) return b;
  }
  // Above 5000, e.g. 6000, both steps are 500; kAbove's upTo is never read.
  return kAbove;
}

}  // namespace

std::int16_t baseCountStep(std::int32_t shown) { return bandOf(shown).base; }
std::int16_t featureCountStep(std::int32_t shown) { return bandOf(shown).feature; }

}  // namespace presentation::rules

namespace presentation::rules {

namespace {

// An addition that would overflow is skipped: the count stands still.
std::int32_t added(std::int32_t shown, std::int16_t step) {
  std::int32_t sum = shown;
  ::game::rules::checkedAdd(sum, step);
  return sum;
}

CountTick tickOf(std::int32_t shown, std::int16_t step, std::int32_t spinWin) {
  // shown may pass spinWin: 100 + 5 against a pay of 103 gives 105, and the tick has ended.
  return CountTick{shown, step, shown >= spinWin};
}

}  // namespace

CountTick baseCountTick(std::int32_t shown, std::int16_t step, std::int32_t spinWin, bool winRollOn,
                        bool linesFlashing) {
  if (!winRollOn) shown = spinWin;
  shown = added(shown, step);
  step = baseCountStep(shown);
  // The step is at most 500 * 3 = 1500, well inside int16.
  if (linesFlashing) step = static_cast<std::int16_t>(step * 3);
  return tickOf(shown, step, spinWin);
}

CountTick featureCountTick(std::int32_t shown, std::int16_t step, std::int32_t spinWin) {
  shown = added(shown, step);
  return tickOf(shown, featureCountStep(shown), spinWin);
}

std::optional<std::int32_t> featureRunningTotal(std::int32_t featureTotal, std::int32_t spinWin,
                                                std::int32_t shown) {
  const std::int64_t total = std::int64_t{featureTotal} - spinWin + shown;
  if (total < std::numeric_limits<std::int32_t>::min() || total > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(total);
}

}  // namespace presentation::rules
