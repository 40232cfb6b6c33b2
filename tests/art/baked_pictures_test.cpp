// The pictures the windows show come from the build's baked set; they must
// be exactly what the painters make today.
#include "art_fixture.hpp"
#include "resources/art/catalogue.hpp"
#include "resources/art/pictures.hpp"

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

}  // namespace
