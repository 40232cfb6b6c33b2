// How the build embeds a picture: its raw pixels behind a small header of
// width, height, pixel format and bytes per line (32-bit little-endian each),
// so start-up takes them as they are, with nothing to decode.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace art {

inline const QString kRawImageSuffix = QStringLiteral(".qimg");

QByteArray rawImage(const QImage& image);
// A null image when the bytes are not such a picture. The image keeps the
// bytes as its own pixels.
QImage fromRawImage(QByteArray bytes);

}  // namespace art
