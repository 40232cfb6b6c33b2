// The four aces, the hidden card and the suit tiles of the gamble.
#include "resources/art/artwork.hpp"
#include "resources/art/creatures.hpp"
#include "resources/art/kit.hpp"

#include <functional>

namespace art {

namespace c = creatures;

namespace {

// Every card face is 100 by 153; ace, joker and cardFace all size their canvas and backdrop from
// these two constants.
constexpr int kW = 100, kH = 153;

using SuitPainter = std::function<void(QPainter&, const QBrush&)>;

// Couples a suit's shape painter with its ink colour. The painter takes a brush, so drawSuit can
// hand it either a gradient or the plain colour.
struct Suit {
  SuitPainter paint;
  QColor colour;
};

// Maps 1 to hearts, 2 to clubs and 3 to diamonds. 4 and any other value, including 0 or negatives,
// fall to the default spade.
Suit suitOf(int n) {
  const QColor red(214, 18, 44), black(22, 26, 44);
  switch (n) {
    case 1: return {c::heart, red};
    case 2: return {c::club, black};
    case 3: return {c::diamond, red};
    default: return {c::spade, black};
  }
}

// The suit painters work in a 100 by 100 space, and translating to the box corner then scaling by
// box size over 100 squeezes that space into the box. For the ace's centre box (20, 46, 60, 60)
// the scale is 0.6, so the painter's point (50, 50) lands at (50, 76). save and restore keep this
// transform from leaking into later drawing.
void drawSuit(QPainter& p, const Suit& s, const QRectF& box, bool shaded) {
  p.save();
  p.translate(box.topLeft());
  p.scale(box.width() / 100.0, box.height() / 100.0);
  if (shaded) {
    QRadialGradient g(QPointF(40, 36), 70);
    g.setColorAt(0, s.colour.lighter(170));
    g.setColorAt(0.5, s.colour);
    g.setColorAt(1, s.colour.darker(150));
    s.paint(p, g);
  } else {
    s.paint(p, s.colour);
  }
  p.restore();
}

// A white card with rounded corners on the panel's water colour.
QPainterPath cardFace(QPainter& p) {
  // Painting the backdrop first lets the corners outside the rounded rect keep that colour. The
  // returned path lets callers clip later drawing to the face.
  p.fillRect(QRect(0, 0, kW, kH), QColor(176, 222, 230));
  QPainterPath face;
  face.addRoundedRect(QRectF(1, 1, kW - 2, kH - 2), 8, 8);
  kit::fillOutlined(p, face, kit::vertical(0, kH, QColor(255, 255, 255), QColor(232, 244, 250)),
                    1.4, QColor(60, 80, 110));
  return face;
}

QImage ace(int n) {
  QImage img = kit::canvas(kW, kH);
  QPainter p(&img);
  kit::prepare(p);
  const QPainterPath face = cardFace(p);
  const Suit s = suitOf(n);
  // Faint ripples in the paper.
  p.save();
  // Clipping to the face keeps the ripples off the backdrop in the corners.
  p.setClipPath(face);
  p.setPen(QPen(QColor(120, 190, 220, 50), 1.2));
  // Rows start at y 24 and repeat every 14 units. Each 20-unit segment's control point sits 4
  // below the row, so every segment sags the same way.
  for (int y = 24; y < kH; y += 14) {
    QPainterPath wave;
    wave.moveTo(0, y);
    for (int x = 0; x < kW; x += 20) wave.quadTo(x + 10, y + 4, x + 20, y);
    p.drawPath(wave);
  }
  p.restore();
  const QFont f = kit::serif(22, true);
  // Index in the top-left corner and, upside down, the bottom-right one.
  for (int corner = 0; corner < 2; ++corner) {
    p.save();
    // The second pass rotates 180 degrees about the card's far corner, so the same coordinates
    // land mirrored: the index box at (4, 4) ends up covering (78, 129) to (96, 149).
    if (corner == 1) {
      p.translate(kW, kH);
      p.rotate(180);
    }
    kit::outlinedText(p, QRectF(4, 4, 18, 20), QStringLiteral("A"), f, s.colour, Qt::white, 0);
    drawSuit(p, s, QRectF(5, 27, 16, 16), false);
    p.restore();
  }
  // Only the large centre suit is shaded; the corner suits above use the flat suit colour.
  drawSuit(p, s, QRectF(20, 46, 60, 60), true);
  kit::gloss(p, QRectF(30, 52, 22, 16), 0.6);
  // A few bubbles rise through the paper.
  p.setPen(QPen(QColor(110, 170, 215), 1));
  p.setBrush(QColor(225, 242, 255));
  // Each pair holds a bubble centre and radius, unpacked by the structured binding. The one radius
  // is used for both axes, so each bubble is round.
  for (const auto& [at, r] : {std::pair{QPointF(76, 40), 3.5}, std::pair{QPointF(82, 30), 2.5},
                              std::pair{QPointF(85, 22), 1.8}, std::pair{QPointF(22, 116), 3.0},
                              std::pair{QPointF(17, 126), 2.0}}) {
    p.drawEllipse(at, r, r);
  }
  p.end();
  return kit::finish(img);
}

// Paints the hidden card as stacked layers: the white face, a blue inset back, a light oval
// window, then the jester inside it.
QImage joker() {
  QImage img = kit::canvas(kW, kH);
  QPainter p(&img);
  kit::prepare(p);
  const QPainterPath face = cardFace(p);
  // A deep blue back with a wave border and the joker in an oval window.
  QPainterPath inner;
  inner.addRoundedRect(QRectF(6, 6, kW - 12, kH - 12), 5, 5);
  kit::fillOutlined(p, inner, kit::vertical(6, kH - 6, QColor(40, 110, 200), QColor(10, 40, 110)),
                    1.2, QColor(240, 200, 60));
  p.save();
  p.setClipPath(inner);
  p.setPen(QPen(QColor(255, 255, 255, 45), 1.4));
  for (int y = 0; y < kH; y += 8) {
    QPainterPath wave;
    wave.moveTo(0, y);
    // The control point alternates between 4 above and 4 below the row as x / 12 flips between
    // even and odd, so the segment at x 0 bends up and the one at x 12 bends down.
    for (int x = 0; x < kW; x += 12) wave.quadTo(x + 6, y + ((x / 12) % 2 ? 4 : -4), x + 12, y);
    p.drawPath(wave);
  }
  p.restore();
  QPainterPath window;
  window.addEllipse(QRectF(14, 28, 72, 98));
  kit::fillOutlined(p, window, kit::vertical(28, 126, QColor(230, 250, 255), QColor(150, 214, 236)),
                    2, QColor(240, 200, 60));
  // The jester: a grinning face under a three-pointed cap with bells.
  const QPointF faceC(50, 88);
  // Three cap tips, each with its own colour; both the flap loop and the bell loop iterate this
  // array.
  const struct {
    QPointF tip;
    QColor colour;
  } points[] = {{{22, 50}, QColor(220, 30, 50)}, {{50, 40}, QColor(30, 150, 60)},
                {{78, 50}, QColor(250, 190, 20)}};
  // Every flap starts and ends at the same two points either side of the face centre and curves
  // out to its own tip.
  for (const auto& pt : points) {
    QPainterPath flap;
    flap.moveTo(faceC + QPointF(-20, -10));
    flap.quadTo(pt.tip + QPointF(-4, 10), pt.tip);
    flap.quadTo(pt.tip + QPointF(8, 14), faceC + QPointF(20, -10));
    flap.closeSubpath();
    kit::fillOutlined(p, flap, pt.colour, 1.6);
  }
  // Bells are painted in a separate pass after all the flaps, so no flap can cover a bell.
  for (const auto& pt : points) {
    kit::fillOutlined(p, [&] {
      QPainterPath b;
      b.addEllipse(pt.tip, 4.5, 4.5);
      return b;
    }(), kit::radial(pt.tip, 5, QColor(255, 250, 200), QColor(220, 160, 0), pt.tip - QPointF(1.5, 1.5)), 1.2);
  }
  QPainterPath band;
  // The band spans 22 left to 22 right of the face centre and 16 to 7 above it, so it covers the
  // flap roots at (-20, -10) and (20, -10).
  band.addRoundedRect(QRectF(faceC.x() - 22, faceC.y() - 16, 44, 9), 4, 4);
  QPainterPath head;
  head.addEllipse(faceC, 18, 18);
  kit::fillOutlined(p, head, kit::radial(faceC, 20, QColor(255, 236, 210), QColor(240, 190, 150), faceC - QPointF(5, 6)), 1.8);
  // The band is painted after the head, so it lies across the top of the head rather than under
  // it.
  kit::fillOutlined(p, band, kit::vertical(faceC.y() - 16, faceC.y() - 7, QColor(120, 60, 200), QColor(70, 20, 140)), 1.4);
  kit::eye(p, faceC + QPointF(-7, -1), 3.6, {0.1, 0.1});
  kit::eye(p, faceC + QPointF(7, -1), 3.6, {-0.1, 0.1});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 60, 70));
  p.drawEllipse(faceC + QPointF(0, 5), 3, 3);
  p.setBrush(QColor(255, 130, 140, 150));
  p.drawEllipse(faceC + QPointF(-11, 6), 3.5, 2.2);
  p.drawEllipse(faceC + QPointF(11, 6), 3.5, 2.2);
  QPainterPath grin;
  grin.moveTo(faceC + QPointF(-9, 9));
  grin.quadTo(faceC + QPointF(0, 18), faceC + QPointF(9, 9));
  p.setPen(QPen(kit::ink(), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(grin);
  // A ruff collar.
  for (int i = -2; i <= 2; ++i) {
    QPainterPath ruff;
    ruff.addEllipse(faceC + QPointF(i * 8, 20 + std::abs(i)), 5.5, 4);
    kit::fillOutlined(p, ruff, i % 2 ? QColor(220, 30, 50) : QColor(255, 255, 255), 1.2);
  }
  const QFont f = kit::comic(15, true);
  kit::outlinedText(p, QRectF(10, 9, 80, 16), QStringLiteral("JOKER"), f, QColor(255, 220, 60),
                    QColor(20, 30, 80), 3);
  kit::outlinedText(p, QRectF(10, 128, 80, 16), QStringLiteral("JOKER"), f, QColor(255, 220, 60),
                    QColor(20, 30, 80), 3);
  Q_UNUSED(face);
  p.end();
  return kit::finish(img);
}

// A 50 by 50 tile on the same backdrop as the card face, holding one shaded suit chosen through
// suitOf.
QImage suitTile(int suit) {
  QImage img = kit::canvas(50, 50);
  QPainter p(&img);
  kit::prepare(p);
  QPainterPath tile;
  tile.addRoundedRect(QRectF(1, 1, 48, 48), 6, 6);
  p.fillRect(QRect(0, 0, 50, 50), QColor(176, 222, 230));
  kit::fillOutlined(p, tile, kit::vertical(0, 50, QColor(255, 255, 255), QColor(214, 238, 246)),
                    1.4, QColor(60, 80, 110));
  drawSuit(p, suitOf(suit), QRectF(8, 8, 34, 34), true);
  kit::gloss(p, QRectF(13, 11, 12, 8), 0.55);
  p.end();
  return kit::finish(img);
}

}  // namespace

// 1 to 4 give an ace of suitOf(n). 6 to 9 give a tile for suit n - 5, so 7 gives a club tile. 5
// and every value outside 1 to 9 give the joker.
QImage card(int n) {
  if (n >= 1 && n <= 4) return ace(n);
  if (n >= 6 && n <= 9) return suitTile(n - 5);
  return joker();
}

}  // namespace art
