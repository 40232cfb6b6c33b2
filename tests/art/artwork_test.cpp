/*
 * Checks the generated artwork: each picture's size and pixel format, the embedded fonts, and
 * visual properties measured by sampling single pixels or by meanDifference, the mean absolute RGB
 * difference in 0..255 units. allPictures gathers pictures as a name, a factory and an expected
 * size, so one test can build and check them all. The other tests compare pictures pairwise
 * against fixed thresholds, where 0.0 means identical RGB, or test pixels at fixed coordinates
 * against exact colours.
 */
#include "art_fixture.hpp"

#include "game/rules/payline_drawing.hpp"
#include "game/rules/reels.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <functional>
#include <vector>

namespace {

using game::rules::Symbol;

// make is only called when a test iterates the list, so building the list paints nothing.
struct Picture {
  std::string name;
  std::function<QImage()> make;
  QSize size;
};

std::vector<Picture> allPictures() {
  std::vector<Picture> v;
  auto add = [&v](std::string name, std::function<QImage()> make, QSize size) {
    v.push_back({std::move(name), std::move(make), size});
  };
  add("background", art::background, {645, 476});
  add("gamble panel", art::gamblePanel, {255, 355});
  add("pay table", art::payTable, {500, 330});
  add("orca", art::orcaSymbol, {100, 100});
  // This covers every symbol value from 0 through Symbol::Wild, each plain and with the orca
  // overlay (second argument true).
  for (int s = 0; s <= int(Symbol::Wild); ++s) {
    add("symbol " + std::to_string(s), [s] { return art::symbol(Symbol(s)); }, {100, 100});
    add("symbol with orca " + std::to_string(s), [s] { return art::symbol(Symbol(s), true); },
        {100, 100});
  }
  // A strip is one column of 100 px cells stacked top to bottom; StripCellsShowTheStripSymbols
  // reads cell k at y = k * 100.
  for (int r = 1; r <= 5; ++r)
    add("strip " + std::to_string(r), [r] { return art::reelStrip(r); }, {100, 2900});
  const std::pair<art::Button, QSize> buttons[] = {
      {art::Button::Play1, {90, 38}},  {art::Button::Play5, {90, 38}},
      {art::Button::Play10, {90, 38}}, {art::Button::Play15, {90, 38}},
      {art::Button::Play20, {90, 38}}, {art::Button::Coins, {90, 38}},
      {art::Button::Bet1, {90, 38}},   {art::Button::Bet2, {90, 38}},
      {art::Button::Bet3, {90, 38}},   {art::Button::Bet5, {90, 38}},
      {art::Button::Bet10, {90, 38}},  {art::Button::Bet20, {90, 38}},
      {art::Button::DoubleUp, {92, 79}}, {art::Button::Red, {64, 26}},
      {art::Button::TakeWin, {100, 26}}, {art::Button::Black, {64, 26}},
      {art::Button::Win, {150, 30}},   {art::Button::Lose, {150, 30}}};
  // The init-capture copies b because a C++17 lambda cannot capture a structured binding directly.
  for (const auto& [b, size] : buttons)
    add("button " + std::to_string(int(b)), [b = b] { return art::button(b); }, size);
  // The window's picture lists and how many pictures each holds.
  const struct {
    const char* name;
    int count;
    std::function<QImage(int)> get;
    // size takes the picture number because one list mixes sizes: cards 1 to 5 are 100 x 153, and
    // 6 to 9 are 50 x 50 tiles.
    std::function<QSize(int)> size;
  } lists[] = {
      {"imageList1", 10, art::imageList1, [](int) { return QSize(100, 100); }},
      {"imageList2", 29, art::imageList2, [](int) { return QSize(100, 100); }},
      {"imageList3", 9, art::imageList3, [](int) { return QSize(90, 90); }},
      {"linepics", 40, art::linePic, [](int) { return QSize(30, 30); }},
      {"cards", 9, art::card, [](int n) { return n <= 5 ? QSize(100, 153) : QSize(50, 50); }},
  };
  // The factory captures the getter and n by value, since l and the loop counter are gone by the
  // time make is called.
  for (const auto& l : lists)
    for (int n = 1; n <= l.count; ++n)
      add(std::string(l.name) + " " + std::to_string(n), [g = l.get, n] { return g(n); },
          l.size(n));
  for (int s : {32, 48, 64, 128, 256})
    add("icon " + std::to_string(s), [s] { return art::icon(s); }, {s, s});
  return v;
}

// Alpha is kept, so a match against QColor(Qt::white) also requires full opacity.
QColor pixel(const QImage& img, int x, int y) { return QColor::fromRgba(img.pixel(x, y)); }

}  // namespace

