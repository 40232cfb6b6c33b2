// The frames of the reel spin: where each reel picture stands in every frame
// and how long the frame is held, for a game's target tops and reel speed.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "game/rules/reels.hpp"

namespace game::rules {

using ReelTops = std::array<std::int32_t, kReels + 1>;  // index 1..5, twips

inline constexpr std::array<int, 5> kReelSpeeds{1, 2, 4, 8, 10};

// The speed the reels run at. A stored speed that is not one of the five (a
// hand-edited record) counts as the nearest of them, the faster on a tie.
int allowedReelSpeed(int reelSpeed);

// Twips a running reel moves per frame at an allowed speed.
int spinStep(int allowedSpeed);

inline constexpr std::int32_t kSpinStart = -32400;  // every reel jumps here first
inline constexpr std::int32_t kLanding = 600;       // a reel lands this far below its place
inline constexpr std::int32_t kRunIn = 4050;        // a stopping reel runs this far in
inline constexpr int kCreepStep = 60;               // the landed reel creeps back by this per frame
inline constexpr int kFinalCreepStep = 50;
// The pause of a frame is its phase's base plus the reel speed: phase 1 (all
// run), the phases in which reels 2 to 5 stop, then the final creep.
inline constexpr std::array<int, kReels + 1> kPhasePauseBase{0, 13, 15, 17, 18, 19};
inline constexpr int kFinalCreepPauseBase = 9;

struct SpinFrame {
  ReelTops top{};
  std::uint8_t moved = 0;  // bit r: reel r stands at top[r] from this frame on
  int pauseMs = 0;
  bool moves(int reel) const { return (moved >> reel) & 1u; }
};

// Runs the spin: onFrame(const SpinFrame&) for every frame in order, and
// onLanded(reel) as each reel lands. Every reel ends exactly at its target,
// and the spin ends for any targets and any speed.
template <class OnFrame, class OnLanded>
void spinFrames(const ReelTops& target, int reelSpeed, OnFrame&& onFrame, OnLanded&& onLanded) {
  const int speed = allowedReelSpeed(reelSpeed);
  const int step = spinStep(speed);
  SpinFrame f;
  auto set = [&f](int reel, std::int32_t top) {
    f.top[reel] = top;
    f.moved = static_cast<std::uint8_t>(f.moved | (1u << reel));
  };
  auto show = [&](int pauseBase) {
    f.pauseMs = pauseBase + speed;
    onFrame(std::as_const(f));
    f.moved = 0;
  };

  for (std::int32_t pos = kSpinStart; pos <= target[1]; pos += step) {
    set(1, pos + kLanding);
    for (int r = 2; r <= kReels; ++r) set(r, pos);
    show(kPhasePauseBase[1]);
  }
  std::int32_t landed = target[1] + kLanding;
  int settle = 0;
  onLanded(1);

  for (int k = 2; k <= kReels; ++k) {
    for (int pass = 1; pass <= 2; ++pass) {
      for (std::int32_t pos = target[k] - kRunIn; pos <= target[k]; pos += step) {
        if (settle < kLanding) {
          settle += kCreepStep;
          set(k - 1, landed - settle);
        }
        set(k, pos + kLanding);
        for (int r = k + 1; r <= kReels; ++r) set(r, pos);
        show(kPhasePauseBase[k]);
      }
    }
    landed = target[k] + kLanding;
    settle = 0;
    onLanded(k);
  }

  for (settle = 0; settle <= kLanding; settle += kFinalCreepStep) {
    set(kReels, landed - settle);
    show(kFinalCreepPauseBase);
  }
}

// The sum of the pauses of one spin, in milliseconds.
int spinPauseTotal(const ReelTops& target, int reelSpeed);

}  // namespace game::rules
