// How each payline is drawn on the main window: its cells, colour, marker
// and the six line segments that trace it through the gaps between reels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace game::rules {

// End points in twips of the main window's client area.
struct LineSegment {
  int x1;
  int y1;
  int x2;
  int y2;
};

struct PaylineDrawing {
  std::array<int, 5> cells;  // the line's cell on reels 1..5
  std::uint32_t colour;      // 0x00BBGGRR
  int marker;                // number of the marker l(n)
  int markerLeft;            // twips
  int markerTop;             // twips
  // segments[k - 1] is drawn by Lineflash(k). Usually k = 1..4 are the
  // pieces between neighbouring reels, 5 the left stub and 6 the right
  // stub; line 15 swaps its left stub and its last gap piece.
  std::array<LineSegment, 6> segments;
};

// Lines 1..20; nothing for any other number.
std::optional<PaylineDrawing> paylineDrawing(int line);

}  // namespace game::rules
