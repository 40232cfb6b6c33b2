/*
 * Exercises the win-line flash. winningPlayedLines counts paying lines within the lines played,
 * nextFlash advances the three flash counters one tick and reports when the search wraps back to
 * the first winning line, and markedCells picks the cells of a line that a mark covers. The
 * helpers turn a run of ticks into strings such as "7+" so that whole sequences compare at once.
 */
#include "presentation/rules/win_line_flash.hpp"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace presentation::rules {
namespace {

std::array<std::int16_t, 21> won(std::initializer_list<int> lines) {
  std::array<std::int16_t, 21> winLine{};
  // Index 0 stays unused and a winning line holds its own number, so any nonzero entry marks a
  // paid line.
  for (int line : lines) winLine[static_cast<std::size_t>(line)] = static_cast<std::int16_t>(line);
  return winLine;
}

// Runs ticks from the given counters; each tick as "<line><+ or ->".
std::vector<std::string> ticks(FlashCounters c, const std::array<std::int16_t, 21>& winLine, int linesPlayed,
                               int count, std::vector<bool>* wraps = nullptr) {
  std::vector<std::string> shown;
  for (int i = 0; i < count; ++i) {
    const FlashMove m = nextFlash(c, winLine, linesPlayed);
    c = m.counters;
    // Each string shows the counters after the move, with flash phase 1 written as on.
    shown.push_back(std::to_string(c.currentLine) + (c.flashPhase == 1 ? "+" : "-"));
    if (wraps) wraps->push_back(m.wrapped);
  }
  return shown;
}

std::vector<std::string> pattern(int line, const std::string& phases) {
  std::vector<std::string> out;
  for (char p : phases) out.push_back(std::to_string(line) + p);
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WinLineFlash, CountsOnlyPlayedLinesThatPaid) {
  struct Case {
    std::initializer_list<int> won;
    int linesPlayed;
    int expected;
  };
  const Case cases[] = {
      {{7}, 20, 1}, {{2, 9}, 10, 2}, {{3, 18}, 10, 1}, {{3, 18}, 1, 0},
      {{}, 20, 0},  {{20}, 20, 1},   {{1, 20}, 25, 2},  {{1}, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(winningPlayedLines(won(c.won), c.linesPlayed), c.expected) << c.linesPlayed;
}

// A display starts from what the last game left: the line loop past the last
// played line and the round reset's phase of 21. Whatever step other loops
// left, the first tick wraps to the first winning line, off.
TEST(WinLineFlash, OneLineBlinksNineTicksFirstOffThenOn) {
  // Each line shows for nine ticks. The first round starts off, and every later round starts on
  // and ends with two offs.
  const auto expected = pattern(7, "-+-+-+-+-") + pattern(7, "+-+-+-+--") + pattern(7, "+-+-+-+--");
  for (int leftStep : {0, 3, 9, 57}) {
    EXPECT_EQ(ticks({21, leftStep, 21}, won({7}), 20, 27), expected) << leftStep;
  }
}

TEST(WinLineFlash, WinningLinesTakeTurnsInOrderAndWrap) {
  std::vector<bool> wraps;
  const auto shown = ticks({11, 0, 21}, won({2, 9}), 10, 36, &wraps);
  EXPECT_EQ(shown, pattern(2, "-+-+-+-+-") + pattern(9, "+-+-+-+--") + pattern(2, "+-+-+-+--") +
                       pattern(9, "+-+-+-+--"));
  for (std::size_t i = 0; i < wraps.size(); ++i) EXPECT_EQ(wraps[i], i == 0 || i == 18) << "tick " << i + 1;
}

TEST(WinLineFlash, StartingStatesOtherHandlersLeave) {
  struct Case {
    const char* why;
    FlashCounters left;
    int linesPlayed;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Fewer lines chosen mid-display: the phase of 16 makes the next tick off,
      // and line 18 is no longer played.
      {"fewer paylines chosen at step 3", {3, 3, 16}, 10, pattern(3, "-+-+--") + pattern(3, "+-")},
      {"paylines chosen again at step 8", {3, 8, 16}, 20, pattern(3, "-") + pattern(18, "+-")},
      // A line counter some loop left below 1 starts again from line 1.
      {"line counter left at 0", {0, 4, 21}, 20, pattern(3, "-+")},
      {"line counter left negative", {-5, 4, 0}, 20, pattern(3, "+-")},
  };
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.expected.size());
    EXPECT_EQ(ticks(c.left, won({3, 18}), c.linesPlayed, count), c.expected) << c.why;
  }
}

TEST(WinLineFlash, PhaseAtItsLimitStillGivesAnOffTick) {
  const FlashMove m = nextFlash({1, 1, std::numeric_limits<std::int16_t>::max()}, won({1}), 20);
  // The phase restarts at 0 instead of overflowing, while the step advances from 1 to 2.
  EXPECT_EQ(m.counters, (FlashCounters{1, 2, 0}));
}

TEST(WinLineFlash, NoWinningPlayedLineIsNotSearched) {
  EXPECT_THROW(nextFlash({21, 0, 21}, won({18}), 10), std::logic_error);
}

TEST(WinLineFlash, MarkChoosesTheCoveredCells) {
  const std::array<int, 5> line4{1, 5, 9, 11, 13};
  struct Case {
    int mark;
    std::vector<int> cells;
  };
  const Case cases[] = {
      {3, {1, 5, 9}}, {4, {1, 5, 9, 11}}, {5, {1, 5, 9, 11, 13}}, {7, {9, 11, 13}}, {8, {5, 9, 11, 13}},
      {0, {}},        {6, {}},            {2, {}},                {9, {}},          {-3, {}},
  };
  for (const Case& c : cases) {
    const MarkedCells m = markedCells(line4, c.mark);
    EXPECT_EQ(std::vector<int>(m.begin(), m.end()), c.cells) << "mark " << c.mark;
  }
}

}  // namespace
}  // namespace presentation::rules
