#include "presentation/win_cells.hpp"

namespace presentation {

namespace {

constexpr int kPlainWater = 10;  // the empty cell's picture in ImageList1

}  // namespace

void hideWinCells(ui::MainControls& controls) {
  for (int n = 1; n <= 15; ++n) controls.flasher[n]->hide();
}

void clearWinCells(ui::MainControls& controls) {
  for (int n = 1; n <= 15; ++n) {
    controls.flasher[n]->hide();
    controls.flasher[n]->setPicture(controls.ImageList1.picture(kPlainWater));
  }
}

}  // namespace presentation
