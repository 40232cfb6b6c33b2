// Shared brushes, shapes and text helpers of the artwork, so every picture
// is drawn with the same ink, water and gloss.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

namespace art::kit {

// Colours are often given as 0x00BBGGRR values.
QColor fromBgr(std::uint32_t bgr);

QColor ink();  // outline colour of every creature

// A cleared picture ready to paint on; finish() converts it to its final
// format (RGB32 for opaque pictures).
QImage canvas(int w, int h);
QImage finish(const QImage& img, bool opaque = true);
void prepare(QPainter& p);

QFont comic(qreal pixelSize, bool bold = true);
QFont sans(qreal pixelSize, bool bold = false);
QFont serif(qreal pixelSize, bool bold = true);

// A smooth tube along a Catmull-Rom curve through pts, radius per point.
QPainterPath tube(const std::vector<QPointF>& pts, const std::vector<qreal>& radii,
                  bool roundEnds = true);
// A closed smooth curve through the points.
QPainterPath smoothClosed(const std::vector<QPointF>& pts);
QPainterPath smoothOpen(const std::vector<QPointF>& pts);

void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush,
                  qreal penWidth = 2.0);
void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush,
                  qreal penWidth, const QColor& outline);

QLinearGradient vertical(qreal top, qreal bottom, const QColor& a, const QColor& b);
QRadialGradient radial(QPointF centre, qreal radius, const QColor& inner, const QColor& outer,
                       QPointF focal);

// A shine on the upper-left of a shape.
void gloss(QPainter& p, const QRectF& r, qreal alpha = 0.55);
// A rounded, see-through panel with a thin rim, for captions over water.
void panel(QPainter& p, const QRectF& r, qreal radius, const QPen& rim, const QColor& fill);
void eye(QPainter& p, QPointF c, qreal r, QPointF look = {0.25, 0.1});
void bubble(QPainter& p, QPointF c, qreal r, qreal alpha = 1.0);

// The water of a reel cell (also the empty cell).
void cellWater(QPainter& p, const QRectF& r);

// Text centred in r, filled with brush, with an outline of width ow.
QPainterPath textPath(const QString& s, const QFont& f, const QRectF& r,
                      Qt::Alignment align = Qt::AlignCenter);
void outlinedText(QPainter& p, const QRectF& r, const QString& s, const QFont& f,
                  const QBrush& fill, const QColor& outline, qreal ow,
                  Qt::Alignment align = Qt::AlignCenter);
// Word-wrapped text from the top-left of r, one line per lineHeight.
// Returns the height used.
qreal wrappedText(QPainter& p, const QRectF& r, const QString& s, const QFont& f,
                  const QBrush& fill, qreal lineHeight);
// The largest pixel size (at most maxPx) at which s fits into r.
qreal fitPixelSize(const QString& s, QFont f, const QRectF& r, qreal maxPx);

// Deterministic pseudo-random numbers so pictures repeat exactly.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1) {}
  qreal next();  // 0..1
  qreal range(qreal lo, qreal hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

}  // namespace art::kit
