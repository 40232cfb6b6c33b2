/*
 * Totals the pay of a feature's remaining free games by replaying them at the held stops. It also
 * credits a closed feature's total to the bank and to the running total won.
 */
#include "game/rules/feature.hpp"

#include <algorithm>

#include "game/rules/checked.hpp"
#include "game/rules/evaluation.hpp"

namespace game::rules {

std::int64_t freeGamesStillToPay(const std::array<std::int16_t, kReels + 1>& reelStop, int betPerLine,
                                 int linesPlayed, int gamesInTotal) {
  ReelOutcome o;
  o.reelStop = reelStop;
  std::int16_t featureTrigger = 0;  // the feature's own is left alone
  std::int64_t pay = 0;
  for (int n = std::max(gamesInTotal, 0) + 1; n <= kFreeGames; ++n) {
    resolveFreeGame(n, o, featureTrigger);
    Win win;
    evaluateFreeGame(o, betPerLine, linesPlayed, win.record());
    pay += win.spinWin;
  }
  return pay;
}

void creditFeatureTotal(std::int32_t& bank, std::int32_t& totalWon, std::int32_t featureTotal,
                        std::int32_t payCounted) {
  // Only the part not yet counted goes in: featureTotal 300 with payCounted 50 adds 250 to
  // totalWon, while bank receives all 300.
  checkedAdd(totalWon, static_cast<std::int64_t>(featureTotal) - payCounted);
  checkedAdd(bank, featureTotal);
}

}  // namespace game::rules
