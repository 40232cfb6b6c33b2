/*
 * Paints the sea creatures, the wild decorations and the card suit shapes, each into the painter
 * it is handed, using its current coordinates. The shapes are laid out for roughly a 100 by 100
 * space, though the dolphin reaches x 120. Every painter except the four suit shapes wraps its
 * work in save and restore, so pen, brush, clip, opacity and transform changes stay local. Within
 * a painter the call order is the stacking order: fins, legs and tails come first so the body
 * covers their roots. Stripes, ridges and polyps are clipped to the shape they decorate, through
 * detail, shade or an explicit clip. The suit shapes fill with the caller's brush and pass an
 * outline width of 0.
 */
#include "resources/art/creatures.hpp"

#include "resources/art/kit.hpp"

#include <QtMath>
#include <cmath>

namespace art::creatures {

using kit::fillOutlined;
using kit::ink;
using kit::radial;
using kit::smoothClosed;
using kit::tube;
using kit::vertical;

namespace {

// Wraps addEllipse so a circle or oval can be built inline and combined with united or subtracted.
QPainterPath ellipse(QPointF c, qreal rx, qreal ry) {
  QPainterPath path;
  path.addEllipse(c, rx, ry);
  return path;
}

// Thin ink strokes clipped to a shape: scales, ridges, stripes.
void detail(QPainter& p, const QPainterPath& clip, const QPainterPath& lines, const QColor& c,
            qreal width) {
  // IntersectClip narrows any clip already in force instead of replacing it, so strokes stay
  // inside both; restore drops the added clip.
  p.save();
  p.setClipPath(clip, Qt::IntersectClip);
  p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(lines);
  p.restore();
}

// Lays a flat-coloured ellipse over r, cut to the clip shape, for soft tints such as a pale belly;
// no outline is drawn.
void shade(QPainter& p, const QPainterPath& clip, const QRectF& r, const QColor& c) {
  p.save();
  p.setClipPath(clip, Qt::IntersectClip);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(r);
  p.restore();
}

// Strokes one quadratic curve from a to b pulled toward ctl, in kit::ink with round caps. A ctl
// below the end points bends the curve into a smile.
void smile(QPainter& p, QPointF a, QPointF ctl, QPointF b, qreal w = 1.6) {
  QPainterPath m;
  m.moveTo(a);
  m.quadTo(ctl, b);
  p.save();
  p.setPen(QPen(ink(), w, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(m);
  p.restore();
}

}  // namespace

// Draws one character as a bold glyph placed in the 88 by 80 box at (6, 8), built from layers
// painted over the same path.
void letter(QPainter& p, const QString& ch, const QColor& light, const QColor& dark) {
  const QFont f = kit::comic(92, true);
  const QPainterPath glyph = kit::textPath(ch, f, QRectF(6, 8, 88, 80));
  // This outer save lets the final restore undo the shine clip and all pen and brush changes.
  p.save();
  // Soft shadow, a white rim and a dark outline make the letter pop on water.
  p.save();
  p.translate(3, 4);
  p.setPen(QPen(QColor(20, 40, 70, 90), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(20, 40, 70, 90));
  p.drawPath(glyph);
  p.restore();
  // The ink pen is 10 wide and the white pen 5.5, both centred on the glyph edge, and the gradient
  // fill then hides their inner halves. That leaves 2.75 units of white just outside the edge,
  // ringed by 2.25 units of ink.
  p.setPen(QPen(ink(), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(glyph);
  p.setPen(QPen(Qt::white, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(glyph);
  const QRectF b = glyph.boundingRect();
  // The gradient spans the glyph's own bounding box, so the light-to-dark blend fits whatever
  // character is drawn.
  QLinearGradient g(0, b.top(), 0, b.bottom());
  g.setColorAt(0, light);
  g.setColorAt(0.55, dark);
  g.setColorAt(1, dark.darker(140));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(glyph);
  // Glassy shine on the upper half.
  p.setClipPath(glyph);
  QLinearGradient shine(0, b.top(), 0, b.center().y());
  shine.setColorAt(0, QColor(255, 255, 255, 170));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  // The shine rectangle covers the top 45 percent of the glyph box, while its gradient has already
  // faded out at the halfway line.
  p.drawRect(QRectF(b.left(), b.top(), b.width(), b.height() * 0.45));
  // Clipping is switched off so the bubbles can sit outside the glyph.
  p.setClipping(false);
  // Little bubbles rising beside the letter.
  kit::bubble(p, QPointF(86, 26), 4.5);
  kit::bubble(p, QPointF(90, 14), 3);
  kit::bubble(p, QPointF(12, 82), 3.5);
  p.restore();
}

// A seahorse in warm yellows: a fin behind one merged outline of body, head, snout and crest.
void seahorse(QPainter& p) {
  const QColor light(255, 226, 96), dark(232, 140, 24);
  p.save();
  // Dorsal fin, behind the body.
  QPainterPath fin = smoothClosed({{38, 46}, {24, 44}, {20, 54}, {26, 62}, {40, 60}});
  fillOutlined(p, fin, QColor(255, 240, 170, 220), 1.6);
  // Four rays fan from near the body edge out across the fin; detail clips them to the fin.
  detail(p, fin,
         [] {
           QPainterPath l;
           for (int i = 0; i < 4; ++i) {
             l.moveTo(38, 48 + i * 3.5);
             l.lineTo(22, 46 + i * 5);
           }
           return l;
         }(),
         QColor(200, 140, 40, 160), 1);
  // Body along its spine, then the head and snout.
  QPainterPath body = tube({{50, 26}, {44, 36}, {45, 49}, {53, 60}, {52, 71}, {44, 79},
                            {37, 85}, {38, 93}, {46, 95}, {50, 89}, {45, 87}},
                           {9, 10, 12.5, 12, 9, 6.5, 5, 4, 3.2, 2.6, 2.2});
  QPainterPath head = ellipse({52, 22}, 12, 10.5);
  QPainterPath snout = tube({{58, 25}, {70, 27}, {81, 29}}, {5, 3.6, 4.4});
  QPainterPath crest;
  crest.moveTo(42, 16);
  crest.lineTo(44, 6);
  crest.lineTo(48, 12);
  crest.lineTo(51, 4);
  crest.lineTo(54, 12);
  crest.lineTo(58, 10);
  crest.lineTo(58, 18);
  crest.closeSubpath();
  // Merging the parts and simplifying gives one silhouette, so whatever edge fillOutlined draws
  // follows the outside and not the seams where the parts overlap.
  QPainterPath whole = body.united(head).united(snout).united(crest).simplified();
  QLinearGradient g(30, 10, 70, 90);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  fillOutlined(p, whole, g, 2.2);
  // Pale belly and ring ridges.
  shade(p, whole, QRectF(50, 40, 22, 30), QColor(255, 246, 200, 170));
  QPainterPath ridges;
  const QPointF spine[] = {{44, 38}, {45, 45}, {48, 52}, {52, 59}, {53, 66}, {50, 73}, {44, 79}};
  // Each spine point gets a curve from 14 left to 16 right of it, sagging through a control point
  // 4 below; detail keeps only the part inside the body.
  for (const QPointF& s : spine) {
    ridges.moveTo(s + QPointF(-14, -2));
    ridges.quadTo(s + QPointF(0, 4), s + QPointF(16, -3));
  }
  detail(p, whole, ridges, QColor(180, 100, 10, 150), 1.3);
  kit::gloss(p, QRectF(38, 12, 14, 10), 0.6);
  kit::eye(p, {55, 20}, 4.8, {0.3, 0.0});
  p.restore();
}

// The crab is symmetric: one loop paints the left limbs and then the right ones through mx.
void crab(QPainter& p) {
  const QColor light(255, 118, 84), dark(196, 30, 32);
  p.save();
  QLinearGradient g(0, 30, 0, 90);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  // Legs first so the shell covers their roots.
  for (qreal side : {-1.0, 1.0}) {
    // mx mirrors x about 50 when side is -1, so mx(32) is 68; when side is 1 it returns x
    // unchanged.
    auto mx = [side](qreal x) { return 50 + side * (x - 50); };
    const std::vector<std::vector<QPointF>> legs = {
        {{mx(32), 60}, {mx(16), 56}, {mx(8), 66}},
        {{mx(32), 67}, {mx(16), 68}, {mx(9), 80}},
        {{mx(34), 73}, {mx(22), 80}, {mx(18), 92}}};
    // The legs taper from 3.6 to 1.8 and are painted before the shell, so its edge covers their
    // roots.
    for (const auto& l : legs) fillOutlined(p, tube(l, {3.6, 3.0, 1.8}), g, 1.8);
    // Arm and pincer.
    fillOutlined(p, tube({{mx(34), 54}, {mx(24), 46}, {mx(21), 36}}, {4.2, 3.8, 3.6}), g, 1.8);
    QPainterPath claw = ellipse({mx(20), 25}, 11.5, 10);
    QPainterPath notch;
    notch.moveTo(mx(20), 27);
    notch.lineTo(mx(12), 9);
    notch.lineTo(mx(26), 11);
    notch.closeSubpath();
    // Cutting a wedge out of the oval opens the pincer's jaw.
    claw = claw.subtracted(notch);
    fillOutlined(p, claw, g, 2.0);
    kit::gloss(p, QRectF(mx(20) - 8, 22, 8, 7), 0.55);
  }
  // Eye stalks.
  for (qreal side : {-1.0, 1.0}) {
    fillOutlined(p, tube({{50 + side * 6, 50}, {50 + side * 9, 38}}, {2.6, 2.2}), g, 1.6);
  }
  // The shell is painted after the eye stalks, whose bases at y 50 lie inside it.
  QPainterPath shell = smoothClosed({{24, 62}, {30, 50}, {50, 45}, {70, 50}, {76, 62},
                                     {68, 76}, {50, 80}, {32, 76}});
  fillOutlined(p, shell, g, 2.2);
  shade(p, shell, QRectF(28, 46, 34, 16), QColor(255, 190, 160, 120));
  kit::gloss(p, QRectF(32, 49, 16, 8), 0.6);
  // Freckles.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 200, 170, 200));
  for (QPointF d : {QPointF(64, 56), QPointF(68, 62), QPointF(60, 60), QPointF(36, 66)})
    p.drawEllipse(d, 1.8, 1.8);
  kit::eye(p, {41, 35}, 5.2, {0.1, -0.1});
  kit::eye(p, {59, 35}, 5.2, {-0.1, -0.1});
  smile(p, {42, 66}, {50, 73}, {58, 66}, 1.8);
  p.restore();
}

// A clownfish facing left: tail, dorsal and belly fins first, then the body over them.
void clownfish(QPainter& p) {
  const QColor light(255, 170, 60), dark(236, 96, 10);
  p.save();
  QLinearGradient g(0, 28, 0, 74);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  QPainterPath tail = smoothClosed({{80, 50}, {94, 33}, {99, 40}, {95, 50}, {99, 60}, {94, 67}});
  fillOutlined(p, tail, g, 1.8);
  QPainterPath dorsal = smoothClosed({{34, 34}, {44, 22}, {56, 20}, {68, 28}, {74, 40}});
  fillOutlined(p, dorsal, g, 1.8);
  QPainterPath belly = smoothClosed({{46, 66}, {56, 78}, {68, 76}, {70, 62}});
  fillOutlined(p, belly, g, 1.8);
  QPainterPath body = smoothClosed({{10, 52}, {20, 38}, {40, 30}, {62, 31}, {78, 40}, {84, 50},
                                    {78, 60}, {60, 69}, {38, 69}, {20, 63}});
  fillOutlined(p, body, g, 2.2);
  // White bands edged in black, the fish's signature.
  QPainterPath bands;
  bands.addPath(smoothClosed({{24, 36}, {32, 34}, {34, 52}, {31, 70}, {23, 66}, {27, 52}}));
  bands.addPath(smoothClosed({{48, 30}, {58, 31}, {56, 50}, {59, 70}, {48, 70}, {51, 50}}));
  bands.addPath(smoothClosed({{75, 38}, {81, 44}, {80, 56}, {75, 62}, {77, 50}}));
  p.save();
  // The bands are clipped to the body, and their dark pen runs up to the body edge, so the body
  // edge is stroked again in ink afterwards over the band ends.
  p.setClipPath(body);
  p.setBrush(Qt::white);
  p.setPen(QPen(QColor(20, 20, 30), 2.2));
  p.drawPath(bands);
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(body);
  QPainterPath fin = smoothClosed({{36, 54}, {44, 60}, {40, 66}, {33, 62}});
  fillOutlined(p, fin, QColor(255, 200, 120), 1.4);
  kit::gloss(p, QRectF(36, 34, 24, 10), 0.5);
  kit::eye(p, {20, 47}, 5.2, {-0.3, 0.0});
  smile(p, {11, 56}, {15, 59}, {19, 57}, 1.5);
  p.restore();
}

void starfish(QPainter& p) {
  p.save();
  const QPointF c(50, 54);
  std::vector<QPointF> pts;
  for (int i = 0; i < 5; ++i) {
    // Arm i points at -90 + 72i + 6 degrees, so arm 0 points at -84, tilted a little off straight
    // up. Each arm adds four points: shoulders 7 degrees either side at radius 38, the tip at 45
    // and the valley 36 degrees on at 17, which makes 20 points for the smooth outline.
    const qreal a = qDegreesToRadians(-90.0 + 72.0 * i + 6);
    const qreal b = a + qDegreesToRadians(36.0);
    const qreal s1 = qDegreesToRadians(7.0);
    pts.push_back(c + QPointF(std::cos(a - s1), std::sin(a - s1)) * 38);
    pts.push_back(c + QPointF(std::cos(a), std::sin(a)) * 45);
    pts.push_back(c + QPointF(std::cos(a + s1), std::sin(a + s1)) * 38);
    pts.push_back(c + QPointF(std::cos(b), std::sin(b)) * 17);
  }
  const QPainterPath star = smoothClosed(pts);
  QRadialGradient g(c, 46, c + QPointF(-6, -8));
  g.setColorAt(0, QColor(236, 168, 255));
  g.setColorAt(0.55, QColor(170, 70, 220));
  g.setColorAt(1, QColor(104, 30, 160));
  fillOutlined(p, star, g, 2.3);
  // Bumps along each arm.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 226, 255, 220));
  for (int i = 0; i < 5; ++i) {
    const qreal a = qDegreesToRadians(-90.0 + 72.0 * i + 6);
    for (qreal r : {20.0, 28.0, 35.0}) {
      // The bumps shrink along each arm: radius 2.2 - r / 40 gives 1.7 at 20, 1.5 at 28 and about
      // 1.33 at 35.
      p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r, 2.2 - r / 40, 2.2 - r / 40);
    }
  }
  kit::gloss(p, QRectF(34, 30, 18, 14), 0.5);
  kit::eye(p, {44, 50}, 4.6, {0.0, 0.1});
  kit::eye(p, {57, 50}, 4.6, {0.0, 0.1});
  smile(p, {45, 60}, {50.5, 65}, {56, 60}, 1.7);
  p.restore();
}

// A jellyfish: tentacles and two thick arms first, then the bell over their tops at y 52.
void jellyfish(QPainter& p) {
  p.save();
  // Tentacles trail behind the bell.
  for (int i = 0; i < 6; ++i) {
    // Six tentacles from x 27 to 73, 9.2 apart. w flips sign each time, so neighbours wave in
    // opposite directions.
    const qreal x = 27 + i * 9.2;
    const qreal w = (i % 2 ? 1 : -1) * 4;
    QPainterPath t = tube({{x, 52}, {x + w, 66}, {x - w, 80}, {x + w * 0.6, 94}},
                          {1.8, 1.5, 1.2, 0.8});
    fillOutlined(p, t, QColor(246, 150, 220), 1.0, QColor(150, 60, 140));
  }
  for (qreal side : {-1.0, 1.0}) {
    QPainterPath arm = tube({{50 + side * 6, 52}, {50 + side * 10, 64}, {50 + side * 4, 76},
                             {50 + side * 9, 88}},
                            {4.2, 3.6, 3.0, 1.6});
    fillOutlined(p, arm, QColor(255, 190, 236, 235), 1.3, QColor(160, 60, 150));
  }
  QPainterPath bell;
  bell.moveTo(16, 52);
  // The top is one cubic from (16, 52) over to (84, 52); the scallops then run back from right to
  // left to close the rim.
  bell.cubicTo(14, 14, 86, 14, 84, 52);
  const int scallops = 5;
  for (int i = 0; i < scallops; ++i) {
    // Five scallops of 68 / 5 = 13.6 each. The first runs from 84 to 70.4, and each dips through a
    // control point at y 60.
    const qreal x0 = 84 - i * (68.0 / scallops);
    const qreal x1 = x0 - 68.0 / scallops;
    bell.quadTo((x0 + x1) / 2, 60, x1, 52);
  }
  bell.closeSubpath();
  QRadialGradient g(QPointF(50, 34), 40, QPointF(42, 26));
  g.setColorAt(0, QColor(255, 214, 250));
  g.setColorAt(0.6, QColor(236, 110, 208));
  g.setColorAt(1, QColor(170, 50, 180));
  fillOutlined(p, bell, g, 2.2);
  shade(p, bell, QRectF(30, 34, 40, 22), QColor(255, 230, 250, 90));
  kit::gloss(p, QRectF(26, 20, 22, 14), 0.7);
  kit::eye(p, {41, 40}, 4.4, {0.0, 0.1});
  kit::eye(p, {59, 40}, 4.4, {0.0, 0.1});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 120, 170, 140));
  p.drawEllipse(QPointF(33, 47), 4, 2.4);
  p.drawEllipse(QPointF(67, 47), 4, 2.4);
  smile(p, {46, 47}, {50, 51}, {54, 47}, 1.5);
  p.restore();
}

// A stingray: a tapering tail behind a diamond-shaped body.
void stingray(QPainter& p) {
  p.save();
  QPainterPath tail = tube({{50, 64}, {53, 78}, {61, 90}, {74, 96}}, {3.4, 2.4, 1.6, 0.7});
  fillOutlined(p, tail, QColor(70, 110, 160), 1.5);
  QPainterPath body = smoothClosed({{50, 14}, {64, 20}, {82, 32}, {96, 44}, {82, 54}, {62, 64},
                                    {50, 68}, {38, 64}, {18, 54}, {4, 44}, {18, 32}, {36, 20}});
  QRadialGradient g(QPointF(50, 38), 50, QPointF(46, 30));
  g.setColorAt(0, QColor(150, 210, 236));
  g.setColorAt(0.6, QColor(72, 140, 200));
  g.setColorAt(1, QColor(40, 82, 150));
  fillOutlined(p, body, g, 2.2);
  // A ridge down the back and bright spots.
  QPainterPath ridge;
  ridge.moveTo(50, 26);
  ridge.quadTo(52, 46, 50, 64);
  detail(p, body, ridge, QColor(30, 70, 130, 120), 2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 250, 255, 230));
  kit::Dice dice(7);
  // Sixteen candidate spots come from kit::Dice. A spot is drawn only if it lies inside the body
  // and more than 4 units from the central ridge at x 50.
  for (int i = 0; i < 16; ++i) {
    const QPointF d(dice.range(14, 86), dice.range(32, 58));
    if (body.contains(d) && std::abs(d.x() - 50) > 4) p.drawEllipse(d, 2.0, 2.0);
  }
  kit::gloss(p, QRectF(30, 22, 26, 14), 0.5);
  kit::eye(p, {42, 30}, 4.2, {0.0, -0.2});
  kit::eye(p, {58, 30}, 4.2, {0.0, -0.2});
  smile(p, {45, 41}, {50, 45}, {55, 41}, 1.5);
  p.restore();
}

// Branching coral of seven tapered tubes merged into one shape, with an optional rock.
void coral(QPainter& p, const QColor& light, const QColor& dark, bool withRock) {
  p.save();
  struct Branch {
    std::vector<QPointF> pts;
    std::vector<qreal> r;
  };
  const Branch branches[] = {
      {{{50, 94}, {49, 74}, {46, 56}, {40, 38}, {36, 18}}, {8, 6.5, 5.5, 4.2, 3.4}},
      {{{48, 68}, {62, 56}, {70, 40}, {74, 22}}, {5, 4.4, 3.6, 3.2}},
      {{{46, 58}, {30, 48}, {22, 34}, {20, 20}}, {4.6, 4, 3.4, 3.0}},
      {{{63, 54}, {78, 48}, {86, 34}}, {3.8, 3.2, 2.8}},
      {{{42, 42}, {52, 32}, {56, 16}}, {3.6, 3.0, 2.8}},
      {{{30, 48}, {16, 50}, {10, 40}}, {3.2, 2.8, 2.5}},
      {{{70, 42}, {84, 18}}, {3.0, 2.6}},
  };
  QPainterPath all;
  // Uniting every branch gives one path, so the fill, the outline and the later clip treat the
  // coral as a single shape.
  for (const Branch& b : branches) all = all.united(tube(b.pts, b.r));
  QLinearGradient g(0, 10, 0, 95);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  // The rock is painted first, so the trunk base, which reaches y 94, lies over it.
  if (withRock) {
    QPainterPath rock = smoothClosed({{24, 98}, {28, 88}, {40, 84}, {60, 84}, {72, 88}, {78, 98}});
    fillOutlined(p, rock, vertical(84, 98, QColor(150, 140, 170), QColor(90, 84, 120)), 2);
  }
  fillOutlined(p, all, g, 2.2);
  // Polyps dotted over the branches.
  p.save();
  p.setClipPath(all);
  p.setPen(Qt::NoPen);
  p.setBrush(light.lighter(130));
  kit::Dice dice(11);
  // Sixty candidate polyps. Those whose centre falls outside the union are skipped, and the clip
  // trims any that straddle the edge.
  for (int i = 0; i < 60; ++i) {
    const QPointF d(dice.range(5, 95), dice.range(10, 90));
    if (all.contains(d)) p.drawEllipse(d, 1.3, 1.3);
  }
  p.restore();
  kit::gloss(p, QRectF(34, 20, 10, 30), 0.35);
  p.restore();
}

// A clam whose opening follows open. At 0 the upper shell's rim meets the lower rim at y 66, and
// the gap grows as open * 36. At 0.5 the gap is 18, the upper rim sits at 48 and the upper shell
// is 31.5 tall.
void clam(QPainter& p, qreal open) {
  p.save();
  const qreal rim = 66;
  const qreal gap = open * 36;
  const qreal upper = rim - gap;
  const QColor shellLight(255, 236, 246), shellDark(206, 140, 200);

  // Fan ribs converge on a point below or above the shell.
  auto ribs = [](qreal yEdge, QPointF hub) {
    // Nine rib lines, from x 8 to 92 in steps of 10.5, all drawn from one hub to the shell edge.
    QPainterPath l;
    for (int i = 0; i <= 8; ++i) {
      l.moveTo(hub);
      l.lineTo(8 + i * 10.5, yEdge);
    }
    return l;
  };
  // Appends seven scallops across x 10 to 90, about 11.4 each, running left to right or right to
  // left so they continue from where the path stands. Each bump bends by depth through its control
  // point.
  auto scalloped = [](QPainterPath& path, qreal y, qreal depth, bool leftToRight) {
    const int n = 7;
    for (int i = 0; i < n; ++i) {
      const qreal x0 = leftToRight ? 10 + i * 80.0 / n : 90 - i * 80.0 / n;
      const qreal x1 = leftToRight ? x0 + 80.0 / n : x0 - 80.0 / n;
      path.quadTo((x0 + x1) / 2, y + depth, x1, y);
    }
  };

  // Lower shell: a ribbed bowl.
  QPainterPath lower;
  lower.moveTo(10, rim);
  scalloped(lower, rim, 4, true);
  lower.cubicTo(92, 84, 72, 96, 50, 96);
  lower.cubicTo(28, 96, 8, 84, 10, rim);
  lower.closeSubpath();

  // Inside: the soft pink mouth with its pearl.
  if (open > 0.02) {
    QPainterPath mouth = ellipse({50, (rim + upper) / 2}, 38, gap / 2 + 7);
    fillOutlined(p, mouth, radial({50, rim - gap / 2}, 40, QColor(255, 170, 200), QColor(170, 50, 110), {50, rim}), 2);
    // The pearl grows with open: its radius is 5 + 6 * open, which is 8 at 0.5, and it sits 0.6 of
    // its radius above the rim. The glow behind it has three times that radius, and its alpha
    // rises as 200 * open.
    const qreal pr = 5 + 6 * open;
    const QPointF pc(50, rim - pr * 0.6);
    QRadialGradient glow(pc, pr * 3);
    glow.setColorAt(0, QColor(255, 255, 255, int(200 * open)));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(pc, pr * 3, pr * 3);
    QRadialGradient pearl(pc, pr, pc + QPointF(-pr * 0.4, -pr * 0.4));
    pearl.setColorAt(0, Qt::white);
    pearl.setColorAt(0.7, QColor(236, 236, 250));
    pearl.setColorAt(1, QColor(180, 180, 210));
    fillOutlined(p, ellipse(pc, pr, pr), pearl, 1.4);
  }

  QLinearGradient lg(0, rim, 0, 96);
  lg.setColorAt(0, shellLight);
  lg.setColorAt(1, shellDark);
  fillOutlined(p, lower, lg, 2.2);
  // The lower ribs meet at a hub below the picture, at y 118, so they fan upward to the rim.
  detail(p, lower, ribs(rim, {50, 118}), QColor(170, 90, 160, 150), 1.4);

  // Upper shell: tilts back as it opens, so it grows shorter.
  const qreal h = 42 * (1 - 0.5 * open);
  QPainterPath top;
  // The upper shell starts at x 90, so its scallops run right to left and its two curves return to
  // 90.
  top.moveTo(90, upper);
  scalloped(top, upper, 4, false);
  top.cubicTo(8, upper - h * 0.8, 28, upper - h, 50, upper - h);
  top.cubicTo(72, upper - h, 92, upper - h * 0.8, 90, upper);
  top.closeSubpath();
  QLinearGradient tg(0, upper - h, 0, upper);
  tg.setColorAt(0, shellLight);
  tg.setColorAt(1, shellDark);
  fillOutlined(p, top, tg, 2.2);
  // These ribs meet 14 above the top of the upper shell and run to 2 below its rim.
  detail(p, top, ribs(upper + 2, {50, upper - h - 14}), QColor(170, 90, 160, 150), 1.4);
  kit::gloss(p, QRectF(24, upper - h + 4, 30, h * 0.45), 0.7);
  p.restore();
}

// A goldfish facing right: veil tail, dorsal fin and body, then scales, a belly tint and a small
// fin on top.
void goldfish(QPainter& p) {
  p.save();
  const QColor light(255, 226, 80), dark(246, 128, 10);
  QLinearGradient g(0, 34, 0, 66);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  // Flowing veil tail.
  QPainterPath tail = smoothClosed({{36, 50}, {22, 32}, {10, 30}, {14, 44}, {8, 52}, {14, 62},
                                    {10, 72}, {24, 68}});
  QLinearGradient tg(10, 0, 38, 0);
  tg.setColorAt(0, QColor(255, 150, 60, 200));
  tg.setColorAt(1, QColor(255, 120, 30, 240));
  fillOutlined(p, tail, tg, 1.8);
  detail(p, tail,
         [] {
           QPainterPath l;
           // Five tail rays from the tail root at (36, 50) out to the tail edge, spaced 9 apart.
           for (int i = 0; i < 5; ++i) {
             l.moveTo(36, 50);
             l.lineTo(10, 34 + i * 9);
           }
           return l;
         }(),
         QColor(200, 80, 20, 130), 1);
  QPainterPath dorsal = smoothClosed({{42, 38}, {50, 24}, {60, 26}, {64, 36}});
  fillOutlined(p, dorsal, QColor(255, 150, 50), 1.6);
  QPainterPath body = smoothClosed({{32, 50}, {40, 38}, {56, 34}, {70, 40}, {76, 50}, {70, 60},
                                    {56, 66}, {40, 62}});
  fillOutlined(p, body, g, 2.2);
  // Scales.
  QPainterPath scales;
  // A 3 by 3 grid of scale arcs 7 apart; odd columns drop 3 lower for a staggered pattern.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const QPointF c(44 + col * 7, 44 + row * 7 + (col % 2) * 3);
      scales.moveTo(c + QPointF(-3, 0));
      scales.quadTo(c + QPointF(0, 4), c + QPointF(3, 0));
    }
  detail(p, body, scales, QColor(200, 80, 10, 140), 1.1);
  shade(p, body, QRectF(46, 54, 28, 14), QColor(255, 230, 150, 140));
  QPainterPath fin = smoothClosed({{52, 56}, {58, 62}, {52, 68}, {47, 62}});
  fillOutlined(p, fin, QColor(255, 170, 80, 230), 1.3);
  kit::gloss(p, QRectF(46, 37, 18, 8), 0.55);
  kit::eye(p, {66, 45}, 5, {0.35, 0.0});
  smile(p, {71, 54}, {74, 56}, {76, 53}, 1.5);
  p.restore();
}

// The goldfish shrunk to 0.82 about one point. The three transforms send (52, 50) to the bubble
// centre (50, 48), and any other x maps to 50 + 0.82 * (x - 52).
void goldfishInBubble(QPainter& p) {
  p.save();
  p.translate(50, 48);
  p.scale(0.82, 0.82);
  p.translate(-52, -50);
  goldfish(p);
  p.restore();
}

// The front layer of the wild bubble: radius 40 * grow about (50, 48), with a gradient that is
// clear in the middle and dense at the rim. alpha multiplies the painter's existing opacity, so it
// combines with any fade already set.
void wildBubble(QPainter& p, qreal grow, qreal alpha) {
  p.save();
  p.setOpacity(p.opacity() * alpha);
  const QPointF c(50, 48);
  const qreal r = 40 * grow;
  QRadialGradient g(c, r, c + QPointF(-r * 0.3, -r * 0.3));
  g.setColorAt(0, QColor(220, 246, 255, 0));
  g.setColorAt(0.72, QColor(110, 190, 250, 30));
  g.setColorAt(0.93, QColor(40, 110, 220, 190));
  g.setColorAt(1, QColor(30, 80, 190, 230));
  p.setBrush(g);
  p.setPen(QPen(QColor(20, 60, 150), 2.2));
  p.drawEllipse(c, r, r);
  // Window-like highlight and a small sparkle.
  QPainterPath arc;
  // The highlight is an arc on a circle of radius 0.8 r, starting at 110 degrees and sweeping 55,
  // stroked 0.1 r wide so it scales with grow.
  arc.arcMoveTo(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6), 110);
  arc.arcTo(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6), 110, 55);
  p.setPen(QPen(QColor(255, 255, 255, 220), r * 0.1, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawEllipse(c + QPointF(r * 0.55, r * 0.5), r * 0.07, r * 0.07);
  p.restore();
}

// The back layer of the bubble has the same centre, radius and opacity handling as wildBubble but
// is a filled disc with no outline, so for equal grow the two layers line up.
void wildBubbleBack(QPainter& p, qreal grow, qreal alpha) {
  p.save();
  p.setOpacity(p.opacity() * alpha);
  const QPointF c(50, 48);
  const qreal r = 40 * grow;
  p.setPen(Qt::NoPen);
  p.setBrush(radial(c, r, QColor(236, 250, 255, 150), QColor(120, 190, 250, 170),
                    c + QPointF(-r * 0.3, -r * 0.3)));
  p.drawEllipse(c, r, r);
  p.restore();
}

// A curved ribbon across the bottom reading WILD; alpha multiplies the existing opacity as the
// bubble layers do.
void wildBanner(QPainter& p, qreal alpha) {
  p.save();
  p.setOpacity(p.opacity() * alpha);
  QPainterPath ribbon;
  ribbon.moveTo(18, 80);
  ribbon.quadTo(50, 74, 82, 80);
  ribbon.lineTo(84, 96);
  ribbon.quadTo(50, 90, 16, 96);
  ribbon.closeSubpath();
  fillOutlined(p, ribbon, vertical(76, 96, QColor(255, 236, 120), QColor(236, 164, 20)), 2);
  kit::outlinedText(p, QRectF(18, 78, 64, 17), QStringLiteral("WILD"), kit::comic(17),
                    QColor(200, 24, 24), Qt::white, 3);
  p.restore();
}

// An orca facing right, with its dorsal fin merged into the body.
void orca(QPainter& p) {
  p.save();
  // Flukes and the far flipper sit behind the body.
  QPainterPath flukes = smoothClosed({{16, 50}, {6, 38}, {2, 40}, {8, 50}, {2, 62}, {6, 64}});
  fillOutlined(p, flukes, QColor(24, 26, 36), 2);
  QPainterPath body = smoothClosed({{12, 51}, {26, 42}, {44, 36}, {62, 35}, {80, 39}, {92, 46},
                                    {96, 53}, {90, 59}, {74, 64}, {52, 66}, {32, 62}, {20, 56}});
  QPainterPath dorsal;
  dorsal.moveTo(40, 39);
  dorsal.cubicTo(42, 28, 40, 18, 34, 10);
  dorsal.cubicTo(46, 16, 54, 28, 56, 37);
  dorsal.closeSubpath();
  const QPainterPath whole = body.united(dorsal).simplified();
  QLinearGradient g(0, 10, 0, 66);
  g.setColorAt(0, QColor(60, 66, 84));
  g.setColorAt(1, QColor(14, 16, 24));
  fillOutlined(p, whole, g, 2);
  // White chin, belly and eye patch; grey saddle.
  QPainterPath belly = smoothClosed({{96, 54}, {86, 58}, {66, 60}, {48, 66}, {66, 68}, {90, 62}});
  p.save();
  // The white patches and the grey saddle are clipped to the body alone, not to the merged
  // outline, so none of them spills onto the dorsal fin.
  p.setClipPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(246, 250, 255));
  p.drawPath(belly);
  p.drawPath(smoothClosed({{66, 43}, {72, 39.5}, {80, 39.5}, {83.5, 42.5}, {76, 45.5}}));
  p.setBrush(QColor(150, 160, 180, 150));
  p.drawEllipse(QRectF(42, 34, 22, 8));
  p.restore();
  QPainterPath flipper = smoothClosed({{62, 60}, {68, 62}, {62, 76}, {54, 78}, {56, 68}});
  fillOutlined(p, flipper, QColor(30, 32, 44), 1.8);
  kit::gloss(p, QRectF(50, 37, 34, 8), 0.35);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The eye is drawn directly as a white dot with a slightly offset dark pupil, not with kit::eye.
  p.drawEllipse(QPointF(82, 47.5), 1.9, 1.9);
  p.setBrush(QColor(10, 10, 16));
  p.drawEllipse(QPointF(82.4, 47.6), 1.2, 1.2);
  smile(p, {86, 55}, {91, 57}, {95, 53}, 1.4);
  p.restore();
}

// Water from the blowhole at (66, 36) for a looping animation in which phase advances through a
// cycle of length 1.
void spout(QPainter& p, qreal phase) {
  p.save();
  const QPointF hole(66, 36);
  const qreal rise = std::sin(M_PI * phase);  // 0 at the loop's ends
  // The power of 0.8 lifts the jet above plain rise for most of the cycle. At phase 0.5 rise is 1,
  // so the height is 34 and the spread 12.
  const qreal height = 34 * std::pow(rise, 0.8);
  const QColor rim(40, 120, 200);
  // Near the ends of the cycle the jet is under half a unit tall and is skipped, but the droplets
  // are still drawn.
  if (height > 0.5) {
    // A column that fans out into a crown of spray at its top.
    const qreal spread = 4 + 8 * rise;
    QPainterPath jet;
    jet.moveTo(hole + QPointF(-3, 1));
    jet.cubicTo(hole + QPointF(-3.5, -height * 0.5), hole + QPointF(-spread * 0.6, -height * 0.85),
                hole + QPointF(-spread, -height));
    jet.quadTo(hole + QPointF(0, -height - 7 * rise), hole + QPointF(spread, -height));
    jet.cubicTo(hole + QPointF(spread * 0.6, -height * 0.85), hole + QPointF(3.5, -height * 0.5),
                hole + QPointF(3, 1));
    jet.closeSubpath();
    QLinearGradient g(0, hole.y() - height, 0, hole.y());
    g.setColorAt(0, QColor(255, 255, 255, 245));
    g.setColorAt(1, QColor(140, 210, 250, 225));
    fillOutlined(p, jet, g, 1.4, rim);
    // Five spray beads across the crown, spaced 0.55 of the spread apart. The outer beads sit
    // lower, and all of them shrink with rise.
    for (int i = -2; i <= 2; ++i) {
      const QPointF at = hole + QPointF(i * spread * 0.55, -height - 2 + std::abs(i) * 2.5);
      p.setPen(QPen(rim, 0.9));
      p.setBrush(QColor(240, 250, 255));
      p.drawEllipse(at, 2.6 * rise + 0.6, 2.6 * rise + 0.6);
    }
  }
  // Droplets that fly out and fall back, evenly spread over the cycle.
  for (int i = 0; i < 10; ++i) {
    // Each droplet runs a tenth of a cycle ahead of the previous one, wrapped by fmod, so at any
    // phase they are spread along the arc.
    const qreal t = std::fmod(phase + i / 10.0, 1.0);
    // i % 2 alternates the side and i % 5 picks the distance, so side is -7 for droplet 0 and 10
    // for droplet 1; the drift reaches 1.6 times side at t = 1.
    const qreal side = (i % 2 ? 1 : -1) * (7 + (i % 5) * 3);
    const qreal x = hole.x() + side * t * 1.6;
    // The rise 36 * 4t(1 - t) peaks at 36 when t is 0.5, while 8t sinks each droplet to 8 below
    // the hole by the end, so at mid-flight a droplet is 32 above the hole. Opacity a is 1 at
    // mid-flight and 0.4 at both ends.
    const qreal y = hole.y() - 36 * 4 * t * (1 - t) + 8 * t;
    const qreal a = 1 - std::abs(2 * t - 1) * 0.6;
    p.setPen(QPen(QColor(40, 120, 200, int(210 * a)), 0.9));
    p.setBrush(QColor(225, 246, 255, int(245 * a)));
    p.drawEllipse(QPointF(x, y), 2.3, 2.8);
  }
  p.restore();
}

// A dolphin facing right, about 120 wide, so it runs past a 100-unit box.
void dolphin(QPainter& p) {
  p.save();
  QPainterPath flukes = smoothClosed({{14, 36}, {2, 24}, {0, 28}, {6, 37}, {0, 46}, {2, 50}});
  const QColor back(92, 130, 176), belly(226, 238, 246);
  fillOutlined(p, flukes, back, 1.8);
  // A rounded melon over a short beak tells a dolphin from a shark.
  QPainterPath body = smoothClosed({{8, 37}, {24, 28}, {48, 18}, {72, 13}, {88, 13}, {99, 16},
                                    {105, 21}, {107.5, 26}, {112, 27.5}, {119, 29.5},
                                    {120, 32}, {114, 34}, {104, 36}, {86, 42}, {60, 44},
                                    {34, 42}, {16, 40}});
  QPainterPath dorsal;
  dorsal.moveTo(54, 19);
  dorsal.cubicTo(56, 10, 52, 4, 46, 1);
  dorsal.cubicTo(58, 2, 66, 10, 70, 16);
  dorsal.closeSubpath();
  const QPainterPath whole = body.united(dorsal).simplified();
  QLinearGradient g(0, 0, 0, 44);
  g.setColorAt(0, back.lighter(115));
  g.setColorAt(1, back.darker(130));
  fillOutlined(p, whole, g, 1.8);
  // The pale underside is clipped to the body, so it stays inside the silhouette.
  QPainterPath under = smoothClosed({{120, 33}, {108, 31}, {96, 31}, {80, 35}, {56, 38},
                                     {40, 42}, {70, 46}, {104, 40}});
  p.save();
  p.setClipPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(belly);
  p.drawPath(under);
  p.restore();
  QPainterPath flipper = smoothClosed({{72, 40}, {78, 42}, {70, 54}, {64, 54}});
  fillOutlined(p, flipper, back.darker(115), 1.5);
  kit::gloss(p, QRectF(60, 14, 36, 8), 0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(16, 22, 36));
  p.drawEllipse(QPointF(98, 24), 2.2, 2.2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(97.4, 23.3), 0.8, 0.8);
  smile(p, {105, 31}, {111, 33}, {118, 31.5}, 1.3);
  p.restore();
}

// A reef fish facing left, in colours from the caller; the stripe colour also fills the fin shape
// behind the body.
void reefFish(QPainter& p, const QColor& bodyColour, const QColor& stripe) {
  p.save();
  QLinearGradient g(0, 8, 0, 52);
  g.setColorAt(0, bodyColour.lighter(125));
  g.setColorAt(1, bodyColour.darker(115));
  QPainterPath tail = smoothClosed({{76, 30}, {94, 14}, {98, 22}, {92, 30}, {98, 38}, {94, 46}});
  fillOutlined(p, tail, g, 1.8);
  QPainterPath fins = smoothClosed({{30, 14}, {46, 2}, {70, 10}, {76, 30}, {70, 50}, {46, 58},
                                    {30, 46}});
  fillOutlined(p, fins, stripe, 1.6);
  QPainterPath body = smoothClosed({{6, 30}, {18, 16}, {44, 10}, {70, 18}, {80, 30}, {70, 42},
                                    {44, 50}, {18, 44}});
  fillOutlined(p, body, g, 2);
  QPainterPath bands;
  bands.addPath(smoothClosed({{30, 10}, {38, 10}, {36, 30}, {38, 50}, {30, 50}, {28, 30}}));
  bands.addPath(smoothClosed({{54, 12}, {62, 14}, {60, 30}, {62, 46}, {54, 48}, {52, 30}}));
  p.save();
  // The bands are clipped to the body, and the body outline is then stroked again over their ends.
  p.setClipPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(stripe);
  p.drawPath(bands);
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink(), 2));
  p.drawPath(body);
  kit::gloss(p, QRectF(24, 14, 30, 8), 0.5);
  kit::eye(p, {18, 26}, 4.5, {-0.3, 0});
  smile(p, {8, 34}, {11, 36}, {15, 34}, 1.3);
  p.restore();
}

