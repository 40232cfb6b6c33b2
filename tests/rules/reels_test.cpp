/*
 * Checks the reel tables against lists written out by hand. It covers the symbols each strip shows
 * at its stops, the hidden cells around the strips, the rows each payline crosses, the snaking
 * cell numbers of the window, reel weights whose sums tell every set of matching reels apart, and
 * the base and free pay tables. A misplaced table entry therefore shows up here as a differing
 * list.
 */
#include "game/rules/paytable.hpp"
#include "game/rules/reels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace game::rules {
namespace {

using S = Symbol;

// Stop n puts strip positions n, n + 1 and n + 2 in the top, middle and bottom rows, so stop 1
// reads positions 1 to 3 of each reel.
TEST(Strips, StopOneShowsTheTopThreePositionsOfEveryReel) {
  struct Case {
    int reel;
    Symbol top, middle, bottom;
  };
  const Case cases[] = {
      {1, S::Clam, S::Coral, S::K},     {2, S::Seahorse, S::Starfish, S::K},
      {3, S::Clam, S::Seahorse, S::Q},  {4, S::Fish, S::Crab, S::Q},
      {5, S::Seahorse, S::Starfish, S::K},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reel);
    EXPECT_EQ(stripSymbol(c.reel, 1), c.top);
    EXPECT_EQ(stripSymbol(c.reel, 2), c.middle);
    EXPECT_EQ(stripSymbol(c.reel, 3), c.bottom);
  }
}

// Which stops bring each special symbol into view, and in which row: an
// independent reading of the strips that catches a misplaced entry.
TEST(Strips, SpecialSymbolsComeIntoViewAtTheirStops) {
  struct Case {
    int reel;
    bool (*is)(int reel, int position);
    std::vector<std::pair<int, Row>> stops;
  };
  auto clam = [](int r, int p) { return stripSymbol(r, p) == S::Clam; };
  auto wild = [](int r, int p) { return stripSymbol(r, p) == S::Wild; };
  auto orca = [](int r, int p) { return stripHasOrca(r, p); };
  const Case cases[] = {
      {1, clam, {{1, Row::Top}, {21, Row::Bottom}, {22, Row::Middle}}},
      {2, clam, {{7, Row::Bottom}, {8, Row::Middle}, {9, Row::Top}}},
      {3, clam, {{1, Row::Top}}},
      {4, clam, {{5, Row::Bottom}, {6, Row::Middle}, {7, Row::Top}}},
      {5, clam, {{7, Row::Bottom}, {8, Row::Middle}, {9, Row::Top}}},
      {1, wild, {{19, Row::Bottom}, {20, Row::Middle}, {21, Row::Top}}},
      {2, wild, {}}, {3, wild, {}}, {4, wild, {}}, {5, wild, {}},
      {1, orca, {}}, {2, orca, {}}, {3, orca, {}}, {4, orca, {}},
      {5, orca, {{1, Row::Middle}, {2, Row::Top}, {8, Row::Bottom}, {9, Row::Middle},
                 {10, Row::Top}, {17, Row::Bottom}, {18, Row::Middle}, {19, Row::Top}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reel);
    std::vector<std::pair<int, Row>> seen;
    for (int stop = 1; stop <= kStops; ++stop) {
      for (int row = 0; row < 3; ++row) {
        // Position stop + row runs up to kStops + 2, past the last stop, so a symbol there shows
        // in the lower rows of the last stops. Reel 1's clam at position 23 is seen at stop 21
        // bottom and stop 22 middle, and the list is built stop by stop, top row first.
        if (c.is(c.reel, stop + row)) seen.emplace_back(stop, static_cast<Row>(row));
      }
    }
    EXPECT_EQ(seen, c.stops);
  }
}

TEST(Strips, PictureCellsAreThePositionsFramedByTheHiddenCells) {
  for (int reel = 1; reel <= kReels; ++reel) {
    for (int p = 1; p <= kStripPositions; ++p) {
      EXPECT_EQ(stripCellSymbol(reel, p), stripSymbol(reel, p));
      EXPECT_EQ(stripCellHasOrca(reel, p), stripHasOrca(reel, p));
    }
  }
  const Symbol hidden[5][5] = {
      {S::Seahorse, S::Fish, S::Clam, S::Seahorse, S::Q},
      {S::K, S::Starfish, S::K, S::J, S::Stingray},
      {S::Starfish, S::Fish, S::Q, S::K, S::Stingray},
      {S::Clam, S::Q, S::K, S::Stingray, S::Starfish},
      {S::K, S::Q, S::Jellyfish, S::K, S::Stingray},
  };
  // Cell 0 and cells 25 to 28 must hold the symbols listed per reel in hidden, and none of them
  // may hold an orca.
  const int cells[5] = {0, 25, 26, 27, 28};
  for (int reel = 1; reel <= kReels; ++reel) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(stripCellSymbol(reel, cells[i]), hidden[reel - 1][i]) << reel << " " << cells[i];
      EXPECT_FALSE(stripCellHasOrca(reel, cells[i]));
    }
  }
  // Cell 29, reel 6 and strip position 0 all lie outside the tables and must throw rather than
  // read past them.
  EXPECT_THROW(stripCellSymbol(1, 29), std::out_of_range);
  EXPECT_THROW(stripCellSymbol(6, 1), std::out_of_range);
  EXPECT_THROW(stripSymbol(1, 0), std::out_of_range);
}

