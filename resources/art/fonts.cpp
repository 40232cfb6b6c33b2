/*
 * Loads the bundled typefaces from the program's resources once and hands out the family names the
 * pictures use for comic, sans and serif text.
 */
#include "resources/art/artwork.hpp"

#include <QFontDatabase>
#include <QStringList>

namespace art {
namespace {

struct Families {
  QString comic;
  QString sans;
  QString serif;
};

// Registers one file from :/quelmar/fonts/ and returns the first family it declares, or the
// fallback name when it declares none, as happens when the file can't be loaded.
QString load(const char* file, const QString& fallback) {
  const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/quelmar/fonts/") +
                                                   QLatin1String(file));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return families.isEmpty() ? fallback : families.first();
}

// The static local is built on the first call only; the regular and bold companion files are
// registered so their family also has that weight, and the names they return are dropped.
const Families& families() {
  static const Families f = [] {
    Families r;
    r.comic = load("ComicNeue-Bold.otf", QStringLiteral("Comic Neue"));
    load("ComicNeue-Regular.otf", r.comic);
    r.sans = load("LiberationSans-Regular.ttf", QStringLiteral("Liberation Sans"));
    load("LiberationSans-Bold.ttf", r.sans);
    r.serif = load("LiberationSerif-Bold.ttf", QStringLiteral("Liberation Serif"));
    return r;
  }();
  return f;
}

}  // namespace

// Calling this up front loads the fonts before any picture asks for a family.
void registerFonts() { families(); }
QString comicFamily() { return families().comic; }
QString sansFamily() { return families().sans; }
QString serifFamily() { return families().serif; }

}  // namespace art
