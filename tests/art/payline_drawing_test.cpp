#include "game/rules/payline_drawing.hpp"
#include "game/rules/reels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using game::rules::Row;

// Height of each row's centre, in the same units as the segment coordinates, so a flat stub or gap
// piece on a row has both y values equal to this.
int rowY(Row r) {
  switch (r) {
    case Row::Top: return 1710;
    case Row::Middle: return 3090;
    case Row::Bottom: return 4440;
  }
  // Reached only for a value outside the three rows.
  return 0;
}

// Segment index of the left stub, the right stub and the gap pieces.
int leftStub(int line) { return line == 15 ? 3 : 4; }
int gapPiece(int line, int gap) { return (line == 15 && gap == 4) ? 4 : gap - 1; }

}  // namespace

TEST(PaylineDrawing, OnlyLinesOneToTwentyHaveARow) {
  for (int n : {-1, 0, 21, 100}) EXPECT_FALSE(game::rules::paylineDrawing(n).has_value()) << n;
  for (int n = 1; n <= 20; ++n) {
    const auto d = game::rules::paylineDrawing(n);
    ASSERT_TRUE(d.has_value()) << n;
    EXPECT_EQ(d->marker, n);
    EXPECT_EQ(d->markerLeft, n <= 10 ? 120 : 9100);
  }
}

TEST(PaylineDrawing, CellsFollowThePaylineRows) {
  for (int line = 1; line <= 20; ++line)
    for (int reel = 1; reel <= 5; ++reel)
      EXPECT_EQ(game::rules::paylineDrawing(line)->cells[std::size_t(reel - 1)],
                game::rules::cellOf(reel, game::rules::paylineRow(line, reel)))
          << "line " << line << " reel " << reel;
  EXPECT_EQ(game::rules::paylineDrawing(4)->cells, (std::array<int, 5>{1, 5, 9, 11, 13}));
}

TEST(PaylineDrawing, StubsStandOnTheRowsOfTheOuterCells) {
  for (int line = 1; line <= 20; ++line) {
    SCOPED_TRACE(line);
    const auto d = *game::rules::paylineDrawing(line);
    const auto& left = d.segments[std::size_t(leftStub(line))];
    const auto& right = d.segments[5];
    const int yLeft = rowY(game::rules::paylineRow(line, 1));
    const int yRight = rowY(game::rules::paylineRow(line, 5));
    EXPECT_EQ(left.x1, 570);
    EXPECT_EQ(left.x2, 720);
    EXPECT_EQ(left.y1, yLeft);
    EXPECT_EQ(left.y2, yLeft);
    EXPECT_EQ(right.x1, 8820);
    EXPECT_EQ(right.x2, 9030);
    EXPECT_EQ(right.y1, yRight);
    EXPECT_EQ(right.y2, yRight);
  }
  EXPECT_EQ(game::rules::paylineDrawing(12)->segments[4].y1, 1710);
  EXPECT_EQ(game::rules::paylineDrawing(12)->segments[5].y1, 1710);
  EXPECT_EQ(game::rules::paylineDrawing(13)->segments[4].y1, 4440);
  EXPECT_EQ(game::rules::paylineDrawing(13)->segments[5].y1, 4440);
}

TEST(PaylineDrawing, LineFifteenSwapsItsLeftStubAndLastPiece) {
  const auto d = *game::rules::paylineDrawing(15);
  const auto& stub = d.segments[3];
  const auto& last = d.segments[4];
  EXPECT_EQ((std::array{stub.x1, stub.y1, stub.x2, stub.y2}),
            (std::array{570, 3090, 720, 3090}));
  EXPECT_EQ((std::array{last.x1, last.y1, last.x2, last.y2}),
            (std::array{7140, 2310, 7350, 2550}));
}

TEST(PaylineDrawing, GapPiecesRunBetweenTheRowsTheyJoin) {
  // Horizontal extent of each gap, in twips.
  const std::pair<int, int> gaps[] = {{2190, 2400}, {3870, 4080}, {5500, 5700}, {7140, 7350}};
  for (int line = 1; line <= 20; ++line) {
    for (int gap = 1; gap <= 4; ++gap) {
      SCOPED_TRACE("line " + std::to_string(line) + " gap " + std::to_string(gap));
      const auto s = game::rules::paylineDrawing(line)->segments[std::size_t(gapPiece(line, gap))];
      EXPECT_GE(std::min(s.x1, s.x2), gaps[gap - 1].first);
      EXPECT_LE(std::max(s.x1, s.x2), gaps[gap - 1].second);
      // A vertical piece would have no left or right end, so the end checks below would mean
      // nothing.
      ASSERT_NE(s.x1, s.x2);
      // Orders the ends by x, so the check holds whichever way round the piece was stored.
      const int yLeftEnd = s.x1 < s.x2 ? s.y1 : s.y2;
      const int yRightEnd = s.x1 < s.x2 ? s.y2 : s.y1;
      const Row from = game::rules::paylineRow(line, gap), to = game::rules::paylineRow(line, gap + 1);
      if (from == to) {
        EXPECT_EQ(yLeftEnd, rowY(from));
        EXPECT_EQ(yRightEnd, rowY(from));
      } else {
        // Each end lies nearer the row of the reel on its own side.
        EXPECT_LT(std::abs(yLeftEnd - rowY(from)), std::abs(yLeftEnd - rowY(to)));
        EXPECT_LT(std::abs(yRightEnd - rowY(to)), std::abs(yRightEnd - rowY(from)));
      }
    }
  }
}

TEST(PaylineDrawing, OnlyLinesFourAndTwentyShareAColour) {
  EXPECT_EQ(game::rules::paylineDrawing(4)->colour, 0x00C000C0u);
  EXPECT_EQ(game::rules::paylineDrawing(20)->colour, 0x00C000C0u);
  std::set<std::uint32_t> colours;
  for (int line = 1; line <= 20; ++line) colours.insert(game::rules::paylineDrawing(line)->colour);
  // Twenty lines with one shared pair give 19 distinct colours.
  EXPECT_EQ(colours.size(), 19u);
  EXPECT_EQ(game::rules::paylineDrawing(1)->colour, 0x00FFFF00u);
  EXPECT_EQ(game::rules::paylineDrawing(19)->colour, 0x0000FFFFu);
}
