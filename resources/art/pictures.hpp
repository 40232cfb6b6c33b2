// The game's pictures as the windows show them: painted once at build time
// and embedded as raw pixels, so start-up only unpacks them.
#pragma once

#include "resources/art/artwork.hpp"

#include <QImage>
#include <QString>

namespace art::pictures {

// The embedded picture of a catalogue key; painted on the spot if the build
// embedded none for it.
QImage picture(const QString& key);

QImage background();
QImage reelStrip(int reel);
QImage button(Button b);
QImage linePic(int n);
QImage imageList1(int n);
QImage imageList2(int n);
QImage imageList3(int n);
QImage card(int n);
QImage gamblePanel();
QImage payTable();
QImage icon(int size);

}  // namespace art::pictures
