// The clams of a paying game opening and closing in their cells, and the
// walking wild of a free game turning into the orca and spouting.
#pragma once

#include "controls/main_context.hpp"

namespace presentation {

class CellAnimations {
 public:
  // Takes over the ticks of Timer2 and Timer4.
  explicit CellAnimations(const controls::MainContext& context);

  void Timer2_Timer();
  void Timer4_Timer();

  void startClams();
  void stopClams();
  // A walk already under way keeps its pace.
  void startWildWalk();
  void stopWildWalk();

 private:
  controls::MainContext c;
};

}  // namespace presentation
