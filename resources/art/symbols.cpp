// Reel symbols, the strips built from them, the cell animations and the icon.
#include "resources/art/artwork.hpp"
#include "resources/art/creatures.hpp"
#include "resources/art/kit.hpp"

#include <QHash>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace art {

namespace c = creatures;

namespace {

// Side of one reel cell. All line art is drawn in 100 x 100 coordinates and scaled when a cell of
// another size is wanted.
constexpr int kCell = 100;

// Radial glow centred in the cell, fading from colour at the centre to fully transparent at radius
// 50, the cell's edge.
void glowBehind(QPainter& p, const QColor& colour) {
  QRadialGradient g(QPointF(50, 50), 50);
  g.setColorAt(0, colour);
  g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRect(0, 0, kCell, kCell);
  p.restore();
}

// A four-pointed star: each quadratic curve bends through at, pinching the sides in between tips
// that lie r away.
void sparkle(QPainter& p, QPointF at, qreal r, qreal alpha = 1.0) {
  QPainterPath star;
  star.moveTo(at + QPointF(0, -r));
  star.quadTo(at, at + QPointF(r, 0));
  star.quadTo(at, at + QPointF(0, r));
  star.quadTo(at, at + QPointF(-r, 0));
  star.quadTo(at, at + QPointF(0, -r));
  p.save();
  // Multiplied into the current opacity so that a faded frame also fades its sparkles.
  p.setOpacity(p.opacity() * alpha);
  // Gold with a white heart, so it shows on the pale water.
  p.setPen(QPen(QColor(200, 140, 0, 200), 0.8));
  p.setBrush(QColor(255, 226, 90));
  p.drawPath(star);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(at, r * 0.22, r * 0.22);
  p.restore();
}

// Draws one symbol into a 100-unit cell in the painter's current coordinates; Clam and Wild lay a
// glow behind themselves first.
void paintLineArt(QPainter& p, game::rules::Symbol s) {
  using S = game::rules::Symbol;
  switch (s) {
    case S::J: c::letter(p, QStringLiteral("J"), QColor(150, 255, 120), QColor(20, 150, 40)); break;
    case S::K: c::letter(p, QStringLiteral("K"), QColor(130, 200, 255), QColor(20, 70, 200)); break;
    case S::Q: c::letter(p, QStringLiteral("Q"), QColor(255, 140, 150), QColor(200, 20, 50)); break;
    case S::Seahorse: c::seahorse(p); break;
    case S::Crab: c::crab(p); break;
    case S::Fish: c::clownfish(p); break;
    case S::Starfish: c::starfish(p); break;
    case S::Jellyfish: c::jellyfish(p); break;
    case S::Stingray: c::stingray(p); break;
    case S::Coral: c::coral(p, QColor(255, 170, 150), QColor(226, 60, 90)); break;
    case S::Clam:
      glowBehind(p, QColor(255, 230, 120, 170));
      c::clam(p, 0.45);
      sparkle(p, {18, 24}, 5);
      sparkle(p, {84, 30}, 4);
      break;
    case S::Wild:
      glowBehind(p, QColor(120, 200, 255, 150));
      c::wildBubbleBack(p);
      c::goldfishInBubble(p);
      c::wildBubble(p);
      c::wildBanner(p);
      break;
  }
}

// Where the orca swims when it shares a cell with a line symbol.
void orcaBadge(QPainter& p) {
  // At scale 0.66 the orca's coordinates start from (34, 44), overlapping the 0.74-size line art
  // that cachedSymbol draws toward the top left.
  p.save();
  p.translate(34, 44);
  p.scale(0.66, 0.66);
  c::orca(p);
  p.restore();
}

// The orca of the spouting animation, low enough for the spout to fit.
void orcaForSpout(QPainter& p, qreal bob) {
  // Only changes the transform, with no save or restore of its own. Each caller wraps it in save
  // and restore so the shift does not stay on the painter.
  p.translate(2, 14 + bob);
  p.scale(0.96, 0.96);
}

QImage cellImage(int size) {
  QImage img = kit::canvas(size, size);
  return img;
}

QImage cachedSymbol(game::rules::Symbol s, bool orca) {
  // Each symbol image is painted once and kept for the rest of the run; later calls return the
  // stored image.
  static QHash<int, QImage> cache;
  // Two keys per symbol, plain and with the orca: symbol value 3 gives keys 6 and 7.
  const int key = int(s) * 2 + (orca ? 1 : 0);
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  QImage img = cellImage(kCell);
  QPainter p(&img);
  kit::prepare(p);
  kit::cellWater(p, QRectF(0, 0, kCell, kCell));
  if (orca) {
    p.save();
    p.translate(2, 0);
    p.scale(0.74, 0.74);
    paintLineArt(p, s);
    p.restore();
    orcaBadge(p);
  } else {
    paintLineArt(p, s);
  }
  p.end();
  img = kit::finish(img);
  cache.insert(key, img);
  return img;
}

QImage clamFrame(int size, qreal open) {
  QImage img = cellImage(size);
  QPainter p(&img);
  kit::prepare(p);
  p.scale(size / 100.0, size / 100.0);
  kit::cellWater(p, QRectF(0, 0, kCell, kCell));
  glowBehind(p, QColor(255, 230, 120, int(120 + 100 * open)));
  c::clam(p, open);
  if (open > 0.5) {
    sparkle(p, {18, 22}, 4 + 4 * open, open);
    sparkle(p, {84, 26}, 3 + 4 * open, open);
    sparkle(p, {78, 8}, 2 + 3 * open, open);
  }
  p.end();
  return kit::finish(img);
}

QImage emptyCell(int size) {
  QImage img = cellImage(size);
  QPainter p(&img);
  kit::prepare(p);
  kit::cellWater(p, QRectF(0, 0, size, size));
  p.end();
  return kit::finish(img);
}

}  // namespace

