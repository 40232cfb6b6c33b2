// The settings store's INI text, read the way Qt's settings class reads it
// and edited in place, so a file written by either stays readable by both.
#pragma once

#include "platform/platform.hpp"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace platform::ini {

// Hands over the text piece by piece: copies up to max bytes to `into` and
// returns how many, 0 at the end and -1 when reading failed.
using Reader = std::function<qsizetype(char* into, qsizetype max)>;

// Every key of the section in the text with its value, as Qt's lookup finds
// it, turned into text: a list joined by ", ", a value of another type empty.
// False when reading failed.
bool sectionValues(const Reader& read, const QString& section, QHash<QString, QString>& values);
QHash<QString, QString> sectionValues(QByteArrayView text, const QString& section);

// One piece of an edited text: the old text's bytes [from, to), or new bytes.
struct Piece {
  qsizetype from = 0;
  qsizetype to = 0;
  QByteArray bytes;
};

// How to set the given keys of the section, in the given order: their old
// lines go, the new ones follow the section's first header (or a new section
// at the end), and every other byte stays as it was. Empty when reading
// failed or the result would not read back as written.
std::optional<std::vector<Piece>> edit(const Reader& read, const QString& section,
                                       const std::vector<SettingsStore::Write>& writes);
std::optional<QByteArray> withValues(QByteArrayView text, const QString& section,
                                     const std::vector<SettingsStore::Write>& writes);

// A section or key name as it appears in the text.
QByteArray escapedKey(const QString& key);
// A text value as it appears after the "=".
QByteArray escapedValue(const QString& text);

}  // namespace platform::ini
