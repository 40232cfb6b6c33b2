// The pictures the windows show come from the build's baked set; they must
// be exactly what the painters make today.
#include "art_fixture.hpp"
#include "resources/art/catalogue.hpp"
#include "resources/art/pictures.hpp"
#include "resources/art/raw_image.hpp"

#include <QtEndian>

#include <QSet>

namespace {

class BakedPicturesTest : public ArtTest {};

TEST_F(BakedPicturesTest, EveryEmbeddedPictureIsThePaintedOne) {
  const auto entries = art::catalogue();
  QSet<QString> keys;
  for (const art::CatalogueEntry& entry : entries) {
    SCOPED_TRACE(entry.key.toStdString());
    EXPECT_FALSE(keys.contains(entry.key)) << "key used twice";
    keys.insert(entry.key);
    const QImage painted = entry.paint().convertToFormat(QImage::Format_ARGB32);
    const QImage stored = art::pictures::picture(entry.key).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(stored.size(), painted.size());
    EXPECT_LT(meanDifference(stored, painted), 0.01);
  }
  // Backdrop, strips, buttons, markers, the three cell lists, cards, gamble
  // panel, pay table, icons.
  EXPECT_EQ(entries.size(), 1u + 5 + 18 + 40 + 10 + 29 + 9 + 9 + 1 + 1 + 5);
}

TEST_F(BakedPicturesTest, NamedLookupsFindTheirPictures) {
  EXPECT_EQ(art::pictures::background().size(), QSize(645, 476));
  EXPECT_EQ(art::pictures::reelStrip(5).size(), QSize(100, 2900));
  EXPECT_EQ(art::pictures::imageList2(29).size(), QSize(100, 100));
  EXPECT_EQ(art::pictures::card(9).size(), QSize(50, 50));
  EXPECT_TRUE(art::pictures::picture(QStringLiteral("no such picture")).isNull());
}

// Embedded as raw pixels: every pixel comes back, in its own format, and
// bytes that are not such a picture give no picture at all.
TEST_F(BakedPicturesTest, RawPicturesKeepEveryPixelAndRefuseBrokenOnes) {
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8}) {
    QImage image(7, 5, format);  // 7 grey pixels a line: the lines are padded
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 30, y * 50, x * y, 100 + x));
    const QImage back = art::fromRawImage(art::rawImage(image));
    EXPECT_EQ(back.format(), format);
    EXPECT_EQ(back, image) << format;
  }

  const QByteArray good = art::rawImage(QImage(4, 3, QImage::Format_RGB32));
  // The header's word changed, and the lines cut to the length it then asks for.
  auto withWord = [&](int word, quint32 value, qsizetype lineBytes = 16) {
    QByteArray bytes = good.left(16) + QByteArray(3 * lineBytes, 0);
    qToLittleEndian(value, bytes.data() + 4 * word);
    return bytes;
  };
  const struct {
    const char* what;
    QByteArray bytes;
  } broken[] = {
      {"empty", QByteArray()},
      {"header only", good.left(16)},
      {"a line short", good.left(good.size() - 16)},
      {"a byte long", good + '\0'},
      {"no width", withWord(0, 0)},
      {"no height", withWord(1, 0)},
      {"no format", withWord(2, QImage::Format_Invalid)},
      {"unknown format", withWord(2, 999)},
      {"lines narrower than the picture", withWord(3, 8, 8)},
      {"lines not on 32 bits", withWord(3, 18, 18)},
      {"a huge width", withWord(0, 0x7fffffff)},
  };
  for (const auto& b : broken) EXPECT_TRUE(art::fromRawImage(b.bytes).isNull()) << b.what;
}

}  // namespace
