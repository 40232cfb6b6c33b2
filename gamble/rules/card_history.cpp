/*
 * Steps the card history's position counter and maps each position to the button in every place
 * and the button taking the new card.
 */
#include "gamble/rules/card_history.hpp"

namespace gamble::rules {

std::int16_t nextCardHistoryPos(std::int16_t pos) {
  const int next = pos + 1;
  return static_cast<std::int16_t>(next > 10 ? 6 : next);
}

HistoryStep historyStep(int p) {
  HistoryStep step;
  if (p <= kHistoryPlaces) {
    // The buttons still stand where the window put them.
    for (int s = 1; s <= kHistoryPlaces; ++s) step.elementAt[s] = s;
    step.newest = p;
    return step;
  }
  step.rearrange = true;
  // For p = 6, places 1 to 5 hold buttons 2, 3, 4, 5, 1, and button 1 takes the new card.
  for (int s = 1; s <= kHistoryPlaces; ++s) step.elementAt[s] = (p - 6 + s) % kHistoryPlaces + 1;
  step.newest = p - kHistoryPlaces;
  return step;
}

}  // namespace gamble::rules
