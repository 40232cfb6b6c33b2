/*
 * Pure frame arithmetic for the two cell animations, with no timers or drawing.
 */
#include "presentation/rules/cell_frames.hpp"

#include <limits>

namespace presentation::rules {

namespace {

constexpr int kQuickFromFrame = 4;
constexpr int kSlowMs = 500;
constexpr int kQuickMs = 50;
constexpr int kHoldMs = 100;

// A counter that can no longer grow stays where it is.
int plusOne(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

}  // namespace

ClamFrame nextClamFrame(int lastFrame) {
  // Example: after frame 9 the count reaches 10, which takes the quick 50 ms and then wraps to
  // frame 1 with the 100 ms hold.
  ClamFrame next{plusOne(lastFrame), kSlowMs, 0};
  if (next.frame >= kQuickFromFrame) next.intervalMs = kQuickMs;
  if (next.frame > kClamFrames) {
    next.frame = 1;
    next.holdMs = kHoldMs;
  }
  return next;
}

int nextWildFrame(int lastFrame) {
  const int frame = plusOne(lastFrame);
  // After 29 the count reaches 30 and wraps to the spout's first frame, 10.
  return frame > kWildFrames ? kSpoutFirstFrame : frame;
}

// Reel 2, for example, holds cells 4, 5 and 6.
bool cellOnReel(int cell, int reel) { return cell >= 3 * reel - 2 && cell <= 3 * reel; }

}  // namespace presentation::rules