TEST_F(ArtTest, EveryPictureHasItsSizeAndFormat) {
  EXPECT_EQ(art::kImageList1Count, 10);
  EXPECT_EQ(art::kImageList2Count, 29);
  EXPECT_EQ(art::kImageList3Count, 9);
  EXPECT_EQ(art::kLinePicCount, 40);
  EXPECT_EQ(art::kCardCount, 9);
  for (const Picture& pic : allPictures()) {
    SCOPED_TRACE(pic.name);
    const QImage img = pic.make();
    EXPECT_EQ(img.size(), pic.size);
    EXPECT_TRUE(img.format() == QImage::Format_ARGB32 || img.format() == QImage::Format_RGB32)
        << img.format();
  }
}

TEST_F(ArtTest, FontsComeFromTheEmbeddedFiles) {
  EXPECT_EQ(art::comicFamily(), "Comic Neue");
  EXPECT_EQ(art::sansFamily(), "Liberation Sans");
  EXPECT_EQ(art::serifFamily(), "Liberation Serif");
  const struct {
    const char* file;
    QString family;
  } embedded[] = {{"ComicNeue-Bold.otf", art::comicFamily()},
                  {"ComicNeue-Regular.otf", art::comicFamily()},
                  {"LiberationSans-Regular.ttf", art::sansFamily()},
                  {"LiberationSans-Bold.ttf", art::sansFamily()},
                  {"LiberationSerif-Bold.ttf", art::serifFamily()}};
  for (const auto& e : embedded) {
    SCOPED_TRACE(e.file);
    const QString path = QStringLiteral(":/quelmar/fonts/") + e.file;
    ASSERT_TRUE(QFile::exists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // On failure the id is -1 and the family list comes back empty, so a bad file shows as a
    // mismatch rather than a crash.
    const int id = QFontDatabase::addApplicationFontFromData(f.readAll());
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{e.family});
  }
  QFont bold(art::comicFamily());
  bold.setBold(true);
  // QFontInfo reports the face actually resolved, so this fails if the bold face is substituted by
  // another family or drawn without bold.
  EXPECT_EQ(QFontInfo(bold).family(), art::comicFamily());
  EXPECT_TRUE(QFontInfo(bold).bold());
}

// Every pair is compared once, and each must differ by more than 8 per channel on average.
TEST_F(ArtTest, SymbolsDifferPlainlyFromEachOther) {
  std::vector<std::pair<std::string, QImage>> cells;
  for (int s = 0; s <= int(Symbol::Wild); ++s)
    cells.emplace_back("symbol " + std::to_string(s), art::symbol(Symbol(s)));
  for (Symbol s : {Symbol::Starfish, Symbol::Fish, Symbol::Jellyfish})
    cells.emplace_back("orca on " + std::to_string(int(s)), art::symbol(s, true));
  cells.emplace_back("empty", art::imageList1(10));
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      SCOPED_TRACE(cells[i].first + " / " + cells[j].first);
      EXPECT_GT(meanDifference(cells[i].second, cells[j].second), 8.0);
    }
}

