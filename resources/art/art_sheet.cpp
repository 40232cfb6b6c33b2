// Writes every picture of the game to PNG files, for looking at them:
//   art_sheet <folder>
#include "resources/art/artwork.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <functional>
#include <cstdio>

namespace {

// Writes img as name.png in dir; a failure is reported on stderr and returned as false, so main
// can fold it into ok.
bool save(const QDir& dir, const QString& name, const QImage& img) {
  const QString path = dir.filePath(name + ".png");
  if (!img.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// All symbols side by side, to check they differ at a glance.
QImage contactSheet() {
  using S = game::rules::Symbol;
  const S all[] = {S::J, S::K, S::Q, S::Seahorse, S::Crab, S::Fish, S::Starfish,
                   S::Jellyfish, S::Stingray, S::Coral, S::Clam, S::Wild};
  // Six columns by three rows of 104-pixel slots (a 100-pixel cell and a 4-pixel gap), plus a
  // 4-pixel margin: 628 x 316.
  QImage sheet(6 * 104 + 4, 3 * 104 + 4, QImage::Format_RGB32);
  sheet.fill(QColor(40, 40, 48));
  QPainter p(&sheet);
  int i = 0;
  for (S s : all) {
    // i % 6 picks the column and i / 6 the row, so the twelve symbols fill the first two rows; i =
    // 7 lands at (108, 108).
    p.drawImage(4 + (i % 6) * 104, 4 + (i / 6) * 104, art::symbol(s));
    ++i;
  }
  // The third row holds the orca over three symbols, the orca alone and the empty cell,
  // imageList1(10).
  p.drawImage(4 + 0 * 104, 4 + 2 * 104, art::symbol(S::Starfish, true));
  p.drawImage(4 + 1 * 104, 4 + 2 * 104, art::symbol(S::Fish, true));
  p.drawImage(4 + 2 * 104, 4 + 2 * 104, art::symbol(S::Jellyfish, true));
  p.drawImage(4 + 3 * 104, 4 + 2 * 104, art::orcaSymbol());
  p.drawImage(4 + 4 * 104, 4 + 2 * 104, art::imageList1(10));
  return sheet;
}

QImage strips() {
  QImage sheet(5 * 104, 2900, QImage::Format_RGB32);
  sheet.fill(QColor(40, 40, 48));
  QPainter p(&sheet);
  for (int r = 1; r <= 5; ++r) p.drawImage((r - 1) * 104, 0, art::reelStrip(r));
  return sheet;
}

// Lays count pictures of w x h in a row, 4 pixels apart, asking get for indexes 1 to count; 20
// line tiles of 30 make a sheet of 684 x 38.
QImage row(int count, int w, int h, const std::function<QImage(int)>& get) {
  QImage sheet(count * (w + 4) + 4, h + 8, QImage::Format_RGB32);
  sheet.fill(QColor(40, 40, 48));
  QPainter p(&sheet);
  for (int i = 0; i < count; ++i) p.drawImage(4 + i * (w + 4), 4, get(i + 1));
  return sheet;
}

// The main window as it looks at start, to judge the pictures together.
QImage windowMock(bool gamble) {
  QImage win = art::background().copy(0, 0, 643, 441);
  QPainter p(&win);
  const int lefts[] = {800, 2440, 4090, 5750, 7390};
  for (int r = 0; r < 5; ++r) {
    const QImage strip = art::reelStrip(r + 1);
    // The left and top figures are divided by 15 with integer division, plus 1: reel 1 goes to
    // (54, 53).
    const int x = lefts[r] / 15 + 1, y = 790 / 15 + 1;
    // A 100 x 300 slice of the strip, three cells high: reel 1 from its top, the others from 300
    // pixels down.
    p.drawImage(QPoint(x, y), strip, QRect(0, r == 0 ? 0 : 300, 100, 300));
  }
  const int tops[] = {720, 1180, 1650, 2110, 2580, 3040, 3510, 3970, 4440, 4900};
  const int leftLines[] = {4, 2, 6, 8, 9, 1, 10, 7, 3, 5};
  const int rightLines[] = {12, 14, 18, 11, 15, 17, 20, 13, 16, 19};
  for (int i = 0; i < 10; ++i) {
    p.drawImage(120 / 15, tops[i] / 15, art::linePic(leftLines[i]));
    p.drawImage(9100 / 15, tops[i] / 15, art::linePic(rightLines[i] + (i % 3 == 0 ? 20 : 0)));
  }
  const int bx[] = {135, 1450, 2770, 4090, 5415, 6735};
  for (int i = 0; i < 6; ++i) {
    // Button(0..5) go in the upper row and Button(6..11) below, following the enum's order.
    p.drawImage(bx[i] / 15 + 1, 5400 / 15 + 1, art::button(art::Button(i)));
    p.drawImage(bx[i] / 15 + 1, 6000 / 15 + 1, art::button(art::Button(6 + i)));
  }
  p.drawImage(8055 / 15 + 1, 5400 / 15 + 1, art::button(art::Button::DoubleUp));
  p.setFont(QFont(art::comicFamily(), 14, QFont::Bold));
  p.setPen(QColor(0, 0, 128));
  // Sample figures only, at fixed spots, so the fonts can be judged in place.
  p.drawText(53, 13 + 22, "2000");
  p.drawText(233, 13 + 22, "40");
  p.drawText(347, 13 + 22, "20");
  p.setFont(QFont(art::comicFamily(), 8, QFont::Bold));
  p.drawText(136, 12, "$ 20");
  p.drawText(272, 12, "$ 0.4");
  p.drawText(448, 12, "$ 0.2");
  if (gamble) {
    const QPoint o(5050 / 15, 0);
    // The black 257 x 357 rectangle leaves a 1-pixel edge round the 255 x 355 panel drawn at o +
    // (1, 1).
    p.fillRect(QRect(o, QSize(257, 357)), Qt::black);
    p.drawImage(o + QPoint(1, 1), art::gamblePanel());
    const QPoint in = o + QPoint(1, 1);
    p.drawImage(in + QPoint(72, 72), art::card(5));
    p.drawImage(in + QPoint(4, 232), art::button(art::Button::Red));
    p.drawImage(in + QPoint(73, 232), art::button(art::Button::TakeWin));
    p.drawImage(in + QPoint(179, 232), art::button(art::Button::Black));
    for (int k = 0; k < 4; ++k)
      p.drawImage(in + QPoint(k % 2 ? 181 : 18, k / 2 ? 178 : 74), art::card(6 + k));
    for (int k = 0; k < 3; ++k)
      p.drawImage(in + QPoint(24 + 40 * k, 264), art::card(6 + k).scaled(33, 33));
    p.setFont(QFont(art::comicFamily(), 18, QFont::Bold));
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(in + QPoint(36, 8), QSize(193, 30)), Qt::AlignCenter, "At Risk  40");
    p.setFont(QFont(art::comicFamily(), 8, QFont::Bold));
    p.setPen(Qt::black);
    p.drawText(in + QPoint(16, 60), "Black/Red Win = 80");
    p.setFont(QFont(art::comicFamily(), 10, QFont::Bold));
    p.setPen(QColor(255, 0, 0));
    p.drawText(QRect(in + QPoint(40, 296), QSize(169, 20)), Qt::AlignCenter, "past history");
  }
  return win;
}

}  // namespace

int main(int argc, char** argv) {
  // Made before registerFonts and any painting, as artwork.hpp requires.
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: art_sheet <folder>\n");
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  // mkpath(".") makes the folder with any parents; if that fails, nothing is written and the exit
  // code is 1.
  if (!dir.mkpath(".")) return 1;
  art::registerFonts();
  // Each save is folded in with &=, so one failure does not stop the rest but still gives exit
  // code 1.
  bool ok = true;
  ok &= save(dir, "background", art::background());
  ok &= save(dir, "gamble_panel", art::gamblePanel());
  ok &= save(dir, "paytable", art::payTable());
  ok &= save(dir, "symbols", contactSheet());
  ok &= save(dir, "window_mock", windowMock(false));
  ok &= save(dir, "window_mock_gamble", windowMock(true));
  ok &= save(dir, "strips", strips());
  for (int r = 1; r <= 5; ++r) ok &= save(dir, QStringLiteral("reel%1").arg(r), art::reelStrip(r));
  for (int n = 1; n <= art::kImageList1Count; ++n)
    ok &= save(dir, QStringLiteral("imagelist1_%1").arg(n), art::imageList1(n));
  for (int n = 1; n <= art::kImageList2Count; ++n)
    ok &= save(dir, QStringLiteral("imagelist2_%1").arg(n), art::imageList2(n));
  for (int n = 1; n <= art::kImageList3Count; ++n)
    ok &= save(dir, QStringLiteral("imagelist3_%1").arg(n), art::imageList3(n));
  for (int n = 1; n <= art::kLinePicCount; ++n)
    ok &= save(dir, QStringLiteral("linepic_%1").arg(n), art::linePic(n));
  for (int n = 1; n <= art::kCardCount; ++n)
    ok &= save(dir, QStringLiteral("card_%1").arg(n), art::card(n));
  // Every button from Play1 (0) through Lose, the enum's last.
  for (int b = 0; b <= int(art::Button::Lose); ++b)
    ok &= save(dir, QStringLiteral("button_%1").arg(b), art::button(art::Button(b)));
  for (int s : art::kIconSizes) ok &= save(dir, QStringLiteral("icon_%1").arg(s), art::icon(s));
  ok &= save(dir, "sheet_clam", row(art::kImageList1Count, 100, 100, art::imageList1));
  ok &= save(dir, "sheet_clam90", row(art::kImageList3Count, 90, 90, art::imageList3));
  ok &= save(dir, "sheet_orca_a", row(15, 100, 100, art::imageList2));
  // The 29 orca frames are split over two rows: 1 to 15, then 16 to 29 by adding 15.
  ok &= save(dir, "sheet_orca_b", row(14, 100, 100, [](int i) { return art::imageList2(i + 15); }));
  ok &= save(dir, "sheet_lines", row(20, 30, 30, art::linePic));
  // Indexes 21 to 40, the white tiles.
  ok &= save(dir, "sheet_lines_off", row(20, 30, 30, [](int i) { return art::linePic(i + 20); }));
  ok &= save(dir, "sheet_cards", row(5, 100, 153, art::card));
  // card 6 to 9, the suit tiles.
  ok &= save(dir, "sheet_suits", row(4, 50, 50, [](int i) { return art::card(i + 5); }));
  return ok ? 0 : 1;
}