// A kelp stalk rising height units from base; sway sets how far it bends sideways.
void kelp(QPainter& p, QPointF base, qreal height, qreal sway, const QColor& colour) {
  p.save();
  std::vector<QPointF> pts;
  std::vector<qreal> radii;
  const int n = 6;
  for (int i = 0; i <= n; ++i) {
    const qreal t = qreal(i) / n;
    // Seven points at t = 0, 1/6 and so on up to 1. The sideways offset sway * sin(5t) * t * 1.4
    // is 0 at the base and grows toward the top, while the radius narrows from 3.2 to 1.4.
    pts.push_back(base + QPointF(sway * std::sin(t * 5.0) * t * 1.4, -height * t));
    radii.push_back(3.2 - 1.8 * t);
  }
  const QPainterPath stem = tube(pts, radii);
  QLinearGradient g(base.x() - 6, 0, base.x() + 6, 0);
  g.setColorAt(0, colour.lighter(130));
  g.setColorAt(1, colour.darker(130));
  // Leaves along the stem, alternating sides.
  for (int i = 1; i < n; ++i) {
    const QPointF at = pts[std::size_t(i)];
    const qreal side = (i % 2 ? 1 : -1);
    QPainterPath leaf = smoothClosed({at, at + QPointF(side * 8, -6), at + QPointF(side * 14, -4),
                                      at + QPointF(side * 7, 1)});
    fillOutlined(p, leaf, colour.lighter(115), 1.2, colour.darker(200));
  }
  fillOutlined(p, stem, g, 1.2, colour.darker(200));
  p.restore();
}

