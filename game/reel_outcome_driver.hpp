// The reel outcome on the window: the clearing of the last result, then one
// procedure per reel, each calling the next; the last hands the game over to
// the settlement, or in a free game to the feature's walk.
#pragma once

#include "controls/main_context.hpp"

#include <functional>

namespace presentation {
class WinDisplay;
}

namespace game {

class ReelOutcomeDriver {
 public:
  ReelOutcomeDriver(const controls::MainContext& context, presentation::WinDisplay& display)
      : c(context), display_(display) {}

  // Who takes over after reel 5: settleSpin in a base game, walk in free
  // games 1 to 15.
  void setSettleSpin(std::function<void()> settleSpin) { settleSpin_ = std::move(settleSpin); }
  void setWalk(std::function<void()> walk) { walk_ = std::move(walk); }

  // Returns once the game has been settled or walked.
  void resolveReel1();
  void resolveReel2();
  void resolveReel3();
  void resolveReel4();
  void resolveReel5();

 private:
  void clearPreviousResult();
  void resolve(int reel);

  controls::MainContext c;
  presentation::WinDisplay& display_;
  std::function<void()> settleSpin_;
  std::function<void()> walk_;
};

}  // namespace game