QImage symbol(game::rules::Symbol s, bool orca) { return cachedSymbol(s, orca); }

QImage orcaSymbol() {
  QImage img = cellImage(kCell);
  QPainter p(&img);
  kit::prepare(p);
  kit::cellWater(p, QRectF(0, 0, kCell, kCell));
  p.translate(0, 10);
  c::orca(p);
  p.end();
  return kit::finish(img);
}

QImage reelStrip(int reel) {
  // A white RGB32 column of kStripCells cells, with one 100 x 100 symbol per cell from top to
  // bottom.
  QImage img(kCell, kCell * game::rules::kStripCells, QImage::Format_RGB32);
  img.fill(Qt::white);
  // A reel number outside 1..kReels gets the blank white strip.
  if (reel < 1 || reel > game::rules::kReels) return img;
  QPainter p(&img);
  for (int cell = 0; cell < game::rules::kStripCells; ++cell) {
    p.drawImage(0, cell * kCell,
                symbol(game::rules::stripCellSymbol(reel, cell), game::rules::stripCellHasOrca(reel, cell)));
  }
  return img;
}

QImage imageList1(int n) {
  // kImageList1Count itself is the plain-water frame; every other n is clamped to the nine clam
  // frames.
  if (n == kImageList1Count) return emptyCell(kCell);
  n = std::clamp(n, 1, 9);
  // The clam opens and shuts over the nine frames: the sine gives 0 at n = 1, 1 at n = 5 and about
  // 0 again at n = 9.
  return clamFrame(kCell, std::sin(M_PI * (n - 1) / 8.0));
}

QImage imageList3(int n) {
  // As imageList1, but in 90-pixel cells and taking its openness from the table instead of a sine.
  if (n == kImageList3Count) return emptyCell(90);
  // Four frames opening, four closing.
  static constexpr qreal kOpen[] = {0.0, 1.0 / 3, 2.0 / 3, 1.0, 0.75, 0.5, 0.25, 0.0};
  // Clamped to 1..8, so an out-of-range number reuses the first or last frame.
  return clamFrame(90, kOpen[std::clamp(n, 1, 8) - 1]);
}

