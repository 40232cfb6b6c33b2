// Shows the winning played paylines one after another, nine ticks each, and
// starts the free games' driver while the feature is won.
#pragma once

#include "controls/main_context.hpp"
#include "game/rules/payline_drawing.hpp"

class WinLineFlasher {
 public:
  // Takes over Timer1's tick.
  explicit WinLineFlasher(const MainContext& context);

  void Timer1_Timer();

 private:
  void drawLine(const rules::PaylineDrawing& row, bool on);
  void blinkCells(const rules::PaylineDrawing& row, int mark, bool on);
  MainContext c;
};
