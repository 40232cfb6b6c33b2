#include "game/spin_animation.hpp"

#include "game/rules/spin_frames.hpp"

void SpinAnimation::spinReels() {
  rules::spinFrames(
      c.state.outcome.reelTargetTop, c.state.record.reelSpeed,
      [this](const rules::SpinFrame& frame) {
        for (int r = 1; r <= rules::kReels; ++r)
          if (frame.moves(r)) c.controls.reel[r]->setTop(frame.top[r]);
        c.gate.pause(frame.pauseMs);
      },
      [this](int) { c.platform.sound.play(c.sounds.wave(Sound::ReelStop)); });
}
