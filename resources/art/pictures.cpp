/*
 * Serves each picture by key: the embedded raw-pixel resource under the art prefix if it decodes,
 * otherwise the first catalogue entry with that key, painted on demand, otherwise a null image.
 * The named accessors only build a key and go through that same lookup, and every lookup first
 * makes sure the embedded set is registered.
 */
#include "resources/art/pictures.hpp"

#include "resources/art/catalogue.hpp"

#include "resources/art/raw_image.hpp"

#include <QResource>

// The embedded set lives in a static library, so it is registered by hand.
static void initEmbedded() {
  // The static local's initialiser runs on the first call only, so the resource set is registered
  // once however many pictures are asked for.
  static const bool done = [] {
    Q_INIT_RESOURCE(baked_art);
    return true;
  }();
  (void)done;
}

namespace art::pictures {

QImage picture(const QString& key) {
  initEmbedded();
  const QResource embedded(QStringLiteral(":/quelmar/art/") + key + kRawImageSuffix);
  if (embedded.isValid()) {
    QImage image = fromRawImage(embedded.uncompressedData());
    // A resource that fails to decode is not fatal; it falls through to painting.
    if (!image.isNull()) return image;
  }
  for (const CatalogueEntry& entry : catalogue())
    if (entry.key == key) return entry.paint();
  return {};
}

QImage background() { return picture(key::background()); }
QImage reelStrip(int reel) { return picture(key::reelStrip(reel)); }
QImage button(Button b) { return picture(key::button(static_cast<int>(b))); }
QImage linePic(int n) { return picture(key::linePic(n)); }
QImage imageList1(int n) { return picture(key::imageList1(n)); }
QImage imageList2(int n) { return picture(key::imageList2(n)); }
QImage imageList3(int n) { return picture(key::imageList3(n)); }
QImage card(int n) { return picture(key::card(n)); }
QImage gamblePanel() { return picture(key::gamblePanel()); }
QImage payTable() { return picture(key::payTable()); }
QImage icon(int size) { return picture(key::icon(size)); }

}  // namespace art::pictures
