/*
 * Chooses the running speed and step of the spin, and totals a spin's pauses by running spinFrames
 * with a summing frame callback and a no-op landing callback.
 */
#include "game/rules/spin_frames.hpp"

#include <cstdlib>

namespace game::rules {

int allowedReelSpeed(int reelSpeed) {
  // Search starts from speed 1: a stored 3 ends at 2, 0 gives 1 and 100 gives 10.
  int best = kReelSpeeds.front();
  for (int allowed : kReelSpeeds) {
    // Strictly nearer only, so a tie keeps the faster speed found first.
    if (std::abs(static_cast<long>(reelSpeed) - allowed) < std::abs(static_cast<long>(reelSpeed) - best))
      best = allowed;
  }
  return best;
}

int spinStep(int allowedSpeed) {
  switch (allowedSpeed) {
    case 1: return 1000;
    case 2: return 800;
    case 4: return 600;
    case 8: return 400;
    // Reached only by speed 10 when the input comes from allowedReelSpeed.
    default: return 200;
  }
}

int spinPauseTotal(const ReelTops& target, int reelSpeed) {
  int total = 0;
  spinFrames(target, reelSpeed, [&](const SpinFrame& f) { total += f.pauseMs; }, [](int) {});
  return total;
}

}  // namespace game::rules
