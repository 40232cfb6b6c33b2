// What the gamble panel and the picks both write: the stake captions, and the
// round controls given back when a gamble ends.
#pragma once

#include "controls/main_context.hpp"

#include <cstdint>

namespace gamble {

// "At Risk  " with the stake, and the prizes of a colour and of a suit pick.
// A prize whose amount overflows keeps its previous text.
void showStake(ui::MainControls& controls, std::int32_t stake);

// The bet, line and coin buttons and the space bar work again.
void giveRoundControlsBack(const MainContext& context);

}  // namespace gamble
