// One free game of the feature evaluated: only paylines through the walking
// wild pay, by the free-game table, into the feature total; then the walking
// wild and any winning lines are shown.
#pragma once

#include "controls/main_context.hpp"

namespace presentation {
class WinDisplay;
}

namespace game {

class FreeGameEvaluation {
 public:
  FreeGameEvaluation(const controls::MainContext& context, presentation::WinDisplay& display)
      : c(context), display_(display) {}

  void walk();

 private:
  controls::MainContext c;
  presentation::WinDisplay& display_;
};

}  // namespace game
