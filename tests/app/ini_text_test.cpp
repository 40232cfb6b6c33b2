// Our INI reading and editing against Qt's settings class, which wrote the
// stores of earlier versions and must go on reading ours.
#include "platform/ini_text.hpp"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using platform::SettingsStore;
namespace ini = platform::ini;

QString qtText(const QVariant& value) {
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
  return value.toString();
}

QString writeFixture(const QTemporaryDir& dir, const QByteArray& text) {
  const QString path = QDir(dir.path()).filePath(QStringLiteral("store.ini"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

// Everything Qt reads in the text, sections and all.
QHash<QString, QString> qtReadsAll(const QByteArray& text) {
  QTemporaryDir dir;
  QSettings settings(writeFixture(dir, text), QSettings::IniFormat);
  QHash<QString, QString> values;
  for (const QString& key : settings.allKeys())
    if (!key.isEmpty()) values.insert(key, qtText(settings.value(key)));
  return values;
}

// What Qt finds for each key of the section, looked up one at a time in a
// fresh settings object, as the store did before. The keys asked for are
// all Qt sees below the section, and `more`.
QHash<QString, QString> qtLooksUp(const QByteArray& text, const QString& section, QStringList more = {}) {
  const QString prefix = section + u'/';
  for (const QString& key : qtReadsAll(text).keys())
    if (key.startsWith(prefix)) more.append(key.sliced(prefix.size()));
  QTemporaryDir dir;
  const QString path = writeFixture(dir, text);
  QHash<QString, QString> values;
  for (const QString& key : more) {
    QSettings settings(path, QSettings::IniFormat);
    if (settings.contains(prefix + key)) values.insert(key, qtText(settings.value(prefix + key)));
  }
  return values;
}

// Qt's lookup of a key skips the sections named after it when a section
// below them, such as [player1\x], sorts between; we read such a file as
// if the lower section were not there. Random texts that have one are left
// out of the comparison.
bool hasLowerSection(const QByteArray& text) {
  if (text.contains("player1\\") || text.contains("player1/")) return true;
  // A name spelt in escapes.
  for (qsizetype open = text.indexOf('['); open >= 0; open = text.indexOf('[', open + 1)) {
    const qsizetype percent = text.indexOf('%', open);
    if (percent >= 0 && text.sliced(open, percent - open).indexOf('\n') < 0) return true;
  }
  return false;
}

QByteArray qtWrites(const QString& section, const QString& key, const QString& value) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("store.ini"));
  {
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(section + u'/' + key, value);
  }
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Hands the text over a few bytes at a time, as a slow file would.
ini::Reader inPieces(const QByteArray& text, qsizetype piece) {
  return [text, piece, pos = qsizetype{0}](char* into, qsizetype max) mutable {
    const qsizetype n = std::min({piece, max, text.size() - pos});
    std::memcpy(into, text.constData() + pos, n);
    pos += n;
    return n;
  };
}

const QString kSection = QStringLiteral("player1");

std::vector<SettingsStore::Write> recordWrites(const QString& name = QStringLiteral("Ann")) {
  return {{"winroll", "1"}, {"reelspeed", "10"}, {"amountinvested", "5000"}, {"wager", "400"},
          {"total", "150"}, {"bank", "-150"},    {"games", "2"},              {"currentplayer", name}};
}

// Hand-edited and damaged files, each read by both.
const char* const kFixtures[] = {
    "[player1]\nbank=150\ncurrentplayer=Ann\n",
    "[player1]\r\nbank=150\r\ncurrentplayer=Ann\r\n",
    "[player1]\rbank=150\rcurrentplayer=Ann",
    "\xef\xbb\xbf[player1]\nbank=150\n",
    "  [ player1 ]  \n  bank  =  150  \n",
    "[player1]\nbank=1,5\ngames=\"1,5\"\ntotal= \"  x \" , y\n",
    "[player1]\nbank=150 ; trailing comment\n; bank=9\n# not a comment=1\n",
    "[player1]\nbank=1\nbank=2\n[player2]\nbank=3\n[player1]\nbank=4\n",
    "player1\\bank=7\n[player1]\ngames=3\n",
    "[General]\nplayer1\\bank=7\n[player1]\nbank=8\n",
    "[general]\nplayer1\\bank=7\n",
    "[%70layer1]\n%62ank=5\n%U0062ank2=6\nb%zz=7\n",
    "[player1]\nname=abc\\\ndef\nbank=\"multi\nline\"\n",
    "[player1]\nname=\\x41\\x4a\\101\\t\\\"q\\\" \\z\\\n",
    "[player1]\nname=\"a;b=c,d\"\nx = \"quoted \" tail \n",
    "[player1]\na=@String(text)\nb=@ByteArray(bytes)\nc=@Invalid()\nd=@Rect(1 2 3 4)\ne=@@at\nf=@odd\n",
    "[player1]\na=@Size(1 2)\nb=@Point(1)\nc=@a,@@b\nd=@@a,b\n",
    "[player1]\nname=caf\xc3\xa9 \xe6\x97\xa5\nbad=\xff\xfe\n",
    "[player1\nbank=5\n[player1]\ngames=6\n",
    "[player1]\nsub\\games=6\n",
    "[player1]\nbank\n=5\n==6\n",
    "[player1]\nbank=\"open quote\n[player2]\nbank=9\n",
    "",
    ";only a comment",
    "[player1]\nbank=5\\",
};

TEST(IniText, ReadsHandEditedFilesAsQtDoes) {
  for (const char* fixture : kFixtures) {
    const QByteArray text(fixture);
    SCOPED_TRACE(text.toStdString());
    const auto ours = ini::sectionValues(text, kSection);
    const auto expected = qtLooksUp(text, kSection, ours.keys());
    EXPECT_EQ(ours, expected);
    // A slow file, with lines and line breaks cut between pieces.
    for (qsizetype piece : {1, 2, 3, 7}) {
      QHash<QString, QString> values;
      ASSERT_TRUE(ini::sectionValues(inPieces(text, piece), kSection, values));
      EXPECT_EQ(values, expected) << "pieces of " << piece;
    }
  }
}

// Bytes that make up INI files, mostly: enough of them meet by chance.
QByteArray randomText(std::mt19937& random, int size) {
  static const char* const tokens[] = {"[", "]", "=", "\"", "\\", ";", ",", "\n", "\r", " ", "\t", "%",
                                       "@",  "x", "\xc3", "\xa9", "\xff", "1", "player1", "bank", "[player1]\n",
                                       "\\x4", "\0"};
  QByteArray text;
  std::uniform_int_distribution<int> pick(0, std::size(tokens) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  while (text.size() < size) {
    const int t = pick(random);
    if (t == std::size(tokens) - 1) {
      text += char(byte(random));  // any byte, NUL included
    } else {
      text += tokens[t];
    }
  }
  return text;
}

TEST(IniText, ReadsRandomBytesAsQtDoes) {
  std::mt19937 random(20261214);
  int compared = 0;
  for (int n = 0; n < 400; ++n) {
    const QByteArray text = randomText(random, 1 + n % 120);
    if (hasLowerSection(text)) continue;
    SCOPED_TRACE(text.toHex().toStdString());
    const auto ours = ini::sectionValues(text, kSection);
    ASSERT_EQ(ours, qtLooksUp(text, kSection, ours.keys()));
    ++compared;
  }
  EXPECT_GT(compared, 250);
}

TEST(IniText, ALowerSectionHidesNoKeyOfTheRecord) {
  const QByteArray text = "[player1]\nbank=5\ngames=6\n[player1\\c]\nx=1\n";
  // Qt's lookup of "games" lands in [player1\c] and finds nothing there.
  EXPECT_EQ(ini::sectionValues(text, kSection), (QHash<QString, QString>{{"bank", "5"}, {"games", "6"}}));
}

TEST(IniText, EscapesAsQtWrites) {
  const QString values[] = {
      "", "0", "-150", "Smith, John", "a=b", "semi;colon", "   ", " lead", "trail ", "a=b; \"c\" #d \\e",
      "tab\there", "new\nline\r", "\x01" "a", "\x01" "g", QString(QChar(0)) + "1", "@odd", "@@two", "@",
      QString::fromUtf8("caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x90\xac"), "del\x7f", "\x1f\x1e", "bell\a\b\f\v",
      "@ByteArray(x)",
  };
  for (const QString& value : values) {
    SCOPED_TRACE(value.toStdString());
    EXPECT_EQ(qtWrites(kSection, "currentplayer", value),
              "[player1]\ncurrentplayer=" + ini::escapedValue(value) + "\n");
    // And both read it back as it was.
    const auto written = ini::withValues("", kSection, {{"currentplayer", value}});
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(qtLooksUp(*written, kSection).value("currentplayer"), value);
    EXPECT_EQ(ini::sectionValues(*written, kSection).value("currentplayer"), value);
  }
  for (const QString& key : {QString("bank"), QString("a b"), QString("sub/key"), QString("Up.per_-1"),
                             QString::fromUtf8("\xc3\xbc"), QString::fromUtf8("\xe6\x97\xa5")})
    EXPECT_EQ(qtWrites(kSection, key, "1"), "[player1]\n" + ini::escapedKey(key) + "=1\n") << key.toStdString();
}

// Every key outside the ones written reads as before, and the written ones
// read as written, by Qt.
void expectOnlyTheRecordChanged(const QByteArray& before, const QByteArray& after,
                                const std::vector<SettingsStore::Write>& writes) {
  QHash<QString, QString> expected = qtReadsAll(before);
  QHash<QString, QString> record;
  for (const auto& w : writes) {
    expected.insert(kSection + u'/' + w.key, w.text);
    record.insert(w.key, w.text);
  }
  EXPECT_EQ(qtReadsAll(after), expected);
  if (!hasLowerSection(after)) {
    const auto lookedUp = qtLooksUp(after, kSection);
    for (auto it = record.cbegin(); it != record.cend(); ++it) EXPECT_EQ(lookedUp.value(it.key()), *it);
  }
}

TEST(IniText, EditSetsTheKeysInPlaceAndKeepsEveryOtherByte) {
  const QByteArray before =
      "; kept\r\n[player2]\r\nbank=7\r\n[player1]\r\nbank = 3 ; old\r\n  games=1\r\nextra=x\r\nwager=\"a\r\nb\"\r\n"
      "[other]\r\nplayer1\\x=1\r\n";
  const auto after = ini::withValues(before, kSection, recordWrites());
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(*after,
            "; kept\r\n[player2]\r\nbank=7\r\n[player1]\r\n"
            "winroll=1\r\nreelspeed=10\r\namountinvested=5000\r\nwager=400\r\ntotal=150\r\nbank=-150\r\ngames=2\r\n"
            "currentplayer=Ann\r\n"
            "extra=x\r\n[other]\r\nplayer1\\x=1\r\n");
  expectOnlyTheRecordChanged(before, *after, recordWrites());
}

TEST(IniText, EditAddsAMissingSectionWhereItReadsBack) {
  const struct {
    const char* name;
    QByteArray before;
    QByteArray after;  // empty: only what Qt reads is checked
  } cases[] = {
      {"empty", "", "[player1]\nwinroll=1\nreelspeed=10\namountinvested=5000\nwager=400\ntotal=150\nbank=-150\n"
                    "games=2\ncurrentplayer=Ann\n"},
      {"no line break at the end", "[player2]\nbank=7", "[player2]\nbank=7\n\n[player1]\nwinroll=1\nreelspeed=10\n"
                                                        "amountinvested=5000\nwager=400\ntotal=150\nbank=-150\n"
                                                        "games=2\ncurrentplayer=Ann\n"},
      {"byte order mark alone", "\xef\xbb\xbf", ""},
      {"the record only under the general section", "player1\\bank=5\nplayer1\\games=1", ""},
      {"header last, without a line break", "a=1\n[player1]", ""},
      {"ends inside an open quote", "a=1\n[player2]\nname=\"open", ""},
      {"ends inside an open quote under the header", "[player1]\"", ""},
      {"ends with a backslash", "[player2]\nname=x\\", ""},
      {"ends with a line joined to the next", "[player2]\nname=x\\\r", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto after = ini::withValues(c.before, kSection, recordWrites());
    ASSERT_TRUE(after.has_value());
    if (!c.after.isEmpty()) {
      EXPECT_EQ(*after, c.after);
    }
    expectOnlyTheRecordChanged(c.before, *after, recordWrites());
  }
}

TEST(IniText, EditOfRandomBytesKeepsWhatQtReadsInThem) {
  std::mt19937 random(7);
  for (int n = 0; n < 300; ++n) {
    const QByteArray before = randomText(random, 1 + n % 200);
    SCOPED_TRACE(before.toHex().toStdString());
    const auto after = ini::withValues(before, kSection, recordWrites("N\"a,m=e;"));
    ASSERT_TRUE(after.has_value());
    expectOnlyTheRecordChanged(before, *after, recordWrites("N\"a,m=e;"));
    // Read in pieces, the edit comes out the same.
    const auto pieces = ini::edit(inPieces(before, 3), kSection, recordWrites("N\"a,m=e;"));
    ASSERT_TRUE(pieces.has_value());
    QByteArray joined;
    for (const auto& p : *pieces) joined += p.bytes.isNull() ? before.sliced(p.from, p.to - p.from) : p.bytes;
    EXPECT_EQ(joined, *after);
  }
}

TEST(IniText, AFailedReadEditsNothing) {
  const auto failing = [](char*, qsizetype) { return qsizetype{-1}; };
  QHash<QString, QString> values;
  EXPECT_FALSE(ini::sectionValues(failing, kSection, values));
  EXPECT_FALSE(ini::edit(failing, kSection, recordWrites()).has_value());
}

}  // namespace
