// Frame sequences of the two cell animations: the clam opening and closing
// over a scatter, and the walking wild turning into the orca and spouting.
#pragma once

namespace presentation::rules {

inline constexpr int kClamFrames = 9;        // pictures 1..9 of the clam list
inline constexpr int kWildFrames = 29;       // pictures 1..29 of the wild list
inline constexpr int kSpoutFirstFrame = 10;  // where the spout starts again

struct ClamFrame {
  int frame;       // picture to draw, 1..9
  int intervalMs;  // until the next tick
  int holdMs;      // pause before drawing: the closed clam rests between cycles
  friend bool operator==(const ClamFrame&, const ClamFrame&) = default;
};

// The clam tick after the one that drew lastFrame (0 before the first): frames
// 1 to 3 wait 500 ms, 4 to 9 only 50 ms, and after frame 9 the cycle holds
// 100 ms and starts again at frame 1. The wait is chosen before the wrap, so
// frame 1 after a wrap waits only 50 ms.
ClamFrame nextClamFrame(int lastFrame);

// The walking-wild tick after lastFrame (0 at the start of each free game):
// 1 to 29 once, then the spout 10 to 29 over and over.
int nextWildFrame(int lastFrame);

// Cell (1..15) lies on reel r (1..5): cells 3r - 2 to 3r.
bool cellOnReel(int cell, int reel);

}  // namespace presentation::rules
