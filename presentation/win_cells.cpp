/*
 * Hides flasher cells 1 to 15; clearWinCells also gives each cell the plain-water picture from
 * ImageList1.
 */
#include "presentation/win_cells.hpp"

#include "resources/art/picture_numbers.hpp"

namespace presentation {

void hideWinCells(controls::MainControls& controls) {
  for (int n = 1; n <= 15; ++n) controls.flasher[n]->hide();
}

void clearWinCells(controls::MainControls& controls) {
  for (int n = 1; n <= 15; ++n) {
    controls.flasher[n]->hide();
    controls.flasher[n]->setPicture(controls.ImageList1.picture(art::kPlainWater));
  }
}

}  // namespace presentation