QImage imageList2(int n) {
  // Frame 1 is the still wild symbol, frames 2 to 9 burst the bubble and bring in the orca, and
  // from frame 10 on the orca spouts.
  n = std::clamp(n, 1, kImageList2Count);
  if (n == 1) return symbol(game::rules::Symbol::Wild);
  QImage img = cellImage(kCell);
  QPainter p(&img);
  kit::prepare(p);
  kit::cellWater(p, QRectF(0, 0, kCell, kCell));
  if (n <= 9) {
    // The bubble swells and bursts; the goldfish spins away as the orca grows.
    const qreal t = (n - 1) / 8.0;
    glowBehind(p, QColor(120, 200, 255, int(150 * (1 - t))));
    if (n <= 4) c::wildBubbleBack(p, 1.0 + 0.05 * (n - 1));
    // The orca appears after t = 0.5. At frame 6 (t = 0.625) its weight is 0.25, giving scale 0.55
    // and opacity 0.625, and it is full by frame 9.
    const qreal orca = std::clamp((t - 0.5) / 0.5, 0.0, 1.0);
    if (orca > 0) {
      p.save();
      p.setOpacity(std::min(1.0, orca * 2.5));
      p.translate(50, 60);
      const qreal k = 0.4 + 0.6 * orca;
      p.scale(k, k);
      p.translate(-50, -60);
      orcaForSpout(p, 0);
      c::orca(p);
      p.restore();
    }
    // The goldfish fades between t = 0.45 and 0.8. Frame 5 keeps about 0.86, frame 7 about 0.14,
    // and from frame 8 it is gone.
    const qreal fish = std::clamp(1.0 - (t - 0.45) / 0.35, 0.0, 1.0);
    if (fish > 0) {
      p.save();
      p.setOpacity(fish);
      p.translate(50, 48);
      const qreal k = 0.5 + 0.5 * fish;
      // The rotation grows as the fish fades, up to 120 degrees, and pivots on (50, 48) like the
      // scale.
      p.rotate((1 - fish) * 120);
      p.scale(k, k);
      p.translate(-50, -48);
      c::goldfishInBubble(p);
      p.restore();
    }
    // Frames 2 to 4 swell the bubble by 5% per frame while the banner fades, reaching nothing at
    // frame 4.
    if (n <= 4) {
      c::wildBubble(p, 1.0 + 0.05 * (n - 1));
      c::wildBanner(p, 1.0 - (n - 1) / 3.0);
    } else if (n <= 7) {
      // Burst: the skin flies apart in a ring of small bubbles.
      const qreal b = (n - 5) / 2.0;
      for (int i = 0; i < 14; ++i) {
        const qreal a = i * 2 * M_PI / 14 + 0.2 + b * 0.3;
        const qreal r = 38 + 12 * b + (i % 2) * 4;
        kit::bubble(p, QPointF(50 + std::cos(a) * r, 48 + std::sin(a) * r), 5 - 2.5 * b,
                    1 - 0.6 * b);
      }
      // Only the burst frame gets eight white streaks, drawn between radius 30 and 40.
      if (n == 5) {
        p.save();
        p.setPen(QPen(QColor(255, 255, 255, 230), 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
          const qreal a = i * M_PI / 4 + 0.4;
          const QPointF d(std::cos(a), std::sin(a));
          p.drawLine(QPointF(50, 48) + d * 30, QPointF(50, 48) + d * 40);
        }
        p.restore();
      }
    }
    if (n >= 5) {
      // s goes from 0.2 at frame 5 to 1 at frame 9, so the first sparkle shrinks and the second
      // grows.
      const qreal s = (n - 4) / 5.0;
      sparkle(p, {16, 20}, 7 * (1 - s) + 3, 1 - s * 0.5);
      sparkle(p, {84, 16}, 5 * s + 3, 0.5 + s * 0.5);
      sparkle(p, {20, 84}, 4, 1 - s * 0.7);
    }
  } else {
    // Twenty frames of one spout; 29 leads straight back into 10.
    const qreal phase = (n - 10) / 20.0;
    const qreal bob = 1.5 * std::sin(2 * M_PI * phase);
    p.save();
    orcaForSpout(p, bob);
    c::orca(p);
    c::spout(p, phase);
    p.restore();
  }
  p.end();
  return kit::finish(img);
}

QImage icon(int size) {
  // Sizes below 16 are raised to 16.
  size = std::max(16, size);
  QImage img = kit::canvas(size, size);
  QPainter p(&img);
  kit::prepare(p);
  p.scale(size / 100.0, size / 100.0);
  // The bubble fills the icon; the goldfish swims inside it.
  p.translate(50, 52);
  p.scale(1.16, 1.16);
  p.translate(-50, -48);
  // Filled water inside so the icon reads on any desktop.
  p.setPen(Qt::NoPen);
  p.setBrush(kit::radial({50, 48}, 40, QColor(200, 236, 255), QColor(110, 180, 240), {40, 36}));
  p.drawEllipse(QPointF(50, 48), 40, 40);
  c::goldfishInBubble(p);
  c::wildBubble(p);
  p.end();
  return kit::finish(img, false);
}

}  // namespace art
