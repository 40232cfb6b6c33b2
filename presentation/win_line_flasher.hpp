// Shows the winning played paylines one after another, nine ticks each, and
// starts the free games' driver while the feature is won.
#pragma once

#include "controls/feature_pace.hpp"
#include "controls/main_context.hpp"
#include "game/rules/payline_drawing.hpp"

#include <cstdint>

namespace presentation {

class WinLineFlasher {
 public:
  // Takes over Timer1's tick.
  explicit WinLineFlasher(const controls::MainContext& context);
  // The free games' pace the flasher's ticks keep going while the feature is
  // won; until it is handed over there is no feature to pace.
  void setFeaturePace(controls::FeaturePace& pace) { pace_ = &pace; }

  void Timer1_Timer();

  void start();
  void stop();
  bool running() const;
  // Takes every line drawing off the reels and puts the line markers back.
  void clearLines();

  // What other handlers leave for the next tick. They are kept as the game
  // has always left them, so a display carries on from where they put it.
  //
  // The next tick starts again from line 1, in its on phase.
  void startFromFirstLine();
  // The next tick is an off tick; any phase from 1 up does it, and callers
  // leave the value the game always left there.
  void nextTickOff(std::int16_t phase);
  // The next tick looks for a winning line from this line on; a line past
  // the played ones starts again from line 1.
  void searchFromLine(int line);
  // The line the next tick shows, while it is still the line in hand, has
  // this many ticks left, the last of them off.
  void ticksLeftOnLine(int ticks);

 private:
  void drawLine(const game::rules::PaylineDrawing& row, bool on);
  void blinkCells(const game::rules::PaylineDrawing& row, int mark, bool on);
  void keepFeatureGoing();
  controls::MainContext c;
  controls::FeaturePace* pace_ = nullptr;
};

}  // namespace presentation
