// The main window's backdrop and the gamble panel.
#include "resources/art/artwork.hpp"
#include "resources/art/creatures.hpp"
#include "resources/art/kit.hpp"

#include <QtMath>
#include <cmath>

namespace art {

namespace c = creatures;

namespace {

// Vertical gradient across r: the first colour at r's top edge blends linearly into the second at
// its bottom edge.
void water(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

// Shafts of sunlight fanning down from above the water.
void lightRays(QPainter& p, const QRectF& r, QPointF source, int count, quint32 seed,
               int alpha) {
  // Saved and restored around the loop so the clip, pen and brush set here do not carry into later
  // drawing.
  p.save();
  p.setClipRect(r);
  p.setPen(Qt::NoPen);
  kit::Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    // Each ray points into its own slice of the 50 to 130 degree fan, jittered within it; 90 is
    // straight down in Qt's y-down space. With count 9, ray 0 falls between about 50.9 and 58
    // degrees.
    const qreal a = qDegreesToRadians(50 + 80.0 * (i + dice.range(0.1, 0.9)) / count);
    // w is the half-width: the ray spans a - w to a + w, so 4 to 11 degrees in all.
    const qreal w = qDegreesToRadians(dice.range(2.0, 5.5));
    // Long enough for rays starting above the picture to cross all of it; the clip trims the
    // excess.
    const qreal len = r.height() * 2.2;
    QPolygonF ray;
    ray << source << source + QPointF(std::cos(a - w), std::sin(a - w)) * len
        << source + QPointF(std::cos(a + w), std::sin(a + w)) * len;
    // Brightness fades from the source and is fully transparent at three quarters of the ray's
    // length.
    QRadialGradient g(source, len * 0.75);
    g.setColorAt(0, QColor(255, 255, 240, alpha));
    g.setColorAt(1, QColor(255, 255, 240, 0));
    p.setBrush(g);
    p.drawPolygon(ray);
  }
  p.restore();
}

void risingBubbles(QPainter& p, const QRectF& r, int count, quint32 seed, qreal maxR) {
  kit::Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    const QPointF at(dice.range(r.left(), r.right()), dice.range(r.top(), r.bottom()));
    kit::bubble(p, at, dice.range(1.5, maxR), 0.8);
  }
}

// Fills everything below a wavy line near top with sand, then scatters darker grains over it.
void sandFloor(QPainter& p, qreal top, qreal width, qreal bottom) {
  QPainterPath sand;
  sand.moveTo(0, bottom);
  sand.lineTo(0, top + 6);
  // One quadratic hump per 40 pixels. The control point alternates between 8 below and 6 above
  // top: x = 0 bends down to top + 8, and x = 40 bends up to top - 6. Each segment ends at top +
  // 4.
  for (qreal x = 0; x <= width; x += 40) {
    sand.quadTo(x + 20, top + ((int(x) / 40) % 2 ? -6 : 8), x + 40, top + 4);
  }
  sand.lineTo(width, bottom);
  sand.closeSubpath();
  kit::fillOutlined(p, sand,
                    kit::vertical(top - 6, bottom, QColor(246, 228, 178), QColor(206, 176, 120)),
                    0);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(180, 150, 100, 110));
  kit::Dice dice(3);
  // About one grain per 4 pixels of width, e.g. 161 for the 645-pixel background.
  for (int i = 0; i < int(width / 4); ++i) {
    p.drawEllipse(QPointF(dice.range(0, width), dice.range(top + 8, bottom)), 1.2, 0.8);
  }
  p.restore();
}

// The creature is drawn in its own coordinates. The last translate moves its point (50, 96) onto
// at, and a negative x scale mirrors it about at.
void coralAt(QPainter& p, QPointF at, qreal scale, const QColor& light, const QColor& dark,
             bool mirror = false, bool rock = true) {
  p.save();
  p.translate(at);
  p.scale(mirror ? -scale : scale, scale);
  p.translate(-50, -96);
  c::coral(p, light, dark, rock);
  p.restore();
}

// Same scheme as coralAt, with the dolphin's point (60, 30) as the pivot. That point is also the
// centre of the rotation by angle degrees.
void dolphinAt(QPainter& p, QPointF at, qreal scale, qreal angle, bool mirror) {
  p.save();
  p.translate(at);
  p.rotate(angle);
  p.scale(mirror ? -scale : scale, scale);
  p.translate(-60, -30);
  c::dolphin(p);
  p.restore();
}

