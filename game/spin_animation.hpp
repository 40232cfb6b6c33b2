// The reel spin of a base game: the five strip pictures run together, stop
// one after another from the left and creep into place, a stop sound as each
// lands. The thread is blocked throughout; every frame is shown before its
// pause.
#pragma once

#include "controls/main_context.hpp"

namespace game {

class SpinAnimation {
 public:
  explicit SpinAnimation(const controls::MainContext& context) : c(context) {}

  // Brings every reel picture to the target top of the last outcome.
  void spinReels();

 private:
  controls::MainContext c;
};

}  // namespace game
