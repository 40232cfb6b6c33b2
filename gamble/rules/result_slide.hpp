// The WIN and LOSE pictures slide down through the gamble panel after a pick,
// from Top 10 to Top 4740 at Left 700 (twips), in a fixed time.
#pragma once

namespace gamble::rules {

inline constexpr int kSlideLeft = 700;
inline constexpr int kSlideFirstTop = 10;
inline constexpr int kSlideLastTop = 4740;
// 41 frames of 15 ms: about 0.6 s, close to the screen's own frame rate.
inline constexpr int kSlideFrames = 41;
inline constexpr int kSlideFrameMs = 15;

// Top of frame 0 .. kSlideFrames - 1, evenly spaced, ends included.
int slideTop(int frame);

}  // namespace gamble::rules