TEST_F(ArtTest, StripCellsShowTheStripSymbols) {
  for (int reel = 1; reel <= game::rules::kReels; ++reel) {
    const QImage strip = art::reelStrip(reel);
    for (int cell = 0; cell < game::rules::kStripCells; ++cell) {
      SCOPED_TRACE("reel " + std::to_string(reel) + " cell " + std::to_string(cell));
      const QImage expected = art::symbol(game::rules::stripCellSymbol(reel, cell),
                                          game::rules::stripCellHasOrca(reel, cell));
      // An exact 0.0 requires each strip cell to be the same pixels as the symbol picture for that
      // cell.
      EXPECT_EQ(meanDifference(strip.copy(0, cell * 100, 100, 100), expected), 0.0);
    }
  }
  // Spot checks against the strip table: reel 1 shows the wild at 21 and
  // reel 5 the orca over the starfish at 2.
  EXPECT_EQ(meanDifference(art::reelStrip(1).copy(0, 2100, 100, 100), art::symbol(Symbol::Wild)),
            0.0);
  EXPECT_EQ(meanDifference(art::reelStrip(5).copy(0, 200, 100, 100),
                           art::symbol(Symbol::Starfish, true)),
            0.0);
}

TEST_F(ArtTest, MarkerTilesTakeTheirLineColours) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    const auto d = game::rules::paylineDrawing(n);
    ASSERT_TRUE(d.has_value());
    // The colour packs red in the low byte, then green, then blue. For example, 0x000000FF gives
    // red 255, green 0, blue 0.
    const QColor want(int(d->colour & 0xFF), int((d->colour >> 8) & 0xFF),
                      int((d->colour >> 16) & 0xFF));
    EXPECT_EQ(pixel(art::linePic(n), 4, 4), want);
    EXPECT_EQ(pixel(art::linePic(n + 20), 4, 4), QColor(Qt::white));
    // The number is written on the tile, so no two tiles are the same.
    EXPECT_GT(meanDifference(art::linePic(n + 20), art::linePic(n == 20 ? 21 : n + 21)), 1.0);
  }
  EXPECT_EQ(pixel(art::linePic(4), 4, 4), pixel(art::linePic(20), 4, 4));
}

TEST_F(ArtTest, BackgroundFramesTheReelWindowsAndLeavesTheGapsClear) {
  const QImage bg = art::background();
  const QColor white(Qt::white), black(Qt::black);
  // Windows are 100 px wide at a 110 px pitch: columns left to left+99 are black frame, and left-1
  // and left+100 are white.
  for (int left : {53, 163, 273, 383, 493}) {
    SCOPED_TRACE(left);
    // Window: 100 x 300 with its border, top at 53.
    for (int y : {53, 200, 352}) {
      EXPECT_EQ(pixel(bg, left, y), black);
      EXPECT_EQ(pixel(bg, left + 99, y), black);
      EXPECT_EQ(pixel(bg, left - 1, y), white);
      EXPECT_EQ(pixel(bg, left + 100, y), white);
    }
    EXPECT_EQ(pixel(bg, left + 50, 52), white);
    EXPECT_EQ(pixel(bg, left + 50, 353), white);
    // The row just below the white margin must be neither pure white nor pure black.
    EXPECT_EQ(pixel(bg, left + 50, 354) == white || pixel(bg, left + 50, 354) == black, false);
  }
  // Between the frames the water shows, plain enough for the win lines.
  for (int gapLeft : {157, 267, 377, 487}) {
    // The sample column is gapLeft + 2, for example 159 for the first gap, taken every 10 px from
    // y = 60 to 340.
    for (int y = 60; y < 350; y += 10) {
      const QColor c = pixel(bg, gapLeft + 2, y);
      EXPECT_GT(c.green(), 150) << gapLeft << "," << y;
      EXPECT_GT(c.blue(), 150) << gapLeft << "," << y;
    }
  }
}

