/*
 * Checks that the baked pay table picture matches one painted from the game's pay and scatter
 * tables, pixel for pixel. It then raises one pay at a time by 7 and repaints, and checks that
 * every changed pixel falls inside the box of that symbol. A change to the five-scatter multiplier
 * must stay inside the scatter box.
 */
#include "art_fixture.hpp"

#include "game/rules/paytable.hpp"
#include "resources/art/paytable_picture.hpp"

#include <array>
#include <vector>

namespace {

// Index n holds the multiplier for n scatters, from 0 to 5.
std::array<int, 6> gameScatter() {
  std::array<int, 6> s{};
  for (int n = 0; n <= 5; ++n) s[std::size_t(n)] = game::rules::scatterMultiplier(n);
  return s;
}

// The box of changed pixels between two pictures of equal size.
QRect changedArea(const QImage& a, const QImage& b) {
  // Starts as a null rectangle. Each differing pixel widens it to the bounding box, so it stays
  // null only when the two pictures match. Both pictures must be the same size.
  QRect area;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
  return area;
}

}  // namespace

TEST_F(ArtTest, PayTablePictureIsPaintedFromTheGamesTables) {
  const auto base = game::rules::basePayTable();
  const QImage game = art::paintPayTable(base, gameScatter());
  EXPECT_EQ(meanDifference(art::payTable(), game), 0.0);

  // A changed pay shows in its own box only: the jellyfish's is the first
  // box, K's the second of the lower row, the seahorse's the last.
  const struct {
    game::rules::Symbol symbol;
    QRect box;
  } cases[] = {{game::rules::Symbol::Jellyfish, QRect(6, 122, 75, 100)},
               {game::rules::Symbol::Seahorse, QRect(322, 226, 75, 100)},
               {game::rules::Symbol::K, QRect(85, 226, 75, 100)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.symbol));
    for (int column = 0; column < 3; ++column) {
      std::vector<game::rules::PayEntry> changed(base.begin(), base.end());
      for (auto& e : changed) {
        if (e.symbol != c.symbol) continue;
        // Columns 0, 1 and 2 stand for the pays for three, four and five of the symbol.
        int& pay = column == 0 ? e.three : column == 1 ? e.four : e.five;
        pay += 7;
      }
      const QImage other = art::paintPayTable(changed, gameScatter());
      const QRect area = changedArea(game, other);
      ASSERT_FALSE(area.isNull()) << "column " << column;
      EXPECT_TRUE(c.box.contains(area)) << "column " << column << " changed " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    }
  }

  auto scatter = gameScatter();
  scatter[5] = 25;
  const QRect area = changedArea(game, art::paintPayTable(base, scatter));
  ASSERT_FALSE(area.isNull());
  // The scatter box spans both rows of pays, from y 122 to 326.
  EXPECT_TRUE(QRect(401, 122, 93, 204).contains(area));
}