// A dome of half-width rx standing on at. The cubic's controls sit 1.3 ry up, which gives a peak
// of 0.975 ry, just under ry.
void brainCoral(QPainter& p, QPointF at, qreal rx, qreal ry, const QColor& colour) {
  QPainterPath dome;
  dome.moveTo(at.x() - rx, at.y());
  dome.cubicTo(at.x() - rx, at.y() - ry * 1.3, at.x() + rx, at.y() - ry * 1.3, at.x() + rx,
               at.y());
  dome.closeSubpath();
  kit::fillOutlined(p, dome,
                    kit::vertical(at.y() - ry, at.y(), colour.lighter(125), colour.darker(120)),
                    1.6);
  QPainterPath wiggles;
  // Three wavy grooves at a quarter, half and three quarters of ry, clipped to the dome so their
  // ends vanish at its outline.
  for (int i = 1; i < 4; ++i) {
    const qreal y = at.y() - ry * i / 4.0;
    wiggles.moveTo(at.x() - rx * 0.9, y);
    for (qreal x = -rx * 0.9; x < rx * 0.9; x += 6)
      wiggles.quadTo(at.x() + x + 3, y + ((int(x) / 6) % 2 ? 3 : -3), at.x() + x + 6, y);
  }
  p.save();
  p.setClipPath(dome);
  p.setPen(QPen(colour.darker(150), 1.1));
  p.drawPath(wiggles);
  p.restore();
}

void plaque(QPainter& p, const QRectF& r) {
  kit::panel(p, r, 8, QPen(QColor(255, 255, 255, 200), 1.2), QColor(255, 255, 255, 92));
}

// The braced lists in background() and gamblePanel() fill these fields in declaration order, so
// reordering them changes both scenes.
struct Sea {
  QColor top, bottom;         // water from the surface down
  QPointF raySource;          // where the light comes from, above the picture
  // rays is how many shafts, seed sets their jitter, and rayAlpha is their brightness at the
  // source, 0 to 255.
  int rays;
  quint32 seed;
  int rayAlpha;
  qreal floorTop;             // where the sand begins
};

// Water, light from the surface and a sandy floor: the ground of every scene.
void seaScene(QPainter& p, int width, int height, const Sea& sea) {
  // Order matters: the rays paint over the water, and the sand paints over the lower rays.
  const QRectF all(0, 0, width, height);
  water(p, all, sea.top, sea.bottom);
  lightRays(p, all, sea.raySource, sea.rays, sea.seed, sea.rayAlpha);
  sandFloor(p, sea.floorTop, width, height);
}

}  // namespace

