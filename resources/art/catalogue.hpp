// Every picture the windows show, by a key of its own, with the painter that
// makes it. The build paints them all once and embeds the result.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace art {

struct CatalogueEntry {
  QString key;
  std::function<QImage()> paint;
};

std::vector<CatalogueEntry> catalogue();

namespace key {
QString background();
QString reelStrip(int reel);
QString button(int button);
QString linePic(int n);
QString imageList1(int n);
QString imageList2(int n);
QString imageList3(int n);
QString card(int n);
QString gamblePanel();
QString payTable();
QString icon(int size);
}  // namespace key

}  // namespace art