// The heart runs from its bottom point at (50, 90) up and round each lobe to the cleft at (50,
// 28), and fills with the caller's brush with an outline width of 0.
void heart(QPainter& p, const QBrush& brush) {
  QPainterPath h;
  h.moveTo(50, 90);
  h.cubicTo(20, 66, 6, 48, 8, 30);
  h.cubicTo(10, 12, 38, 6, 50, 28);
  h.cubicTo(62, 6, 90, 12, 92, 30);
  h.cubicTo(94, 48, 80, 66, 50, 90);
  h.closeSubpath();
  fillOutlined(p, h, brush, 0);
}

// Four inward-curving sides join the points at the top, right, bottom and left of the 100-unit
// space.
void diamond(QPainter& p, const QBrush& brush) {
  QPainterPath d;
  d.moveTo(50, 4);
  d.quadTo(66, 32, 86, 50);
  d.quadTo(66, 68, 50, 96);
  d.quadTo(34, 68, 14, 50);
  d.quadTo(34, 32, 50, 4);
  d.closeSubpath();
  fillOutlined(p, d, brush, 0);
}

// Three circles of radius 19 plus a flared stem; the square at the centre fills the gap the
// circles leave between them.
void club(QPainter& p, const QBrush& brush) {
  QPainterPath c = ellipse({50, 28}, 19, 19);
  c = c.united(ellipse({28, 58}, 19, 19));
  c = c.united(ellipse({72, 58}, 19, 19));
  QPainterPath stem;
  stem.moveTo(46, 50);
  stem.quadTo(46, 80, 32, 94);
  stem.lineTo(68, 94);
  stem.quadTo(54, 80, 54, 50);
  stem.closeSubpath();
  QPainterPath middle;
  middle.addRect(QRectF(38, 38, 24, 24));
  c = c.united(stem).united(middle);
  fillOutlined(p, c, brush, 0);
}

// One closed outline: two lobes meet at the stem top near y 66, and the foot flares from x 32 to
// 68 at y 96.
void spade(QPainter& p, const QBrush& brush) {
  QPainterPath s;
  s.moveTo(50, 4);
  s.cubicTo(66, 26, 92, 40, 92, 60);
  s.cubicTo(92, 78, 66, 82, 53, 66);
  s.quadTo(54, 84, 68, 96);
  s.lineTo(32, 96);
  s.quadTo(46, 84, 47, 66);
  s.cubicTo(34, 82, 8, 78, 8, 60);
  s.cubicTo(8, 40, 34, 26, 50, 4);
  s.closeSubpath();
  fillOutlined(p, s, brush, 0);
}

}  // namespace art::creatures
