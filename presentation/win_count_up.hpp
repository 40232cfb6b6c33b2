// Counts a win up in the win labels. A base game's pay is counted to its
// full value, then the credit labels catch up with the credit already paid;
// in the feature each game's pay is counted onto the feature total, and the
// next free game may start only when that has ended.
#pragma once

#include "controls/main_context.hpp"

#include <cstdint>

class WinCountUp {
 public:
  // Takes over Timerwincounter's tick.
  explicit WinCountUp(const MainContext& context);

  void Timerwincounter_Timer();

 private:
  void baseMode();
  void featureMode();
  void showWin(std::int32_t coins);
  MainContext c;
};
