// The free games' pace as the win display sets it: the display holds the
// next free game off while it still shows the last one, and lets it come when
// it is done. The feature's driver answers to it; the assembler hands it over.
#pragma once

namespace controls {

class FeaturePace {
 public:
  virtual ~FeaturePace() = default;
  // No free game starts until resumed.
  virtual void hold() = 0;
  // The next free game comes on the driver's next tick; a running driver
  // keeps its pace.
  virtual void resume() = 0;
};

}  // namespace controls
