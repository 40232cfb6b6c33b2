// The win display as the round sees it: the flashing lines, the cell
// animations and the count-up, each owning its timer, and the calls that
// stop them together.
#pragma once

#include "controls/feature_pace.hpp"
#include "controls/main_context.hpp"
#include "presentation/cell_animations.hpp"
#include "presentation/win_count_up.hpp"
#include "presentation/win_line_flasher.hpp"

namespace presentation {

class WinDisplay {
 public:
  explicit WinDisplay(const controls::MainContext& context);

  // The display's ticks keep the free games to its pace.
  void setFeaturePace(controls::FeaturePace& pace);

  WinLineFlasher& flasher() { return flasher_; }
  CellAnimations& animations() { return animations_; }
  WinCountUp& countUp() { return countUp_; }

  // Lines, clams and wild stop where they are; the count-up runs on.
  void stopLinesAndCells();
  // Everything stops where it is, the count-up too.
  void stop();

 private:
  WinLineFlasher flasher_;
  CellAnimations animations_;
  WinCountUp countUp_;
};

}  // namespace presentation
