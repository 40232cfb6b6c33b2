/*
 * Turns reel stops into an outcome. For each reel, the three rows in view add that reel's weight,
 * in eighths, to the line sums of the symbols they show. Clams are counted with their cells, and
 * wilds and orcas raise featureTrigger. Base games draw or take their stops. Free games replay the
 * held stops, except on the reel carrying the walking wild, which adds only that wild at free-game
 * weight. Each whole outcome starts from clearRound.
 */
#include "game/rules/outcome.hpp"

#include <array>
#include <stdexcept>

#include "game/rules/reels_data.hpp"

namespace game::rules {

namespace {

constexpr int kSymbolWild = static_cast<int>(Symbol::Wild);
constexpr int kSymbolClam = static_cast<int>(Symbol::Clam);

// Per-reel weights in eighths, with index 0 left at 0; for example, a weight of 2.5 becomes 20.
constexpr std::array<std::int16_t, kReels + 1> eighths(const auto& weights) {
  std::array<std::int16_t, kReels + 1> w{};
  for (int reel = 1; reel <= kReels; ++reel) w[reel] = static_cast<std::int16_t>(weights[reel] * kCodeEighths);
  return w;
}
constexpr auto kBaseEighths = eighths(data::kBaseWeight);
constexpr auto kFreeEighths = eighths(data::kFreeGameWeight);
static_assert(kFreeEighths[5] == 977 && kFreeEighths[4] == 894 && kFreeEighths[2] == 860);

void addToLines(ReelOutcome& o, int symbol, const data::RowList& lines, std::int16_t weight) {
  auto& sums = o.lineSumEighths[symbol];
  for (int i = 0; i < lines.count; ++i) sums[lines.lines[i]] += weight;
}

// A wild adds its weight on these paylines to every line symbol's sum, so it counts as each of
// them.
void addWildToLines(ReelOutcome& o, const data::RowList& lines, std::int16_t weight) {
  for (int i = 0; i < lines.count; ++i) {
    const int line = lines.lines[i];
    for (auto& sums : o.lineSumEighths) sums[line] += weight;
  }
}

// Counts the three rows a reel shows at stop s with its base weight.
void countHeldReel(int reel, int stop, ReelOutcome& o, std::int16_t& featureTrigger) {
  if (stop < 1 || stop > kStops) throw std::out_of_range("reel stop outside 1..22");
  const std::int16_t weight = kBaseEighths[reel];
  const auto& strip = data::kStripCells[reel];
  bool orca = false;
  // Rows 0 to 2 read strip cells stop to stop + 2, so stop 22 reaches cell 24.
  for (int row = 0; row < 3; ++row) {
    const data::StripCell cell = strip[stop + row];
    const auto& lines = data::kRowLists.lists[reel][row];
    const int symbol = static_cast<int>(cell.symbol);
    if (symbol < kLineSymbols) {
      addToLines(o, symbol, lines, weight);
    } else if (symbol == kSymbolWild) {
      addWildToLines(o, lines, weight);
      // Assigned, not added, so several wilds in view still give 1.
      featureTrigger = 1;
    } else if (symbol == kSymbolClam) {
      ++o.scatterCount;
      o.scatterCell[reel] = static_cast<std::int16_t>(data::kCellOf[reel][row]);
    }
    orca = orca || cell.orca;
  }
  // An orca counts once per reel, however many of its three rows show one.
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
  for (auto& sums : o.lineSumEighths) sums = {};
}

void ReelOutcome::setLineSum(Symbol s, int payline, double code) {
  const double e = code * kCodeEighths;
  if (!(e >= 0 && e < 32768) || e != static_cast<int>(e)) {
    throw std::invalid_argument("line code not a multiple of 1/8 in range");
  }
  if (static_cast<int>(s) >= kLineSymbols || payline < 1 || payline > kPaylines) {
    throw std::out_of_range("no line sum for this symbol or payline");
  }
  lineSumEighths[static_cast<int>(s)][payline] = static_cast<std::int16_t>(e);
}

// For example, u = 0.5 gives Int(11) + 1 = 12, and u = 0 gives 1.
int stopFromDraw(double u) {
  const int stop = static_cast<int>(kStops * u) + 1;
  // Guards against a draw that rounds up to 1 or strays below 0.
  return stop < 1 ? 1 : stop > kStops ? kStops : stop;
}

void resolveReelAtStop(int reel, int stop, ReelOutcome& o, std::int16_t& featureTrigger) {
  requireReel(reel);
  if (stop < 1 || stop > kStops) throw std::out_of_range("reel stop outside 1..22");
  // Stored before counting, so later free games recount this reel at the same stop.
  o.reelStop[reel] = static_cast<std::int16_t>(stop);
  countHeldReel(reel, stop, o, featureTrigger);
}

void resolveFreeReel(int reel, int freeGameNumber, ReelOutcome& o, std::int16_t& featureTrigger) {
  requireReel(reel);
  if (freeGameNumber < 1 || freeGameNumber > kFreeGames) {
    throw std::out_of_range("free game outside 1..15");
  }
  // Free game n places the wild at cell n, so it moves one cell per game.
  const int wildCell = freeGameNumber;
  if (reelOfCell(wildCell) != reel) {
    countHeldReel(reel, o.reelStop[reel], o, featureTrigger);
    return;
  }
  // The walking wild's reel ignores its strip; reel 5 still counts as the
  // orca for the feature.
  if (reel == kReels) ++featureTrigger;
  const int row = static_cast<int>(rowOfCell(wildCell));
  // Only this reel uses the free-game weight; reels counted at their held stops keep the base
  // weight.
  addWildToLines(o, data::kRowLists.lists[reel][row], kFreeEighths[reel]);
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

}  // namespace game::rules
