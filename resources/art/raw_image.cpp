/*
 * Packs an image into a 16-byte little-endian header followed by its pixel bytes unchanged, and
 * back again. Unpacking checks the header against the byte count and then wraps the pixels where
 * they lie instead of copying them.
 */
#include "resources/art/raw_image.hpp"

#include <QtEndian>

#include <array>
#include <cstring>

namespace art {

namespace {

constexpr int kHeaderWords = 4;
constexpr qsizetype kHeaderBytes = kHeaderWords * 4;

}  // namespace

QByteArray rawImage(const QImage& image) {
  const std::array<quint32, kHeaderWords> header{
      qToLittleEndian(quint32(image.width())), qToLittleEndian(quint32(image.height())),
      qToLittleEndian(quint32(image.format())), qToLittleEndian(quint32(image.bytesPerLine()))};
  QByteArray bytes(reinterpret_cast<const char*>(header.data()), kHeaderBytes);
  bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
  return bytes;
}

QImage fromRawImage(QByteArray bytes) {
  if (bytes.size() < kHeaderBytes) return {};
  std::array<quint32, kHeaderWords> header{};
  std::memcpy(header.data(), bytes.constData(), kHeaderBytes);
  // Read into qint64 so the size checks below can multiply without overflowing 32 bits.
  const qint64 width = qFromLittleEndian(header[0]);
  const qint64 height = qFromLittleEndian(header[1]);
  const quint32 format = qFromLittleEndian(header[2]);
  const qint64 bytesPerLine = qFromLittleEndian(header[3]);
  // Rejects any header with a side above 32768, a format outside Qt's range, a line that is not
  // 4-byte aligned or is too short for one row, or a total that is not exactly header plus lines.
  // For example, 100 x 100 Format_ARGB32 needs bytesPerLine of at least 400 and 16 + 40000 bytes.
  if (width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15 || format == QImage::Format_Invalid ||
      format >= QImage::NImageFormats || bytesPerLine % 4 != 0 ||
      bytesPerLine < width * QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel() / 8 ||
      bytes.size() != kHeaderBytes + bytesPerLine * height)
    return {};
  // The bytes move to the heap and go to QImage with a cleanup function, which deletes them when
  // the image data is released. The image points 16 bytes in, past the header.
  auto* held = new QByteArray(std::move(bytes));
  return QImage(reinterpret_cast<uchar*>(held->data()) + kHeaderBytes, int(width), int(height), bytesPerLine,
                QImage::Format(format), [](void* b) { delete static_cast<QByteArray*>(b); }, held);
}

}  // namespace art
