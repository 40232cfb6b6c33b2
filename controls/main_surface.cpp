/*
 * Paints the client area: the background picture, then each visible line as a six-pixel,
 * round-capped stroke over it. Every line setter calls changed(), which repaints the surface that
 * the constructor attached the line to.
 */
#include "controls/main_surface.hpp"

#include "controls/widgets.hpp"

#include <QPainter>

namespace controls {

void LineControl::setEnds(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  changed();
}

void LineControl::setColor(std::uint32_t bbggrr) {
  colour_ = bbggrr;
  changed();
}

void LineControl::setVisible(bool on) {
  visible_ = on;
  changed();
}

void LineControl::changed() {
  if (surface_) surface_->update();
}

MainSurface::MainSurface(QWidget* parent) : QWidget(parent) {
  for (auto& line : lines_) line.attach(this);
}

void MainSurface::setBackground(const QPixmap& picture) {
  background_ = picture;
  update();
}

void MainSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.isNull()) painter.drawPixmap(0, 0, background_);
  painter.setRenderHint(QPainter::Antialiasing);
  // Starts at 1, so element 0 is never drawn.
  for (std::size_t k = 1; k < lines_.size(); ++k) {
    const LineControl& line = lines_[k];
    if (!line.isVisible()) continue;
    QPen pen(bgrColor(line.color()), line.widthPixels(), Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // Converts twips to pixels at 15 each, so the starting 6900 lands at pixel 460, below the
    // client area.
    painter.drawLine(QPointF(line.x1() / 15.0, line.y1() / 15.0), QPointF(line.x2() / 15.0, line.y2() / 15.0));
  }
}

}  // namespace controls
