/*
 * Holds the drawing helpers the pictures share. A picture starts from canvas(), has its painter
 * set up by prepare(), and ends with finish(). Curves come from one Catmull-Rom spline: tube()
 * samples it and widens the samples into an outline, while smoothClosed() and smoothOpen() turn it
 * into cubic Bézier segments. All text here is turned into paths before drawing, and Dice gives a
 * fixed number stream so scattered details land in the same place on every run.
 */
#include "resources/art/kit.hpp"

#include "resources/art/artwork.hpp"

#include <QFontMetricsF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace art::kit {

// The low byte is red, so 0x3366CC gives red 0xCC, green 0x66 and blue 0x33.
QColor fromBgr(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor ink() { return QColor(24, 36, 64); }

// Premultiplied ARGB cleared to transparent, so anything not painted stays see-through until
// finish().
QImage canvas(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// With opaque set, RGB32 drops the alpha channel; otherwise the picture becomes plain
// unpremultiplied ARGB32.
QImage finish(const QImage& img, bool opaque) {
  return img.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
}

void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// The size is rounded and kept at least 1, so comic(10.5) gives an 11-pixel font. No hinting
// leaves outlines off the pixel grid, so text paths scale evenly.
static QFont makeFont(const QString& family, qreal px, bool bold) {
  QFont f(family);
  f.setPixelSize(std::max(1, int(std::lround(px))));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont comic(qreal px, bool bold) { return makeFont(comicFamily(), px, bold); }
QFont sans(qreal px, bool bold) { return makeFont(sansFamily(), px, bold); }
QFont serif(qreal px, bool bold) { return makeFont(serifFamily(), px, bold); }

namespace {

// Uniform Catmull-Rom: at t = 0 it returns p1 and at t = 1 it returns p2, with p0 and p3 only
// shaping the bend between them.
QPointF catmull(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                qreal t) {
  const qreal t2 = t * t, t3 = t2 * t;
  return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

struct Sample {
  QPointF pos;
  qreal radius;
};

// Gives steps samples per segment plus the last point, so 3 points with 10 steps make 21 samples.
// The end segments reuse their own end point as the missing neighbour, and radii are blended
// linearly along each segment. radii must have at least as many entries as pts.
std::vector<Sample> sampleCurve(const std::vector<QPointF>& pts, const std::vector<qreal>& radii,
                                int steps) {
  std::vector<Sample> out;
  const int n = int(pts.size());
  for (int i = 0; i + 1 < n; ++i) {
    const QPointF p0 = pts[std::max(0, i - 1)];
    const QPointF p3 = pts[std::min(n - 1, i + 2)];
    for (int s = 0; s < steps; ++s) {
      const qreal t = qreal(s) / steps;
      out.push_back({catmull(p0, pts[i], pts[i + 1], p3, t),
                     radii[i] + (radii[i + 1] - radii[i]) * t});
    }
  }
  out.push_back({pts.back(), radii.back()});
  return out;
}

}  // namespace

// Each sample is pushed out along the normal of the line joining its two neighbours (one side only
// at the ends). The left edge runs forward, the right edge runs back, and together they close into
// one polygon.
QPainterPath tube(const std::vector<QPointF>& pts, const std::vector<qreal>& radii,
                  bool roundEnds) {
  const auto s = sampleCurve(pts, radii, 10);
  QPolygonF left, right;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const QPointF a = s[i == 0 ? 0 : i - 1].pos;
    const QPointF b = s[std::min(s.size() - 1, i + 1)].pos;
    QPointF d = b - a;
    const qreal len = std::hypot(d.x(), d.y());
    // When both neighbours coincide, d stays zero and both edges fall onto the centre instead of
    // dividing by zero.
    if (len > 0) d /= len;
    const QPointF nrm(-d.y(), d.x());
    left << s[i].pos + nrm * s[i].radius;
    right << s[i].pos - nrm * s[i].radius;
  }
  QPolygonF poly = left;
  for (auto it = right.rbegin(); it != right.rend(); ++it) poly << *it;
  poly << poly.first();
  QPainterPath path;
  path.addPolygon(poly);
  // Winding fill keeps the inside of a tight bend filled where the two edges cross.
  path.setFillRule(Qt::WindingFill);
  if (roundEnds) {
    QPainterPath caps;
    caps.addEllipse(s.front().pos, s.front().radius, s.front().radius);
    caps.addEllipse(s.back().pos, s.back().radius, s.back().radius);
    // The caps are circles of the end radius, and simplified() merges them and any overlaps into
    // one clean outline.
    path = path.united(caps);
  }
  return path.simplified();
}

// Each segment from pts[i] to the next point uses the Catmull-Rom tangents turned into Bézier
// handles, one sixth of the span between the point's two neighbours. Indices wrap around, so the
// last segment curves back into pts[0]; fewer than 3 points give an empty path.
QPainterPath smoothClosed(const std::vector<QPointF>& pts) {
  QPainterPath path;
  const int n = int(pts.size());
  if (n < 3) return path;
  path.moveTo(pts[0]);
  for (int i = 0; i < n; ++i) {
    const QPointF p0 = pts[(i - 1 + n) % n], p1 = pts[i], p2 = pts[(i + 1) % n],
                  p3 = pts[(i + 2) % n];
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  path.closeSubpath();
  return path;
}

// Same handles as smoothClosed(), but the neighbours are clamped at the ends instead of wrapping,
// and fewer than 2 points give an empty path.
QPainterPath smoothOpen(const std::vector<QPointF>& pts) {
  QPainterPath path;
  const int n = int(pts.size());
  if (n < 2) return path;
  path.moveTo(pts[0]);
  for (int i = 0; i + 1 < n; ++i) {
    const QPointF p0 = pts[std::max(0, i - 1)], p1 = pts[i], p2 = pts[i + 1],
                  p3 = pts[std::min(n - 1, i + 2)];
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  return path;
}

void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush, qreal penWidth) {
  fillOutlined(p, path, brush, penWidth, ink());
}

void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush, qreal penWidth,
                  const QColor& outline) {
  p.save();
  p.setBrush(brush);
  // A width of zero or less draws the fill with no outline.
  if (penWidth > 0) {
    p.setPen(QPen(outline, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else {
    p.setPen(Qt::NoPen);
  }
  p.drawPath(path);
  p.restore();
}

QLinearGradient vertical(qreal top, qreal bottom, const QColor& a, const QColor& b) {
  QLinearGradient g(0, top, 0, bottom);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  return g;
}

QRadialGradient radial(QPointF centre, qreal radius, const QColor& inner, const QColor& outer,
                       QPointF focal) {
  QRadialGradient g(centre, radius, focal);
  g.setColorAt(0, inner);
  g.setColorAt(1, outer);
  return g;
}

// The radius is half the longer side, so the glow fades to nothing at the ellipse's edge along
// that side; at the default 0.55 the centre alpha is 140.
void gloss(QPainter& p, const QRectF& r, qreal alpha) {
  p.save();
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
  g.setColorAt(0, QColor(255, 255, 255, int(255 * alpha)));
  g.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(r);
  p.restore();
}

// The rim is at least 0.8 wide. look moves the pupil in eye radii, so the default (0.25, 0.1) with
// r = 10 shifts it 2.5 right and 1 down, and the catch-light follows the pupil.
void eye(QPainter& p, QPointF c, qreal r, QPointF look) {
  p.save();
  p.setPen(QPen(ink(), std::max(0.8, r * 0.22)));
  p.setBrush(Qt::white);
  p.drawEllipse(c, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(14, 20, 34));
  const QPointF pc = c + look * r;
  p.drawEllipse(pc, r * 0.58, r * 0.58);
  p.setBrush(Qt::white);
  p.drawEllipse(pc + QPointF(-r * 0.2, -r * 0.22), r * 0.2, r * 0.2);
  p.restore();
}

void bubble(QPainter& p, QPointF c, qreal r, qreal alpha) {
  p.save();
  // Multiplies the painter's opacity instead of replacing it, so a bubble drawn inside a faded
  // group fades further.
  p.setOpacity(p.opacity() * alpha);
  QRadialGradient g(c, r);
  g.setColorAt(0, QColor(255, 255, 255, 20));
  g.setColorAt(0.8, QColor(220, 245, 255, 60));
  g.setColorAt(1, QColor(255, 255, 255, 170));
  p.setBrush(g);
  p.setPen(QPen(QColor(255, 255, 255, 200), std::max(0.6, r * 0.12)));
  p.drawEllipse(c, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 220));
  p.drawEllipse(c + QPointF(-r * 0.38, -r * 0.38), r * 0.25, r * 0.18);
  p.restore();
}

void cellWater(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(Qt::NoPen);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(214, 244, 246));
  g.setColorAt(1, QColor(168, 222, 232));
  p.fillRect(r, g);
  // Soft shafts of light, the same in every cell so the strip reads calm.
  p.setClipRect(r);
  for (int i = 0; i < 3; ++i) {
    // Shafts start at 12 %, 44 % and 76 % of the width and lean left as they go down.
    const qreal x = r.left() + r.width() * (0.12 + 0.32 * i);
    QPolygonF ray;
    ray << QPointF(x, r.top()) << QPointF(x + r.width() * 0.12, r.top())
        << QPointF(x + r.width() * 0.02, r.bottom()) << QPointF(x - r.width() * 0.12, r.bottom());
    QLinearGradient rg(r.topLeft(), r.bottomLeft());
    rg.setColorAt(0, QColor(255, 255, 255, 70));
    rg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(rg);
    p.drawPolygon(ray);
  }
  p.restore();
}

QPainterPath textPath(const QString& s, const QFont& f, const QRectF& r, Qt::Alignment align) {
  QPainterPath path;
  // addText puts the baseline at y = 0, so b is the ink's box around that baseline.
  path.addText(0, 0, f, s);
  const QRectF b = path.boundingRect();
  const QFontMetricsF fm(f);
  // Centre on the ink of capitals, not on the font's full line box.
  qreal x = r.center().x() - b.center().x();
  // AlignCenter sets neither Left nor Right, so it keeps the centred x; if both are set, Right is
  // checked last and wins.
  if (align & Qt::AlignLeft) x = r.left() - b.left();
  if (align & Qt::AlignRight) x = r.right() - b.right();
  // The baseline sits half a cap height below the centre, so capital letters straddle r's middle.
  qreal y = r.center().y() + fm.capHeight() / 2;
  if (align & Qt::AlignTop) y = r.top() + fm.capHeight();
  // At the bottom the baseline rises only a fifth of the descent, so descenders may reach past r.
  if (align & Qt::AlignBottom) y = r.bottom() - fm.descent() * 0.2;
  path.translate(x, y);
  return path;
}

void outlinedText(QPainter& p, const QRectF& r, const QString& s, const QFont& f,
                  const QBrush& fill, const QColor& outline, qreal ow, Qt::Alignment align) {
  const QPainterPath path = textPath(s, f, r, align);
  p.save();
  // The stroke is drawn first and the fill over it, so the fill covers the inner half of the
  // outline and only the outer half shows.
  if (ow > 0) {
    p.setPen(QPen(outline, ow, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
  p.restore();
}

qreal wrappedText(QPainter& p, const QRectF& r, const QString& s, const QFont& f,
                  const QBrush& fill, qreal lineHeight) {
  // Text is drawn as outlines, never with the glyph cache, so a picture
  // comes out the same every time it is painted.
  const QFontMetricsF fm(f);
  QStringList lines;
  QString current;
  for (const QString& word : s.split(' ', Qt::SkipEmptyParts)) {
    const QString trial = current.isEmpty() ? word : current + ' ' + word;
    // Greedy wrapping: a word moves to a new line only when the line so far is not empty, so a
    // single word wider than r stays on a line of its own.
    if (!current.isEmpty() && fm.horizontalAdvance(trial) > r.width()) {
      lines << current;
      current = word;
    } else {
      current = trial;
    }
  }
  if (!current.isEmpty()) lines << current;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  // The first baseline is one ascent below the top, so the tallest letters touch r's top edge.
  qreal y = r.top() + fm.ascent();
  for (const QString& line : lines) {
    QPainterPath path;
    path.addText(r.left(), y, f, line);
    p.drawPath(path);
    y += lineHeight;
  }
  p.restore();
  // An empty or all-space string gives no lines and a height of 0.
  return lines.size() * lineHeight;
}

// Works down from maxPx in half steps, setting whole pixel sizes, and returns the first size whose
// ink box fits in r; when none above 4 fits it returns 4. f is a copy, so the caller's font keeps
// its size.
qreal fitPixelSize(const QString& s, QFont f, const QRectF& r, qreal maxPx) {
  for (qreal px = maxPx; px > 4; px -= 0.5) {
    f.setPixelSize(int(px));
    QPainterPath path;
    path.addText(0, 0, f, s);
    const QRectF b = path.boundingRect();
    if (b.width() <= r.width() && b.height() <= r.height()) return int(px);
  }
  return 4;
}

// A 32-bit xorshift step with shifts 13, 17 and 5; the low 24 bits divided by 2^24 give a value
// from 0 up to, not including, 1.
qreal Dice::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return (state_ & 0xFFFFFF) / qreal(0x1000000);
}

void panel(QPainter& p, const QRectF& r, qreal radius, const QPen& rim, const QColor& fill) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.save();
  p.setPen(rim);
  p.setBrush(fill);
  p.drawPath(path);
  p.restore();
}

}  // namespace art::kit
