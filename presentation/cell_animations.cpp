/*
 * Drives the two cell animations from Timer2 and Timer4, whose handlers go through the context's
 * gate under their own names. Each tick advances a frame counter kept in the game state by the
 * frame rules and draws that picture in the flasher of each cell the outcome marks on each reel.
 * The start and stop calls only switch the timers.
 */
#include "presentation/cell_animations.hpp"

#include "presentation/rules/cell_frames.hpp"

namespace presentation {

namespace pr = presentation::rules;

CellAnimations::CellAnimations(const controls::MainContext& context) : c(context) {
  c.controls.Timer2->setHandler(c.gate.wrap("Timer2_Timer", [this] { Timer2_Timer(); }));
  c.controls.Timer4->setHandler(c.gate.wrap("Timer4_Timer", [this] { Timer4_Timer(); }));
}

void CellAnimations::startClams() { c.controls.Timer2->setEnabled(true); }

void CellAnimations::stopClams() { c.controls.Timer2->setEnabled(false); }

void CellAnimations::startWildWalk() { c.controls.Timer4->setEnabled(true); }

void CellAnimations::stopWildWalk() { c.controls.Timer4->setEnabled(false); }

void CellAnimations::Timer2_Timer() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;

  // The counter lives in the game state, so a stop and a later start carry on from the frame last
  // drawn.
  const pr::ClamFrame next = pr::nextClamFrame(s.scatterAnimFrame);
  s.scatterAnimFrame = next.frame;
  k.Timer2->setInterval(next.intervalMs);
  if (next.holdMs > 0) {
    c.gate.pause(next.holdMs);
    // The hold is the closed clam's rest; frame 1 still gets its own wait after it.
    k.Timer2->setInterval(next.intervalMs);
  }

  for (int reel = 1; reel <= 5; ++reel) {
    const int cell = s.outcome.scatterCell[reel];
    // A marked cell that is not among the reel's three cells draws nothing for that reel.
    if (!pr::cellOnReel(cell, reel)) continue;
    k.flasher[cell]->setPicture(k.ImageList1.picture(next.frame));
    k.flasher[cell]->setVisible(true);
  }
}

void CellAnimations::Timer4_Timer() {
  state::GameState& s = c.state;
  controls::MainControls& k = c.controls;

  s.wildAnimFrame = pr::nextWildFrame(s.wildAnimFrame);
  for (int reel = 1; reel <= 5; ++reel) {
    const int cell = s.outcome.featureWildCell[reel];
    if (!pr::cellOnReel(cell, reel)) continue;
    k.flasher[cell]->setVisible(true);
    k.flasher[cell]->setPicture(k.ImageList2.picture(s.wildAnimFrame));
  }
}

}  // namespace presentation
