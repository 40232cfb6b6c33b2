// Every base outcome (22^5 stop combinations) played with the game's own
// outcome and evaluation at one coin per line, each feature it wins with its
// fifteen free games: the exact return and its spread, for the par sheet and
// for judging a long run of play against it.
#pragma once

#include <cstdint>
#include <vector>

namespace par {

// A game's value is its pay plus, when it wins the feature, the pays of its
// fifteen free games.
struct LineTable {
  int lines = 0;
  std::int64_t games = 0;
  std::int64_t linePay = 0;
  std::int64_t scatterPay = 0;
  std::int64_t hits = 0;
  std::int64_t features = 0;
  std::int64_t freePay = 0;
  std::int64_t valueSum = 0;
  std::int64_t valueSquares = 0;
  // The feature outcomes by their base game's own pay, ascending: each entry
  // sums the outcomes with that pay. The payout cap discards a feature by
  // that pay, so what it leaves is a prefix of these.
  struct FeatureGroup {
    std::int64_t basePay = 0;
    std::int64_t count = 0;
    std::int64_t valueSum = 0;
    std::int64_t valueSquares = 0;
  };
  std::vector<FeatureGroup> featuresByBasePay;
  double baseSeconds = 0;
  double freeSeconds = 0;
};

LineTable enumerate(int lines);

// Mean and variance of one game's value at one coin a line.
struct Moments {
  double mean = 0;
  double variance = 0;
};

Moments moments(const LineTable& table);
// The same when every feature outcome whose base pay (at one coin a line) is
// above keepUpTo is replaced by a fresh draw, as the payout cap does: the
// game is then drawn from the outcomes left. A negative keepUpTo leaves no
// feature at all.
Moments momentsWithFeaturesUpTo(const LineTable& table, std::int64_t keepUpTo);

}  // namespace par
