// Writes the program's icon for the desktop's icon theme:
//   export_icons <folder>   ->   <folder>/<size>x<size>/apps/quelmar.png
#include "resources/art/artwork.hpp"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

// Paints the icon at each size in art::kIconSizes into <folder>/<size>x<size>/apps/quelmar.png.
// The offscreen platform is set before QGuiApplication is built, so no display is needed. A wrong
// argument count exits with 2, and the first folder or file that can't be written exits with 1.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: export_icons <folder>\n");
    return 2;
  }
  art::registerFonts();
  for (int size : art::kIconSizes) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!QDir().mkpath(dir) || !art::icon(size).save(dir + QStringLiteral("/quelmar.png"))) {
      std::fprintf(stderr, "cannot write the %d-pixel icon\n", size);
      return 1;
    }
  }
  return 0;
}