TEST(Paylines, EveryPaylineCrossesExactlyOneRowOfEveryReel) {
  for (int reel = 1; reel <= kReels; ++reel) {
    // A multiset keeps duplicates, so a line listed under two rows of one reel makes it differ
    // from the plain 1..kPaylines set.
    std::multiset<int> all;
    for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
      auto lines = paylinesThrough(reel, row);
      EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
      for (int line : lines) {
        EXPECT_EQ(paylineRow(line, reel), row);
        all.insert(line);
      }
    }
    std::multiset<int> expected;
    for (int line = 1; line <= kPaylines; ++line) expected.insert(line);
    EXPECT_EQ(all, expected) << "reel " << reel;
  }
}

TEST(Paylines, RowListsOfTheOuterAndInnerReels) {
  using V = std::vector<int>;
  auto list = [](int reel, Row row) {
    auto s = paylinesThrough(reel, row);
    return V(s.begin(), s.end());
  };
  // Reels 1 and 5 carry identical row lists, and so do reels 2 and 4, while the middle reel has
  // its own.
  for (int reel : {1, 5}) {
    EXPECT_EQ(list(reel, Row::Top), (V{2, 4, 6, 12, 14, 18}));
    EXPECT_EQ(list(reel, Row::Middle), (V{1, 8, 9, 10, 11, 15, 17, 20}));
    EXPECT_EQ(list(reel, Row::Bottom), (V{3, 5, 7, 13, 16, 19}));
  }
  for (int reel : {2, 4}) {
    EXPECT_EQ(list(reel, Row::Top), (V{2, 6, 8, 15, 19, 20}));
    EXPECT_EQ(list(reel, Row::Middle), (V{1, 4, 5, 10, 11, 12, 13, 14, 16}));
    EXPECT_EQ(list(reel, Row::Bottom), (V{3, 7, 9, 17, 18}));
  }
  EXPECT_EQ(list(3, Row::Top), (V{2, 5, 8, 10, 14, 18}));
  EXPECT_EQ(list(3, Row::Middle), (V{1, 6, 7, 12, 13, 15, 17}));
  EXPECT_EQ(list(3, Row::Bottom), (V{3, 4, 9, 11, 16, 19, 20}));
}

TEST(Cells, SnakeDownOddReelsAndUpEvenReels) {
  // Cells number down reel 1 (1 to 3), up reel 2 (4 at the bottom, 6 at the top), down reel 3 and
  // so on, so cellOf, reelOfCell and rowOfCell must invert one another on all fifteen.
  const int grid[3][5] = {{1, 6, 7, 12, 13}, {2, 5, 8, 11, 14}, {3, 4, 9, 10, 15}};
  for (int row = 0; row < 3; ++row) {
    for (int reel = 1; reel <= kReels; ++reel) {
      const int cell = grid[row][reel - 1];
      EXPECT_EQ(cellOf(reel, static_cast<Row>(row)), cell);
      EXPECT_EQ(reelOfCell(cell), reel);
      EXPECT_EQ(rowOfCell(cell), static_cast<Row>(row));
    }
  }
  EXPECT_THROW(reelOfCell(0), std::out_of_range);
  EXPECT_THROW(reelOfCell(16), std::out_of_range);
}

