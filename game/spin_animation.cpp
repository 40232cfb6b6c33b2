/*
 * Drives the blocking reel spin: each frame from spinFrames moves only the reels whose bit is set
 * and then pauses for the frame's time, and each landing plays the stop sound.
 */
#include "game/spin_animation.hpp"

#include "game/rules/spin_frames.hpp"

namespace game {

void SpinAnimation::spinReels() {
  game::rules::spinFrames(
      c.state.outcome.reelTargetTop, c.state.record.reelSpeed,
      [this](const game::rules::SpinFrame& frame) {
        // Reels run from 1 to match bit r of moved and the reel controls' numbering.
        for (int r = 1; r <= game::rules::kReels; ++r)
          if (frame.moves(r)) c.controls.reel[r]->setTop(frame.top[r]);
        c.gate.pause(frame.pauseMs);
      },
      [this](int) { c.platform.sound.play(c.sounds.wave(state::Sound::ReelStop)); });
}

}  // namespace game
