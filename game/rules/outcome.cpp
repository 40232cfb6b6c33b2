#include "game/rules/outcome.hpp"

#include <stdexcept>

#include "game/rules/reels_data.hpp"

namespace rules {

namespace {

constexpr int kSymbolWild = static_cast<int>(Symbol::Wild);
constexpr int kSymbolClam = static_cast<int>(Symbol::Clam);

void addToLines(ReelOutcome& o, int symbol, const data::RowList& lines, double weight) {
  auto& sums = o.lineSum[symbol];
  for (int i = 0; i < lines.count; ++i) sums[lines.lines[i]] += weight;
}

void addWildToLines(ReelOutcome& o, const data::RowList& lines, double weight) {
  for (int i = 0; i < lines.count; ++i) {
    const int line = lines.lines[i];
    for (auto& sums : o.lineSum) sums[line] += weight;
  }
}

// Counts the three rows a reel shows at stop s with its base weight.
void countHeldReel(int reel, int stop, ReelOutcome& o, std::int16_t& featureTrigger) {
  if (stop < 1 || stop > kStops) throw std::out_of_range("reel stop outside 1..22");
  const double weight = data::kBaseWeight[reel];
  const auto& strip = data::kStripCells[reel];
  bool orca = false;
  for (int row = 0; row < 3; ++row) {
    const data::StripCell cell = strip[stop + row];
    const auto& lines = data::kRowLists.lists[reel][row];
    const int symbol = static_cast<int>(cell.symbol);
    if (symbol < kLineSymbols) {
      addToLines(o, symbol, lines, weight);
    } else if (symbol == kSymbolWild) {
      addWildToLines(o, lines, weight);
      featureTrigger = 1;
    } else if (symbol == kSymbolClam) {
      ++o.scatterCount;
      o.scatterCell[reel] = static_cast<std::int16_t>(data::kCellOf[reel][row]);
    }
    orca = orca || cell.orca;
  }
  if (orca) ++featureTrigger;
  o.reelTargetTop[reel] = targetTop(stop);
}

void requireReel(int reel) {
  if (reel < 1 || reel > kReels) throw std::out_of_range("reel outside 1..5");
}

}  // namespace

void clearRound(ReelOutcome& o) {
  o.scatterCell = {};
  o.featureWildCell = {};
  o.scatterCount = 0;
  for (auto& sums : o.lineSum) sums = {};
}

int stopFromDraw(double u) {
  const int stop = static_cast<int>(kStops * u) + 1;
  // Guards against a draw that rounds up to 1 or strays below 0.
  return stop < 1 ? 1 : stop > kStops ? kStops : stop;
}

void resolveReelAtStop(int reel, int stop, ReelOutcome& o, std::int16_t& featureTrigger) {
  requireReel(reel);
  if (stop < 1 || stop > kStops) throw std::out_of_range("reel stop outside 1..22");
  o.reelStop[reel] = static_cast<std::int16_t>(stop);
  countHeldReel(reel, stop, o, featureTrigger);
}

void resolveFreeReel(int reel, int freeGameNumber, ReelOutcome& o, std::int16_t& featureTrigger) {
  requireReel(reel);
  if (freeGameNumber < 1 || freeGameNumber > kFreeGames) {
    throw std::out_of_range("free game outside 1..15");
  }
  const int wildCell = freeGameNumber;
  if (reelOfCell(wildCell) != reel) {
    countHeldReel(reel, o.reelStop[reel], o, featureTrigger);
    return;
  }
  // The walking wild's reel ignores its strip; reel 5 still counts as the
  // orca for the feature.
  if (reel == kReels) ++featureTrigger;
  const int row = static_cast<int>(rowOfCell(wildCell));
  addWildToLines(o, data::kRowLists.lists[reel][row], data::kFreeGameWeight[reel]);
  o.featureWildCell[reel] = static_cast<std::int16_t>(wildCell);
}

void resolveBaseGame(const std::array<int, kReels>& stops, ReelOutcome& o, std::int16_t& featureTrigger) {
  clearRound(o);
  for (int reel = 1; reel <= kReels; ++reel) resolveReelAtStop(reel, stops[reel - 1], o, featureTrigger);
}

void resolveFreeGame(int freeGameNumber, ReelOutcome& o, std::int16_t& featureTrigger) {
  clearRound(o);
  for (int reel = 1; reel <= kReels; ++reel) resolveFreeReel(reel, freeGameNumber, o, featureTrigger);
}

}  // namespace rules