TEST_F(ArtTest, AnimationsStepAndLoop) {
  // Each frame moves on from the one before.
  for (int n = 2; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_GT(meanDifference(art::imageList1(n - 1), art::imageList1(n)), 0.5);
  }
  for (int n = 2; n <= 8; ++n) EXPECT_GT(meanDifference(art::imageList3(n - 1), art::imageList3(n)), 0.5);
  double largestStep = 0;
  for (int n = 2; n <= 29; ++n) {
    SCOPED_TRACE(n);
    const double step = meanDifference(art::imageList2(n - 1), art::imageList2(n));
    EXPECT_GT(step, 0.2);
    // Only steps between frames 10 and 29, the looping spout, set the bound that the 29-to-10 seam
    // is checked against below.
    if (n > 10) largestStep = std::max(largestStep, step);
  }
  // The clam starts and ends closed, widest open in the middle.
  EXPECT_LT(meanDifference(art::imageList1(1), art::imageList1(9)), 0.5);
  // Frame 5 must lie further from closed frame 1 than frame 3 does.
  EXPECT_GT(meanDifference(art::imageList1(1), art::imageList1(5)),
            meanDifference(art::imageList1(1), art::imageList1(3)));
  // The wild animation begins on the wild itself, and the spout loops from
  // 29 back to 10 with a step no bigger than the others.
  EXPECT_EQ(meanDifference(art::imageList2(1), art::symbol(Symbol::Wild)), 0.0);
  EXPECT_LE(meanDifference(art::imageList2(29), art::imageList2(10)), largestStep * 1.2);
  // The empty cells of both lists are plain water of one look.
  EXPECT_LT(meanDifference(art::imageList1(10).scaled(90, 90, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation),
                           art::imageList3(9)),
            3.0);
}

TEST_F(ArtTest, CardsShowTheirSuitsInTheirColours) {
  // These are loose RGB bands; a pixel can fall in neither, which fails the check.
  auto isRed = [](QColor c) { return c.red() > 120 && c.green() < 90 && c.blue() < 100; };
  auto isBlack = [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 100; };
  // 1 hearts, 2 clubs, 3 diamonds, 4 spades; 6..9 the same suits as tiles.
  const bool red[] = {true, false, true, false};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Pixel (50, 76) is near the centre of a 100 x 153 card, and (25, 25) is the centre of a 50 x
    // 50 tile.
    const QColor ace = pixel(art::card(n), 50, 76);
    const QColor tile = pixel(art::card(n + 5), 25, 25);
    EXPECT_TRUE(red[n - 1] ? isRed(ace) : isBlack(ace)) << ace.name().toStdString();
    EXPECT_TRUE(red[n - 1] ? isRed(tile) : isBlack(tile)) << tile.name().toStdString();
    // The five large cards must each differ from every later one by more than 2.0.
    for (int m = n + 1; m <= 5; ++m) EXPECT_GT(meanDifference(art::card(n), art::card(m)), 2.0);
  }
}

TEST_F(ArtTest, ButtonsAreAllDifferent) {
  for (int a = 0; a <= int(art::Button::Lose); ++a)
    for (int b = a + 1; b <= int(art::Button::Lose); ++b) {
      const QImage x = art::button(art::Button(a)), y = art::button(art::Button(b));
      // Pairs of different sizes are skipped, since meanDifference returns 255 for them and would
      // pass the check without comparing pixels.
      if (x.size() == y.size()) {
        EXPECT_GT(meanDifference(x, y), 0.5) << a << " / " << b;
      }
    }
}

TEST_F(ArtTest, IconIsARoundBubbleOnClearGround) {
  for (int s : {32, 48, 64, 128, 256}) {
    SCOPED_TRACE(s);
    const QImage ic = art::icon(s);
    // Corners must be fully transparent and the centre fully opaque, for every listed size.
    EXPECT_EQ(qAlpha(ic.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(ic.pixel(s - 1, s - 1)), 0);
    EXPECT_EQ(qAlpha(ic.pixel(s / 2, s / 2)), 255);
  }
}
