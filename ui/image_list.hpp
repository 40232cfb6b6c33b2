// A numbered list of pictures, taken by number from 1.
#pragma once

#include <QPixmap>

#include <vector>

namespace ui {

class ImageList {
 public:
  void add(const QPixmap& picture) { pictures_.push_back(picture); }
  // An empty picture for a number outside the list.
  QPixmap picture(int n) const {
    return n >= 1 && n <= count() ? pictures_[static_cast<std::size_t>(n - 1)] : QPixmap();
  }
  int count() const { return static_cast<int>(pictures_.size()); }

 private:
  std::vector<QPixmap> pictures_;
};

}  // namespace ui
