// The reel and payline tables as constant data, shared by the lookups in
// reels.cpp and the hot loops of the reel outcome. Index 0 of the reel and
// payline dimensions is unused so that numbers read as the players see them.
#pragma once

#include <array>

#include "game/rules/reels.hpp"

namespace game::rules::data {

// The orca flag is set only by the StO, FiO and JeO cells, and these appear only on reel 5's
// strip.
struct StripCell {
  Symbol symbol;
  bool orca;
};

namespace sym {
// Short names keep each strip readable in a row. Each O variant differs from its plain symbol only
// in the orca flag.
inline constexpr StripCell J{Symbol::J, false};
inline constexpr StripCell K{Symbol::K, false};
inline constexpr StripCell Q{Symbol::Q, false};
inline constexpr StripCell Sh{Symbol::Seahorse, false};
inline constexpr StripCell Cr{Symbol::Crab, false};
inline constexpr StripCell Fi{Symbol::Fish, false};
inline constexpr StripCell St{Symbol::Starfish, false};
inline constexpr StripCell Je{Symbol::Jellyfish, false};
inline constexpr StripCell Sr{Symbol::Stingray, false};
inline constexpr StripCell Co{Symbol::Coral, false};
inline constexpr StripCell Cl{Symbol::Clam, false};
inline constexpr StripCell Wi{Symbol::Wild, false};
inline constexpr StripCell StO{Symbol::Starfish, true};
inline constexpr StripCell FiO{Symbol::Fish, true};
inline constexpr StripCell JeO{Symbol::Jellyfish, true};
}  // namespace sym

using Strip = std::array<StripCell, kStripCells>;

// Cells 1..24 are the strip positions; 0 and 25..28 show only while spinning.
inline constexpr std::array<Strip, kReels + 1> kStripCells = [] {
  using namespace sym;
  // s[0] stays default-initialised, because reels are numbered from 1.
  std::array<Strip, kReels + 1> s{};
  // Each strip lists 29 cells, 0..28. Wi appears only on reel 1, at cell 21.
  s[1] = {Sh, Cl, Co, K, Sh, St, Co, Fi, Sh, Q, St, Sh, Sr, J, K, Q, Sr, Fi, Cr, K, St, Wi, Je, Cl, J,
          Fi, Cl, Sh, Q};
  s[2] = {K, Sh, St, K, Q, Sh, J, Co, J, Cl, Fi, Cr, Q, J, Q, Sr, Co, St, K, Q, Co, Je, Sr, Sh, Fi,
          St, K, J, Sr};
  s[3] = {St, Cl, Sh, Q, St, Cr, J, Fi, Sr, Co, Cr, Q, Sh, St, J, Co, Fi, Je, St, Sh, Fi, J, K, Cr, Sr,
          Fi, Q, K, Sr};
  s[4] = {Cl, Fi, Cr, Q, K, Sh, Sr, Cl, Co, Cr, Q, St, J, Sh, K, Sr, Sh, J, Je, St, Co, Fi, Q, St, Cr,
          Q, K, Sr, St};
  s[5] = {K, Sh, StO, K, Q, Cr, Fi, J, Sh, Cl, FiO, J, St, Q, Cr, Sr, Co, Fi, Sr, JeO, Co, K, J, Sh, St,
          Q, Je, K, Sr};
  return s;
}();

inline constexpr std::array<int, kReels + 1> kBaseWeight{0, 8, 7, 6, 10, 20};
inline constexpr std::array<double, kReels + 1> kFreeGameWeight{0, 108, 107.5, 107.25, 111.75, 122.125};

inline constexpr std::array<std::array<Row, kReels + 1>, kPaylines + 1> kPaylineRows = [] {
  constexpr const char* rows[kPaylines + 1] = {
      "",      "MMMMM", "TTTTT", "BBBBB", "TMBMT", "BMTMB", "TTMTT", "BBMBB", "MTTTM", "MBBBM", "MMTMM",
      "MMBMM", "TMMMT", "BMMMB", "TMTMT", "MTMTM", "BMBMB", "MBMBM", "TBTBT", "BTBTB", "MTBTM"};
  std::array<std::array<Row, kReels + 1>, kPaylines + 1> t{};
  for (int line = 1; line <= kPaylines; ++line) {
    for (int reel = 1; reel <= kReels; ++reel) {
      // Each string has exactly five letters, one per reel, so reel r reads letter r - 1.
      const char c = rows[line][reel - 1];
      t[line][reel] = c == 'T' ? Row::Top : c == 'M' ? Row::Middle : Row::Bottom;
    }
  }
  return t;
}();

// Only lines[0..count) is used. There are 20 slots because in principle every line could pass
// through the same row of a reel.
struct RowList {
  std::array<int, kPaylines> lines{};
  int count = 0;
};

struct RowLists {
  std::array<std::array<RowList, 3>, kReels + 1> lists{};
};

// The paylines through each row of each reel, ascending.
inline constexpr RowLists kRowLists = [] {
  RowLists r{};
  for (int reel = 1; reel <= kReels; ++reel) {
    for (int line = 1; line <= kPaylines; ++line) {
      // Lines are walked in ascending order for each reel, which keeps each list sorted. Reel 1's
      // Top list, for example, begins 2, 4, 6, 12.
      RowList& list = r.lists[reel][static_cast<int>(kPaylineRows[line][reel])];
      list.lines[list.count++] = line;
    }
  }
  return r;
}();

// Cell numbers by reel and row, snaking down reel 1 (1, 2, 3) and up reel 2 (top 6, bottom 4).
// rowOfCell and reelOfCell in reels.cpp invert this table.
inline constexpr std::array<std::array<int, 3>, kReels + 1> kCellOf{{
    {0, 0, 0},
    {1, 2, 3},
    {6, 5, 4},
    {7, 8, 9},
    {12, 11, 10},
    {13, 14, 15},
}};

}  // namespace game::rules::data
