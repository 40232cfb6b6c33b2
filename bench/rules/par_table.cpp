/*
 * Plays every combination of five reel stops once, resolving and evaluating each as the game does
 * at one coin a line, and adds up its pays and the sums needed for a mean and variance. enumerate
 * builds the LineTable; moments and momentsWithFeaturesUpTo only read it. Feature games are also
 * gathered by their base game's pay, so the ones the payout cap drops can later be taken back out
 * of the sums.
 */
#include "bench/rules/par_table.hpp"

#include "game/rules/evaluation.hpp"
#include "game/rules/outcome.hpp"
#include "game/rules/paytable.hpp"

#include <chrono>
#include <map>

namespace par {

LineTable enumerate(int lines) {
  using Clock = std::chrono::steady_clock;
  using game::rules::kStops;
  constexpr int kBet = 1;
  LineTable t;
  t.lines = lines;
  std::map<std::int64_t, LineTable::FeatureGroup> features;
  game::rules::ReelOutcome o;
  game::rules::Win win;
  const auto start = Clock::now();
  Clock::duration inFeatures{};
  for (int a = 1; a <= kStops; ++a) {
    for (int b = 1; b <= kStops; ++b) {
      for (int c = 1; c <= kStops; ++c) {
        for (int d = 1; d <= kStops; ++d) {
          for (int e = 1; e <= kStops; ++e) {
            std::int16_t trigger = 0;
            game::rules::resolveBaseGame({a, b, c, d, e}, o, trigger);
            game::rules::evaluateBaseGame(o, kBet, lines, win.record());
            // spinWin includes the scatter pay, so the line pay is what is left once the scatter
            // is taken out; the two still add up to basePay.
            const std::int64_t basePay = win.spinWin;
            const std::int64_t scatter = game::rules::scatterMultiplier(o.scatterCount) * kBet * lines;
            ++t.games;
            t.scatterPay += scatter;
            t.linePay += basePay - scatter;
            t.hits += basePay > 0;
            std::int64_t value = basePay;
            // A trigger of 2 starts the feature: its kFreeGames free games are played on this
            // outcome, and their pays join this game's value.
            if (trigger == 2) {
              const auto featureStart = Clock::now();
              ++t.features;
              for (int n = 1; n <= game::rules::kFreeGames; ++n) {
                game::rules::resolveFreeGame(n, o, trigger);
                game::rules::evaluateFreeGame(o, kBet, lines, win.record());
                t.freePay += win.spinWin;
                value += win.spinWin;
              }
              LineTable::FeatureGroup& g = features[basePay];
              g.basePay = basePay;
              ++g.count;
              g.valueSum += value;
              g.valueSquares += value * value;
              inFeatures += Clock::now() - featureStart;
            }
            t.valueSum += value;
            t.valueSquares += value * value;
          }
        }
      }
    }
  }
  for (const auto& [pay, group] : features) t.featuresByBasePay.push_back(group);
  const auto total = Clock::now() - start;
  t.freeSeconds = std::chrono::duration<double>(inFeatures).count();
  // The time spent in features is taken out of the whole, which leaves the base games' own share.
  t.baseSeconds = std::chrono::duration<double>(total - inFeatures).count();
  return t;
}

namespace {

Moments of(double count, double sum, double squares) {
  const double mean = sum / count;
  // Variance is the mean of the squares minus the square of the mean: values 0 and 2 give mean 1,
  // squares 4/2 = 2, variance 1.
  return {mean, squares / count - mean * mean};
}

}  // namespace

Moments moments(const LineTable& t) {
  return of(static_cast<double>(t.games), static_cast<double>(t.valueSum), static_cast<double>(t.valueSquares));
}

Moments momentsWithFeaturesUpTo(const LineTable& t, std::int64_t keepUpTo) {
  std::int64_t count = t.games, sum = t.valueSum, squares = t.valueSquares;
  for (const LineTable::FeatureGroup& g : t.featuresByBasePay) {
    // A group whose base pay is above keepUpTo is taken out of all three sums: with groups at pays
    // 0, 5 and 40 and keepUpTo 5, only the 40 group goes.
    if (g.basePay <= keepUpTo) continue;
    count -= g.count;
    sum -= g.valueSum;
    squares -= g.valueSquares;
  }
  return of(static_cast<double>(count), static_cast<double>(sum), static_cast<double>(squares));
}

}  // namespace par
