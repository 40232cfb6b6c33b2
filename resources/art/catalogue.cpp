/*
 * Builds the ordered list of every picture as a string key paired with a deferred painter call.
 * The key helpers format each name from a prefix and a number. catalogue() walks each picture
 * family's index range and pairs key::x(n) with a lambda that calls the matching painter with the
 * same n. Nothing is painted while the list is built; each lambda paints only when it is called.
 */
#include "resources/art/catalogue.hpp"

#include "resources/art/artwork.hpp"

namespace art {

namespace key {
QString background() { return QStringLiteral("background"); }
// Each key is a prefix plus the decimal number, so reelStrip(3) gives "strip3" and imageList2(4)
// gives "list2-4".
QString reelStrip(int reel) { return QStringLiteral("strip%1").arg(reel); }
QString button(int button) { return QStringLiteral("button%1").arg(button); }
QString linePic(int n) { return QStringLiteral("linepic%1").arg(n); }
QString imageList1(int n) { return QStringLiteral("list1-%1").arg(n); }
QString imageList2(int n) { return QStringLiteral("list2-%1").arg(n); }
QString imageList3(int n) { return QStringLiteral("list3-%1").arg(n); }
QString card(int n) { return QStringLiteral("card%1").arg(n); }
QString gamblePanel() { return QStringLiteral("gamble"); }
QString payTable() { return QStringLiteral("paytable"); }
QString icon(int size) { return QStringLiteral("icon%1").arg(size); }
}  // namespace key

std::vector<CatalogueEntry> catalogue() {
  std::vector<CatalogueEntry> all;
  all.push_back({key::background(), [] { return background(); }});
  // Each lambda captures its loop index by value, so it still paints picture r after the loop has
  // moved on.
  for (int r = 1; r <= game::rules::kReels; ++r) all.push_back({key::reelStrip(r), [r] { return reelStrip(r); }});
  for (int b = 0; b <= static_cast<int>(Button::Lose); ++b)
    all.push_back({key::button(b), [b] { return button(static_cast<Button>(b)); }});
  for (int n = 1; n <= kLinePicCount; ++n) all.push_back({key::linePic(n), [n] { return linePic(n); }});
  for (int n = 1; n <= kImageList1Count; ++n) all.push_back({key::imageList1(n), [n] { return imageList1(n); }});
  for (int n = 1; n <= kImageList2Count; ++n) all.push_back({key::imageList2(n), [n] { return imageList2(n); }});
  for (int n = 1; n <= kImageList3Count; ++n) all.push_back({key::imageList3(n), [n] { return imageList3(n); }});
  for (int n = 1; n <= kCardCount; ++n) all.push_back({key::card(n), [n] { return card(n); }});
  all.push_back({key::gamblePanel(), [] { return gamblePanel(); }});
  all.push_back({key::payTable(), [] { return payTable(); }});
  for (int size : kIconSizes) all.push_back({key::icon(size), [size] { return icon(size); }});
  return all;
}

}  // namespace art
