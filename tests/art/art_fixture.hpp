// The test program's application object lets pictures be painted; the
// fixture adds the game's fonts.
#pragma once

#include "resources/art/artwork.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { art::registerFonts(); }
};

// Mean difference per channel and pixel, 0..255.
inline double meanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  if (x.size() != y.size()) return 255;
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
             std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
  }
  return sum / (3.0 * x.width() * x.height());
}
