// A plain reading of the rules from the symbols in view: which reels show a
// symbol (or a wild) on each payline, and which runs pay. It shares nothing
// with the game's line-code scheme, so it can check it.
#pragma once

#include "game/rules/paytable.hpp"
#include "game/rules/reels.hpp"

#include <array>
#include <cstdint>

namespace plain {

using game::rules::kPaylines;
using game::rules::kReels;
using game::rules::Symbol;

struct Grid {
  // view[reel][row]; wildReel is the walking wild's reel, wildRow its row.
  std::array<std::array<Symbol, 3>, kReels + 1> view{};
  std::array<std::array<bool, 3>, kReels + 1> orca{};
  int wildReel = 0;
  int wildRow = -1;
};

// The reels at their stops (1..22); in free game 1..15 the walking wild
// stands on that cell.
inline Grid gridOf(const std::array<int, 5>& stops, int freeGame = 0) {
  Grid g;
  for (int reel = 1; reel <= kReels; ++reel) {
    for (int row = 0; row < 3; ++row) {
      g.view[reel][row] = game::rules::stripSymbol(reel, stops[reel - 1] + row);
      g.orca[reel][row] = game::rules::stripHasOrca(reel, stops[reel - 1] + row);
    }
  }
  if (freeGame > 0) {
    g.wildReel = game::rules::reelOfCell(freeGame);
    g.wildRow = static_cast<int>(game::rules::rowOfCell(freeGame));
  }
  return g;
}

// The wild on reel 1 and an orca on reel 5, both in view.
inline bool winsFeature(const Grid& g) {
  bool wild = false, orca = false;
  for (int row = 0; row < 3; ++row) {
    wild = wild || g.view[1][row] == Symbol::Wild;
    orca = orca || g.orca[5][row];
  }
  return wild && orca;
}

struct Pay {
  std::int32_t spinWin = 0;
  std::array<int, kPaylines + 1> mark{};  // win-shape mark of each paying line
};

inline Pay pay(const Grid& g, int bet, int lines, bool freeGame) {
  Pay e;
  if (!freeGame) {
    int clams = 0;
    for (int reel = 1; reel <= kReels; ++reel) {
      for (Symbol s : g.view[reel]) clams += s == Symbol::Clam;
    }
    e.spinWin += game::rules::scatterMultiplier(clams) * bet * lines;
  }
  for (int line = 1; line <= lines; ++line) {
    for (const game::rules::PayEntry& p : freeGame ? game::rules::freePayTable() : game::rules::basePayTable()) {
      std::array<bool, kReels + 1> match{};
      for (int reel = 1; reel <= kReels; ++reel) {
        const int row = static_cast<int>(game::rules::paylineRow(line, reel));
        if (reel == g.wildReel) {
          match[reel] = row == g.wildRow;
        } else {
          const Symbol s = g.view[reel][row];
          match[reel] = s == p.symbol || s == Symbol::Wild;
        }
      }
      auto has = [&](int r) { return match[r]; };
      // In free games a run pays only when it takes in the walking wild.
      auto runHasWild = [&](int from, int to) { return !freeGame || (g.wildReel >= from && g.wildReel <= to); };
      int multiple = 0, mark = 0;
      if (has(1) && has(2) && has(3) && has(4) && has(5) && runHasWild(1, 5)) {
        multiple = p.five, mark = 5;
      } else if (has(1) && has(2) && has(3) && has(4) && runHasWild(1, 4)) {
        multiple = p.four, mark = 4;
      } else if (has(2) && has(3) && has(4) && has(5) && runHasWild(2, 5)) {
        multiple = p.four, mark = 8;
      } else if (has(1) && has(2) && has(3) && !has(4) && runHasWild(1, 3)) {
        multiple = p.three, mark = 3;
      } else if (has(3) && has(4) && has(5) && !has(2) && runHasWild(3, 5)) {
        multiple = p.three, mark = 7;
      }
      if (mark) {
        e.spinWin += bet * multiple;
        e.mark[line] = mark;
      }
    }
  }
  return e;
}

}  // namespace plain