TEST(Weights, EverySetOfReelsHasItsOwnSum) {
  std::set<int> sums;
  // Each of the 32 bit masks picks a subset of reels, using bit reel − 1 for each reel. Distinct
  // sums mean a sum alone names its subset, and the largest sum, all five reels, is 51.
  for (int set = 0; set < 32; ++set) {
    int sum = 0;
    for (int reel = 1; reel <= kReels; ++reel) {
      if (set & (1 << (reel - 1))) sum += baseWeight(reel);
    }
    sums.insert(sum);
  }
  EXPECT_EQ(sums.size(), 32u);
  EXPECT_EQ(*sums.rbegin(), 51);
  EXPECT_EQ(targetTop(1), -1500);
  EXPECT_EQ(targetTop(22), -33000);
}

// With the walking wild on any one reel, each set of matching reels that
// takes in the wild has a sum of its own, above every sum without it.
TEST(Weights, FreeGameSumsNameTheirReelsForEveryWildReel) {
  for (int wildReel = 1; wildReel <= kReels; ++wildReel) {
    SCOPED_TRACE(wildReel);
    std::set<double> sums;
    for (int set = 0; set < 32; ++set) {
      double sum = 0;
      for (int reel = 1; reel <= kReels; ++reel) {
        if (!(set & (1 << (reel - 1)))) continue;
        sum += reel == wildReel ? freeGameWeight(reel) : baseWeight(reel);
      }
      // A subset holding the wild reel must sum above 51, the largest base-only sum, so any sum
      // over 51 shows the wild reel took part.
      const bool withWild = set & (1 << (wildReel - 1));
      EXPECT_EQ(withWild, sum > 51) << sum;
      sums.insert(sum);
    }
    EXPECT_EQ(sums.size(), 32u);
  }
  // The fractions set the reels apart from one another as well.
  std::set<double> wildAlone;
  for (int reel = 1; reel <= kReels; ++reel) {
    // Multiplying by 8 and truncating leaves the value unchanged only when each free-game weight
    // is a whole number of eighths.
    EXPECT_EQ(freeGameWeight(reel) * 8, static_cast<int>(freeGameWeight(reel) * 8));
    // Each reel's extra weight over its base weight must differ from every other reel's, which the
    // five-element set checks.
    wildAlone.insert(freeGameWeight(reel) - baseWeight(reel));
  }
  EXPECT_EQ(wildAlone.size(), 5u);
}

TEST(PayTables, BaseAndFreeTablesDifferInFourPlacesAndInOrder) {
  auto base = basePayTable();
  auto free = freePayTable();
  ASSERT_EQ(base.size(), 10u);
  ASSERT_EQ(free.size(), 10u);
  std::set<Symbol> baseSymbols, freeSymbols;
  int differences = 0;
  for (const PayEntry& b : base) {
    baseSymbols.insert(b.symbol);
    auto f = std::find_if(free.begin(), free.end(), [&](const PayEntry& e) { return e.symbol == b.symbol; });
    ASSERT_NE(f, free.end());
    // Each bool counts as 1, so differences totals the pay amounts the two tables set apart, over
    // every symbol and each of three, four and five of a kind.
    differences += (f->three != b.three) + (f->four != b.four) + (f->five != b.five);
  }
  for (const PayEntry& f : free) freeSymbols.insert(f.symbol);
  EXPECT_EQ(baseSymbols.size(), 10u);
  EXPECT_EQ(freeSymbols, baseSymbols);
  EXPECT_EQ(differences, 4);
  EXPECT_EQ(base.front().symbol, Symbol::Stingray);
  EXPECT_EQ(free.front().symbol, Symbol::Fish);
  // scatterMultiplier gives 0 for zero or one, then 1, 3, 5 and 10 for two to five.
  const int clams[] = {0, 0, 1, 3, 5, 10};
  for (int n = 0; n <= 5; ++n) EXPECT_EQ(scatterMultiplier(n), clams[n]);
}

}  // namespace
}  // namespace game::rules
