// Paints every picture of the catalogue once, at build time, and writes each
// as its raw pixels with a resource list naming them all:
//   bake_art <folder>   ->   <folder>/<key>.qimg, <folder>/pictures.qrc
// Start-up then takes the pixels as they are; the resource compiler packs
// them with a compressor that unpacks several times faster than PNG decodes.
#include "resources/art/artwork.hpp"
#include "resources/art/catalogue.hpp"
#include "resources/art/raw_image.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: bake_art <folder>\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(dir.path())) return 1;
  art::registerFonts();

  QFile list(dir.filePath(QStringLiteral("pictures.qrc")));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
  QTextStream qrc(&list);
  qrc << "<RCC><qresource prefix=\"/quelmar/art\">\n";
  for (const art::CatalogueEntry& entry : art::catalogue()) {
    const QString file = entry.key + art::kRawImageSuffix;
    QFile out(dir.filePath(file));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !out.write(art::rawImage(entry.paint()))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
    qrc << "  <file>" << file << "</file>\n";
  }
  qrc << "</qresource></RCC>\n";
  return qrc.status() == QTextStream::Ok ? 0 : 1;
}
