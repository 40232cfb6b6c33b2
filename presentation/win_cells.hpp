// The fifteen win cells over the reels, where the flasher blinks a winning
// line's symbols and the animations show the clams and the walking wild.
// Those two write single cells; whoever else clears them goes through these.
#pragma once

#include "controls/main_controls.hpp"

namespace presentation {

void hideWinCells(controls::MainControls& controls);
// Hidden, each holding the plain water again, as a new game finds them.
void clearWinCells(controls::MainControls& controls);

}  // namespace presentation
