// The main window's client area: the background picture, with the payline
// segments drawn on it beneath every child control, so a segment shows only
// where no reel window covers it.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>

namespace controls {

class MainSurface;

// A line control: end points in twips of the client area, a colour and
// visibility; drawn by its surface.
class LineControl {
 public:
  void attach(MainSurface* surface) { surface_ = surface; }
  void setEnds(int x1, int y1, int x2, int y2);
  void setColor(std::uint32_t bbggrr);
  void setVisible(bool on);
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  std::uint32_t color() const { return colour_; }
  bool isVisible() const { return visible_; }
  int widthPixels() const { return 6; }

 private:
  void changed();
  MainSurface* surface_ = nullptr;
  // Created below the client area, out of sight.
  int x1_ = 0, y1_ = 6900, x2_ = 0, y2_ = 6900;
  std::uint32_t colour_ = 0x00000000;
  bool visible_ = false;
};

class MainSurface : public QWidget {
  Q_OBJECT
 public:
  explicit MainSurface(QWidget* parent = nullptr);
  void setBackground(const QPixmap& picture);
  // Lineflash(1..6); element 0 is unused.
  std::array<LineControl, 7>& lines() { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap background_;
  std::array<LineControl, 7> lines_;
};

}  // namespace controls
