// A numbered list of pictures, taken by number from 1. Each picture is
// unpacked when it is first taken, so start-up pays only for those it shows.
#pragma once

#include <QImage>
#include <QPixmap>

#include <vector>

namespace controls {

class ImageList {
 public:
  ImageList() = default;
  ImageList(int count, QImage (*source)(int)) : source_(source), pictures_(static_cast<std::size_t>(count)) {}

  // An empty picture for a number outside the list.
  QPixmap picture(int n) const {
    if (n < 1 || n > count()) return QPixmap();
    QPixmap& p = pictures_[static_cast<std::size_t>(n - 1)];
    if (p.isNull() && source_) p = QPixmap::fromImage(source_(n));
    return p;
  }
  int count() const { return static_cast<int>(pictures_.size()); }

 private:
  QImage (*source_)(int) = nullptr;
  mutable std::vector<QPixmap> pictures_;
};

}  // namespace controls
