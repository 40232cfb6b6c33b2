// The win-line flasher's decisions for one tick: which winning line it
// shows, whether the tick is on or off, and which cells a win shape lights.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace presentation::rules {

// Ticks a line is shown for; the last one is always off.
inline constexpr int kFlashTicksPerLine = 9;

// The flasher's three counters. Other handlers set them to steer the next
// tick (the flasher's calls say how), so a display carries on from there.
struct FlashCounters {
  int currentLine = 0;
  int flashStep = 0;
  std::int16_t flashPhase = 0;
  friend bool operator==(const FlashCounters&, const FlashCounters&) = default;
};

// winLine(1..20): L where payline L paid, else 0; element 0 is unused.
using WinLines = std::span<const std::int16_t, 21>;

// The paylines 1..linesPlayed that paid.
int winningPlayedLines(WinLines winLine, int linesPlayed);

struct FlashMove {
  // currentLine is the line to show; flashPhase is 1 (on) or 0 (off).
  FlashCounters counters;
  // The search ran past the last played line and started again from line 1.
  bool wrapped = false;
};

// Moves the counters on by one tick and finds the line to show: the tick's
// line for nine ticks, then the next winning played line, wrapping after the
// last. Only for a tick that has a winning played line to show.
FlashMove nextFlash(FlashCounters counters, WinLines winLine, int linesPlayed);

// The cells among a line's five (reels 1 to 5) that its win-shape mark
// covers, in reel order: 3, 4, 5 from the left; 7 and 8 from the right.
struct MarkedCells {
  std::array<int, 5> cell{};
  int count = 0;
  const int* begin() const { return cell.data(); }
  const int* end() const { return cell.data() + count; }
};
MarkedCells markedCells(const std::array<int, 5>& lineCells, int mark);

}  // namespace presentation::rules
