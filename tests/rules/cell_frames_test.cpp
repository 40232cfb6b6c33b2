/*
 * Checks the cell animation rules: the clam's frames with the wait before each and a hold at the
 * wrap, the wild's frames, and which cells lie on a reel. Each next-frame function takes only the
 * last frame shown, so a run is built by feeding each result back in.
 */
#include "presentation/rules/cell_frames.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace presentation::rules {

// gtest prints a failing ClamFrame with this, as its three fields.
void PrintTo(const ClamFrame& f, std::ostream* os) {
  *os << "{frame " << f.frame << ", " << f.intervalMs << " ms, hold " << f.holdMs << "}";
}

namespace {

// Frame 0 stands for nothing shown yet, as clamTicks(0, 27) yields frame 1 first.
std::vector<ClamFrame> clamTicks(int lastFrame, int count) {
  std::vector<ClamFrame> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(nextClamFrame(lastFrame));
    // Each tick starts from the frame the previous one returned, as a running animation does.
    lastFrame = out.back().frame;
  }
  return out;
}

TEST(CellFrames, ClamOpensSlowlyClosesQuicklyAndRestsBetweenCycles) {
  // 27 ticks: one cycle of nine from the start, then two cycles of nine after the rest, since
  // frame 9 leads to {1, 50, 100}.
  const std::vector<ClamFrame> cycleFromStart{
      {1, 500, 0}, {2, 500, 0}, {3, 500, 0}, {4, 50, 0}, {5, 50, 0},
      {6, 50, 0},  {7, 50, 0},  {8, 50, 0},  {9, 50, 0},
  };
  // After the rest frame 1 waits only 50 ms: its wait was chosen before the wrap.
  const std::vector<ClamFrame> cycleAfterRest{
      {1, 50, 100}, {2, 500, 0}, {3, 500, 0}, {4, 50, 0}, {5, 50, 0},
      {6, 50, 0},   {7, 50, 0},  {8, 50, 0},  {9, 50, 0},
  };
  std::vector<ClamFrame> expected = cycleFromStart;
  expected.insert(expected.end(), cycleAfterRest.begin(), cycleAfterRest.end());
  expected.insert(expected.end(), cycleAfterRest.begin(), cycleAfterRest.end());
  EXPECT_EQ(clamTicks(0, 27), expected);
}

TEST(CellFrames, ANewClamRunGoesOnFromTheLastFrame) {
  EXPECT_EQ(nextClamFrame(6), (ClamFrame{7, 50, 0}));
  EXPECT_EQ(nextClamFrame(2), (ClamFrame{3, 500, 0}));
  EXPECT_EQ(nextClamFrame(9), (ClamFrame{1, 50, 100}));
}

// 50 ticks: frames 1 to 29 once, then 10 to 29 again, then 10 as the fiftieth.
TEST(CellFrames, WildTurnsOnceThenTheSpoutRepeats) {
  std::vector<int> frames;
  int frame = 0;
  for (int i = 0; i < 50; ++i) frames.push_back(frame = nextWildFrame(frame));
  std::vector<int> expected;
  for (int f = 1; f <= 29; ++f) expected.push_back(f);
  for (int f = 10; f <= 29; ++f) expected.push_back(f);
  expected.push_back(10);
  EXPECT_EQ(frames, expected);
}

TEST(CellFrames, CellsOfAReel) {
  struct Case {
    int cell;
    int reel;
    bool on;
  };
  // The cases show three cells to a reel: 1 to 3 on reel 1, 4 to 6 on reel 2, 13 to 15 on reel 5;
  // 0, 16 and -1 lie on none.
  const Case cases[] = {
      {1, 1, true},  {3, 1, true},  {4, 1, false}, {4, 2, true},   {6, 2, true},  {7, 2, false},
      {13, 5, true}, {15, 5, true}, {13, 4, false}, {0, 1, false}, {16, 5, false}, {-1, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cellOnReel(c.cell, c.reel), c.on) << c.cell << " on " << c.reel;
}

}  // namespace
}  // namespace presentation::rules
