/*
 * Range-checked lookups over the constant tables of reels_data.hpp. Each call checks its reel,
 * position, cell or payline number and throws std::out_of_range before indexing. The visible cells
 * 1..15 snake over the reels, and reelOfCell and rowOfCell work this out by arithmetic instead of
 * a table.
 */
#include "game/rules/reels.hpp"

#include <stdexcept>

#include "game/rules/reels_data.hpp"

namespace game::rules {

namespace {

void requireReel(int reel) {
  if (reel < 1 || reel > kReels) throw std::out_of_range("reel outside 1..5");
}

}  // namespace

Symbol stripSymbol(int reel, int position) {
  requireReel(reel);
  // A position p reads picture cell p of the same strip. The only difference from stripCellSymbol
  // is the narrower bound, which keeps out cells 0 and 25..28.
  if (position < 1 || position > kStripPositions) throw std::out_of_range("strip position outside 1..24");
  return data::kStripCells[reel][position].symbol;
}

bool stripHasOrca(int reel, int position) {
  requireReel(reel);
  if (position < 1 || position > kStripPositions) throw std::out_of_range("strip position outside 1..24");
  return data::kStripCells[reel][position].orca;
}

Symbol stripCellSymbol(int reel, int cell) {
  requireReel(reel);
  if (cell < 0 || cell >= kStripCells) throw std::out_of_range("strip cell outside 0..28");
  return data::kStripCells[reel][cell].symbol;
}

bool stripCellHasOrca(int reel, int cell) {
  requireReel(reel);
  if (cell < 0 || cell >= kStripCells) throw std::out_of_range("strip cell outside 0..28");
  return data::kStripCells[reel][cell].orca;
}

Row paylineRow(int payline, int reel) {
  requireReel(reel);
  if (payline < 1 || payline > kPaylines) throw std::out_of_range("payline outside 1..20");
  return data::kPaylineRows[payline][reel];
}

std::span<const int> paylinesThrough(int reel, Row row) {
  requireReel(reel);
  // The span covers only the filled start of the fixed 20-slot list.
  const auto& list = data::kRowLists.lists[reel][static_cast<int>(row)];
  return {list.lines.data(), static_cast<std::size_t>(list.count)};
}

int cellOf(int reel, Row row) {
  requireReel(reel);
  return data::kCellOf[reel][static_cast<int>(row)];
}

int reelOfCell(int cell) {
  if (cell < 1 || cell > kCells) throw std::out_of_range("cell outside 1..15");
  // Three cells per reel: cell 7 gives (7 - 1) / 3 + 1 = 3.
  return (cell - 1) / 3 + 1;
}

Row rowOfCell(int cell) {
  const int reel = reelOfCell(cell);
  // Cell 4 is on reel 2 with step 0. Reel 2 is even, so the row is 2 - 0 = Bottom, which agrees
  // with kCellOf's 4 for reel 2's bottom.
  const int step = (cell - 1) % 3;
  // The snake runs down reels 1, 3 and 5 and up reels 2 and 4.
  return static_cast<Row>(reel % 2 == 1 ? step : 2 - step);
}

int baseWeight(int reel) {
  requireReel(reel);
  return data::kBaseWeight[reel];
}

double freeGameWeight(int reel) {
  requireReel(reel);
  return data::kFreeGameWeight[reel];
}

}  // namespace game::rules
