// The strip of the last five cards drawn in the run. Five buttons stand in
// five places, left to right; once all five hold cards, the button of the
// oldest card moves to the right end for the newest and the others move one
// place left.
#pragma once

#include <array>
#include <cstdint>

namespace gamble::rules {

inline constexpr int kHistoryPlaces = 5;
inline constexpr int kHistoryTop = 3960;  // twips, inside the gamble panel

// Left of place 1 to 5, in twips.
constexpr int historyPlaceLeft(int place) { return 360 + 600 * (place - 1); }

// The newest card's position after one more pick: 1 .. 10 over the first ten
// picks of the run, then 6 .. 10 round and round.
std::int16_t nextCardHistoryPos(std::int16_t pos);

struct HistoryStep {
  // Positions 6 to 10 rearrange the buttons before the new card is set;
  // positions 1 to 5 fill the strip from the left and show each button.
  bool rearrange = false;
  // elementAt[s]: the button standing in place s (1 to 5) after the step.
  std::array<int, kHistoryPlaces + 1> elementAt{};
  // The button that takes the new card.
  int newest = 0;
};

// The step for the newest card's position p (1 to 10).
HistoryStep historyStep(int p);

}  // namespace gamble::rules