// Painted back to front: sea, reef, creatures, then plaques and words, with the reel panels last.
QImage background() {
  constexpr int W = 645, H = 476;
  QImage img = kit::canvas(W, H);
  QPainter p(&img);
  kit::prepare(p);
  // Sea floor and reef along the bottom, behind the button rows.
  seaScene(p, W, H, {QColor(208, 244, 238), QColor(104, 190, 196), QPointF(180, -120), 9, 21, 70, 430});
  brainCoral(p, {40, 444}, 34, 22, QColor(214, 150, 90));
  coralAt(p, {110, 460}, 1.0, QColor(255, 180, 160), QColor(220, 70, 100));
  c::kelp(p, {170, 470}, 90, 8, QColor(60, 160, 80));
  c::kelp(p, {186, 470}, 70, -6, QColor(80, 180, 90));
  coralAt(p, {260, 466}, 0.8, QColor(210, 170, 255), QColor(120, 60, 200), true);
  brainCoral(p, {340, 450}, 28, 18, QColor(230, 190, 100));
  coralAt(p, {420, 462}, 0.9, QColor(255, 210, 120), QColor(230, 110, 30));
  c::kelp(p, {480, 470}, 95, -9, QColor(50, 150, 90));
  coralAt(p, {560, 466}, 1.05, QColor(255, 170, 200), QColor(200, 50, 130), true);
  c::kelp(p, {625, 470}, 80, 7, QColor(70, 170, 80));

  // Two dolphins play at the top right, a striped fish in the corner.
  dolphinAt(p, {534, 17}, 0.5, -10, false);
  dolphinAt(p, {574, 36}, 0.4, 8, true);
  p.save();
  p.translate(602, 6);
  p.scale(0.4, 0.4);
  c::reefFish(p, QColor(255, 214, 40), QColor(30, 80, 200));
  p.restore();
  risingBubbles(p, QRectF(4, 2, 44, 44), 5, 5, 3.5);
  risingBubbles(p, QRectF(600, 34, 40, 16), 2, 9, 2.5);

  // The amount plaques and their words along the top edge.
  plaque(p, QRectF(49, 1, 164, 44));
  plaque(p, QRectF(229, 1, 104, 44));
  plaque(p, QRectF(343, 1, 158, 44));
  const QFont word = kit::comic(14, true);
  const QColor navy(0, 0, 128);
  kit::outlinedText(p, QRectF(55, 1, 80, 12), QStringLiteral("CREDIT"), word, navy,
                    QColor(255, 255, 255, 230), 3, Qt::AlignLeft | Qt::AlignVCenter);
  kit::outlinedText(p, QRectF(235, 1, 36, 12), QStringLiteral("WIN"), word, navy,
                    QColor(255, 255, 255, 230), 3, Qt::AlignLeft | Qt::AlignVCenter);
  kit::outlinedText(p, QRectF(349, 1, 96, 12), QStringLiteral("LAST BET"), word, navy,
                    QColor(255, 255, 255, 230), 3, Qt::AlignLeft | Qt::AlignVCenter);

  // Reel panels: black, framed in white, exactly where the reel windows
  // lie (100 x 300, their one-pixel border included).
  for (int left : {53, 163, 273, 383, 493}) {
    // The panels are 110 pixels apart, and the white rect is one pixel larger on every side. So
    // left 53 gives white from x 52 to 153 and black from 53 to 152.
    p.fillRect(QRect(left - 1, 52, 102, 302), Qt::white);
    p.fillRect(QRect(left, 53, 100, 300), Qt::black);
  }
  p.end();
  return kit::finish(img);
}

// Same layering as background on a 255 x 355 panel, finished with a gold frame drawn last over the
// edges.
QImage gamblePanel() {
  constexpr int W = 255, H = 355;
  QImage img = kit::canvas(W, H);
  QPainter p(&img);
  kit::prepare(p);
  // Reef along the bottom, under the "past history" caption.
  seaScene(p, W, H, {QColor(214, 246, 244), QColor(120, 200, 210), QPointF(60, -80), 6, 33, 60, 336});
  coralAt(p, {30, 352}, 0.5, QColor(255, 180, 160), QColor(220, 70, 100));
  brainCoral(p, {86, 348}, 20, 11, QColor(230, 190, 100));
  coralAt(p, {140, 352}, 0.42, QColor(210, 170, 255), QColor(120, 60, 200), true);
  c::kelp(p, {178, 354}, 40, 5, QColor(60, 160, 80));
  coralAt(p, {222, 352}, 0.5, QColor(255, 210, 120), QColor(230, 110, 30), true);

  // The two dolphins face each other beside the card.
  dolphinAt(p, {40, 150}, 0.52, -14, false);
  dolphinAt(p, {214, 150}, 0.52, 14, true);
  risingBubbles(p, QRectF(10, 128, 50, 12), 3, 13, 2.5);
  risingBubbles(p, QRectF(196, 128, 50, 12), 3, 17, 2.5);

  // A gold frame.
  QPainterPath frame;
  // Two nested rects in one path. Under the path's default odd-even fill, only the 5-pixel ring
  // between them is painted.
  frame.addRect(QRectF(0, 0, W, H));
  frame.addRect(QRectF(5, 5, W - 10, H - 10));
  QLinearGradient gold(0, 0, W, H);
  gold.setColorAt(0, QColor(255, 240, 120));
  gold.setColorAt(0.5, QColor(240, 190, 30));
  gold.setColorAt(1, QColor(200, 140, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(gold);
  p.drawPath(frame);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(150, 100, 0), 1));
  // Half-pixel coordinates put these 1-pixel outlines on pixel centres, one along each edge of the
  // ring.
  p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
  p.drawRect(QRectF(5.5, 5.5, W - 11, H - 11));
  p.setPen(QPen(QColor(255, 250, 200), 1));
  // The pale highlight runs along the top and left edges only.
  p.drawLine(QPointF(1.5, 1.5), QPointF(W - 2, 1.5));
  p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, H - 2));
  p.end();
  return kit::finish(img);
}

}  // namespace art
