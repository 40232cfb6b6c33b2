#include "presentation/rules/win_line_flash.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace presentation::rules {

namespace {

constexpr int kPaylines = 20;

// Only 1..20 can be played, whatever the caller holds.
int playedLines(int linesPlayed) { return std::clamp(linesPlayed, 0, kPaylines); }

}  // namespace

int winningPlayedLines(WinLines winLine, int linesPlayed) {
  int count = 0;
  for (int line = 1; line <= playedLines(linesPlayed); ++line) {
    if (winLine[line] > 0) ++count;
  }
  return count;
}

FlashMove nextFlash(FlashCounters c, WinLines winLine, int linesPlayed) {
  const int played = playedLines(linesPlayed);
  if (winningPlayedLines(winLine, played) == 0) throw std::logic_error("no winning played line to show");

  FlashMove move;
  // An addition that would overflow is skipped; the wrap below resets the step
  // and a large phase turns into an off tick anyway.
  if (c.flashStep < std::numeric_limits<int>::max()) ++c.flashStep;
  if (c.flashPhase < std::numeric_limits<std::int16_t>::max()) ++c.flashPhase;

  for (;;) {
    // A line counter left below 1 by another handler's loop wraps like one left past the end.
    if (c.currentLine > played || c.currentLine < 1) {
      c.currentLine = 1;
      c.flashStep = 1;
      move.wrapped = true;
    }
    if (winLine[c.currentLine] == 0 || c.flashStep > kFlashTicksPerLine) {
      ++c.currentLine;
      c.flashStep = 1;
      continue;
    }
    break;
  }

  if (c.flashPhase > 1) c.flashPhase = 0;
  if (c.flashStep == kFlashTicksPerLine) c.flashPhase = 0;
  move.counters = c;
  return move;
}

MarkedCells markedCells(const std::array<int, 5>& lineCells, int mark) {
  int first = 0;
  int last = -1;
  switch (mark) {
    case 3: first = 0, last = 2; break;
    case 4: first = 0, last = 3; break;
    case 5: first = 0, last = 4; break;
    case 7: first = 2, last = 4; break;
    case 8: first = 1, last = 4; break;
    default: break;
  }
  MarkedCells cells;
  for (int reel = first; reel <= last; ++reel) cells.cell[static_cast<std::size_t>(cells.count++)] = lineCells[static_cast<std::size_t>(reel)];
  return cells;
}

}  // namespace presentation::rules
