// The free-game feature: each Timerfeature tick plays one of the fifteen
// free games on the held reels, and the tick after the fifteenth credits the
// feature total. The win display paces it: the flasher and the end of each
// count-up switch the driver on, every count-up tick holds it off.
#pragma once

#include "controls/feature_pace.hpp"
#include "controls/main_context.hpp"

namespace presentation {
class WinDisplay;
}

namespace game {

class ReelOutcomeDriver;

class FeatureDriver : public controls::FeaturePace {
 public:
  // Takes over Timerfeature's tick, and registers with the close what a
  // feature under way owes.
  FeatureDriver(const controls::MainContext& context, ReelOutcomeDriver& reels, presentation::WinDisplay& display);

  void Timerfeature_Timer();

  void hold() override;
  void resume() override;

 private:
  void playFreeGame();
  void closeFeature();
  // What the close owes even when it failed part-way: no further free game,
  // the total credited once.
  void endAfterAFailedClose();
  // bank and totalWon receive the total; the feature is over.
  void creditTotal();
  // Closing in mid-feature: the free games not yet played are worked out
  // and the whole total credited, as the feature's close would have.
  void payOwedOnClose();

  controls::MainContext c;
  ReelOutcomeDriver& reels_;
  presentation::WinDisplay& display_;
};

}  // namespace game
