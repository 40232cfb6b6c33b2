// Counts a win up in the win labels. A base game's pay is counted to its
// full value, then the credit labels catch up with the credit already paid;
// in the feature each game's pay is counted onto the feature total, and the
// next free game may start only when that has ended. The win labels are its
// own: whoever else writes them goes through the calls below.
#pragma once

#include "controls/feature_pace.hpp"
#include "controls/main_context.hpp"

#include <cstdint>

namespace presentation {

class WinLineFlasher;

class WinCountUp {
 public:
  // Takes over Timerwincounter's tick. A base game counts faster while the
  // flasher shows no line.
  WinCountUp(const controls::MainContext& context, const WinLineFlasher& flasher);
  // The free games' pace the count-up holds off while it runs; until it is
  // handed over there is no feature to pace.
  void setFeaturePace(controls::FeaturePace& pace) { pace_ = &pace; }

  void Timerwincounter_Timer();

  void start();
  void stop();
  bool running() const;

  // The amount in coins and in money.
  void showWin(std::int32_t coins);
  // A bet under way.
  void showGoodLuck();
  void showNoWin();
  // The money label blank, the coins label as it was.
  void blankMoney();

 private:
  void baseMode();
  void featureMode();
  void holdFeature();
  void resumeFeature();
  controls::MainContext c;
  const WinLineFlasher& flasher_;
  controls::FeaturePace* pace_ = nullptr;
};

}  // namespace presentation
