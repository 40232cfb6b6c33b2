#include "platform/ini_text.hpp"

#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace platform::ini {

namespace {

// Qt's reading, step by step: a line may run on over several while a quote is
// open or a backslash ends it, a ';' at its start makes it a comment and one
// after it ends it. Anything we read differently from Qt would show the
// player another record than Qt-written files hold.

enum : unsigned char { Space = 1, Special = 2 };

constexpr std::array<unsigned char, 256> kTraits = [] {
  std::array<unsigned char, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] |= Space;
  for (unsigned char c : {'\n', '\r', '"', ';', '=', '\\'}) t[c] |= Special;
  return t;
}();

constexpr QByteArrayView kByteOrderMark = "\xef\xbb\xbf";

unsigned char at(QByteArrayView data, qsizetype i) { return static_cast<unsigned char>(data[i]); }

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

QByteArrayView trimmed(QByteArrayView v) {
  while (!v.isEmpty() && isBlank(at(v, 0))) v = v.sliced(1);
  while (!v.isEmpty() && isBlank(at(v, v.size() - 1))) v.chop(1);
  return v;
}

struct Line {
  qsizetype start = 0;
  qsizetype length = 0;
  qsizetype equals = -1;  // the first '=' outside quotes
};

class Lexer {
 public:
  Lexer(QByteArrayView data, qsizetype from) : data_(data), pos_(from) {}
  // Where the last line stopped: its line break, a ';' or the end.
  qsizetype position() const { return pos_; }

  bool next(Line& line) {
    const qsizetype size = data_.size();
    bool inQuotes = false;
    line.equals = -1;
    qsizetype start = pos_;
    while (start < size && (kTraits[at(data_, start)] & Space)) ++start;
    qsizetype i = start;
    while (i < size) {
      unsigned char ch = at(data_, i);
      while (!(kTraits[ch] & Special)) {
        if (++i == size) return finish(line, start, i);
        ch = at(data_, i);
      }
      ++i;
      if (ch == '=') {
        if (!inQuotes && line.equals == -1) line.equals = i - 1;
      } else if (ch == '\n' || ch == '\r') {
        if (i == start + 1)
          ++start;
        else if (!inQuotes)
          return finish(line, start, i - 1);
      } else if (ch == '\\') {
        if (i < size) {
          const unsigned char escaped = at(data_, i++);
          if (i < size) {
            const unsigned char after = at(data_, i);
            if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n')) ++i;
          }
        }
      } else if (ch == '"') {
        inQuotes = !inQuotes;
      } else if (i == start + 1) {  // ';' opening a comment
        while (i < size && at(data_, i) != '\n' && at(data_, i) != '\r') ++i;
        while (i < size && (kTraits[at(data_, i)] & Space)) ++i;
        start = i;
      } else if (!inQuotes) {  // ';' ending the line
        return finish(line, start, i - 1);
      }
    }
    return finish(line, start, i);
  }

 private:
  bool finish(Line& line, qsizetype start, qsizetype end) {
    pos_ = end;
    line.start = start;
    line.length = end - start;
    return line.length > 0;
  }

  QByteArrayView data_;
  qsizetype pos_;
};

void unescapeKey(QByteArrayView key, QString& result) {
  const QString decoded = QString::fromUtf8(key);
  const qsizetype size = decoded.size();
  qsizetype i = 0;
  while (i < size) {
    char16_t ch = decoded.at(i).unicode();
    if (ch == '\\') {
      result += u'/';
      ++i;
      continue;
    }
    if (ch != '%' || i == size - 1) {
      result += QChar(ch);
      ++i;
      continue;
    }
    int digits = 2;
    qsizetype first = i + 1;
    if (decoded.at(first).unicode() == 'U') {
      ++first;
      digits = 4;
    }
    bool ok = false;
    if (first + digits <= size) ch = QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
    if (!ok) {
      result += u'%';
      ++i;
      continue;
    }
    result += QChar(ch);
    i = first + digits;
  }
}

// The section a header opens, with its "/"; empty for the general section.
QString sectionPrefix(QByteArrayView header) {
  qsizetype end = header.indexOf(']');
  if (end < 0) end = header.size();
  const QByteArrayView name = trimmed(header.first(end).sliced(1));
  if (name.toByteArray().compare("general", Qt::CaseInsensitive) == 0) return {};
  QString prefix;
  if (name.toByteArray().compare("%general", Qt::CaseInsensitive) == 0)
    prefix = QString::fromLatin1(name.sliced(1));
  else
    unescapeKey(name, prefix);
  return prefix + u'/';
}

void chopTrailingBlanks(QString& s, qsizetype limit) {
  while (s.size() - 1 >= limit && (s.back() == u' ' || s.back() == u'\t')) s.chop(1);
}

bool isHexDigit(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A value's text and, when it holds unquoted commas, its list. True for a list.
bool unescapeValue(QByteArrayView str, QString& text, QStringList& list) {
  static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                         {'r', '\r'}, {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                                         {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
  enum class State { SkipSpaces, Normal, Hex, Octal, End };
  bool isList = false;
  bool inQuotes = false;
  bool quoted = false;
  char16_t escapeValue = 0;
  qsizetype i = 0;
  qsizetype chopLimit = 0;
  QStringDecoder fromUtf8(QStringDecoder::Utf8);
  State state = State::SkipSpaces;

  while (state != State::End) {
    switch (state) {
      case State::SkipSpaces:
        while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) ++i;
        state = State::Normal;
        break;

      case State::Normal: {
        chopLimit = text.size();
        State nextState = State::End;
        bool left = false;
        while (i < str.size() && !left) {
          const char c = str[i];
          if (c == '\\') {
            ++i;
            if (i >= str.size()) {
              left = true;
              nextState = State::End;
              break;
            }
            const char e = str[i++];
            bool named = false;
            for (const auto& code : kEscapes) {
              if (e == code[0]) {
                text += QLatin1Char(code[1]);
                named = true;
                break;
              }
            }
            if (named) {
              chopLimit = text.size();
              continue;
            }
            if (e == 'x') {
              escapeValue = 0;
              if (i >= str.size()) {
                left = true;
                nextState = State::End;
                break;
              }
              if (isHexDigit(static_cast<unsigned char>(str[i]))) {
                left = true;
                nextState = State::Hex;
                break;
              }
            } else if (e >= '0' && e <= '7') {
              escapeValue = static_cast<char16_t>(e - '0');
              left = true;
              nextState = State::Octal;
              break;
            } else if (e == '\n' || e == '\r') {
              if (i < str.size()) {
                const char after = str[i];
                if ((after == '\n' || after == '\r') && after != e) ++i;
              }
            }
            // Anything else after a backslash is dropped.
            chopLimit = text.size();
          } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
              left = true;
              nextState = State::SkipSpaces;
            }
          } else if (c == ',' && !inQuotes) {
            if (!quoted) chopTrailingBlanks(text, chopLimit);
            if (!isList) {
              isList = true;
              list.clear();
            }
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            left = true;
            nextState = State::SkipSpaces;
          } else {
            qsizetype j = i + 1;
            while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') ++j;
            text += fromUtf8(str.sliced(i, j - i));
            i = j;
          }
        }
        if (!left) {
          if (!quoted) chopTrailingBlanks(text, chopLimit);
          nextState = State::End;
        }
        state = nextState;
        break;
      }

      case State::Hex:
      case State::Octal: {
        const bool hex = state == State::Hex;
        while (true) {
          if (i >= str.size()) {
            text += QChar(escapeValue);
            state = State::End;
            break;
          }
          char c = str[i];
          if (hex && c >= 'a') c = static_cast<char>(c - ('a' - 'A'));
          const bool digit = hex ? ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) : (c >= '0' && c <= '7');
          if (!digit) {
            text += QChar(escapeValue);
            state = State::Normal;
            break;
          }
          escapeValue = static_cast<char16_t>(hex ? (escapeValue << 4) + (c <= '9' ? c - '0' : c - 'A' + 10)
                                                  : (escapeValue << 3) + (c - '0'));
          ++i;
        }
        break;
      }

      case State::End:
        break;
    }
  }
  if (isList) list.append(text);
  return isList;
}

int argumentCount(QStringView s, qsizetype open) {
  const QStringView args = s.sliced(open + 1);
  return static_cast<int>(args.count(u' ') + args.count(u')'));
}

QVariant stringToVariant(const QString& s) {
  if (s.startsWith(u'@')) {
    if (s.endsWith(u')')) {
      if (s.startsWith(QLatin1String("@ByteArray(")))
        return QVariant(QStringView(s).sliced(11).chopped(1).toLatin1());
      if (s.startsWith(QLatin1String("@String("))) return QVariant(QStringView(s).sliced(8).chopped(1).toString());
      if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
        const bool dateTime = s.at(1) == u'D';
        QByteArray bytes = QStringView(s).sliced(dateTime ? 10 : 9).toLatin1();
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        QVariant result;
        stream >> result;
        return result;
      }
      // Geometry values are never text; only their argument count decides
      // whether they are taken as such.
      if (s.startsWith(QLatin1String("@Rect(")) && argumentCount(s, 5) == 4) return QVariant(QRect());
      if ((s.startsWith(QLatin1String("@Size(")) || s.startsWith(QLatin1String("@Point("))) &&
          argumentCount(s, s.indexOf(u'(')) == 2)
        return QVariant(QSize());
      if (s == QLatin1String("@Invalid()")) return {};
    }
    if (s.startsWith(QLatin1String("@@"))) return QVariant(s.sliced(1));
  }
  return QVariant(s);
}

QVariant listToVariant(QStringList list) {
  for (QString& item : list) {
    if (!item.startsWith(u'@')) continue;
    if (item.size() < 2 || item.at(1) != u'@') {
      QVariantList variants;
      for (const QString& each : list) variants.append(stringToVariant(each));
      return variants;
    }
    item.remove(0, 1);
  }
  return list;
}

QString valueText(QByteArrayView raw) {
  QString text;
  QStringList list;
  const QVariant value = unescapeValue(raw, text, list) ? listToVariant(list) : stringToVariant(text);
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
  return value.toString();
}

struct KeyLine {
  QString key;            // below the section
  QByteArrayView value;
  qsizetype lineStart;    // the line's first byte, blanks before it included
  qsizetype lineEnd;      // past its line break
};

// Past the line break of the line that the lexer stopped in.
qsizetype endOfLine(QByteArrayView text, qsizetype pos) {
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
  return pos;
}

bool endsLine(QByteArrayView text) { return text.isEmpty() || text.back() == '\n' || text.back() == '\r'; }

// What a scan leaves for an edit at the end of the text.
struct Ending {
  qsizetype size = 0;        // of the whole text
  qsizetype contentStart = 0;  // past a byte order mark
  qsizetype lastStart = 0;   // where the last line's reading began: after a line break, or at contentStart
  QByteArray tail;           // the text from lastStart on
  QByteArray lineBreak = "\n";
};

constexpr qsizetype kPiece = 1 << 20;

// Reads the text piece by piece, so a large file never sits in memory whole,
// and calls onHeader(prefix, endOfHeaderLine, endedBeforeTheEnd) for each
// section header and onKey(KeyLine) for each key line in a section whose
// prefix is `wanted`. Positions count from the start of the text.
template <typename OnHeader, typename OnKey>
bool scan(const Reader& read, const QString& wanted, Ending& ending, OnHeader onHeader, OnKey onKey) {
  std::vector<char> buffer(kPiece);
  qsizetype length = 0;  // bytes held
  qsizetype base = 0;    // position of buffer[0]
  bool atEnd = false;
  // New lines are written with the text's own line break: the one its first
  // "\n" ends with, else a lone "\r" if it has one.
  bool lineBreakFound = false;
  bool sawReturn = false;
  char before = 0;
  const auto fill = [&] {
    if (length == static_cast<qsizetype>(buffer.size())) buffer.resize(buffer.size() * 2);
    const qsizetype got = read(buffer.data() + length, static_cast<qsizetype>(buffer.size()) - length);
    if (got < 0) return false;
    for (qsizetype i = length; i < length + got && !lineBreakFound; before = buffer[i++]) {
      if (buffer[i] == '\n') {
        lineBreakFound = true;
        ending.lineBreak = before == '\r' ? "\r\n" : "\n";
      }
      sawReturn = sawReturn || buffer[i] == '\r';
    }
    atEnd = got == 0;
    length += got;
    return true;
  };
  while (!atEnd && length < kByteOrderMark.size())
    if (!fill()) return false;
  ending.contentStart = QByteArrayView(buffer.data(), length).startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;

  qsizetype pos = ending.contentStart;  // in the buffer: where the next line's reading begins
  qsizetype nextStart = pos;            // in the text: past the last line break read
  qsizetype lastStart = pos;
  bool relevant = false;
  while (true) {
    const QByteArrayView data(buffer.data(), length);
    Lexer lexer(data, pos);
    Line line;
    const bool got = lexer.next(line);
    const qsizetype lineEnd = endOfLine(data, lexer.position());
    if (lineEnd >= length && !atEnd) {
      // The line may go on in the next piece: keep it, and the last line
      // read for the ending, and read on.
      const qsizetype from = std::min(pos, lastStart - base);
      std::memmove(buffer.data(), buffer.data() + from, length - from);
      length -= from;
      base += from;
      pos -= from;
      if (!fill()) return false;
      continue;
    }
    if (!got) break;
    lastStart = nextStart;
    nextStart = base + lineEnd;
    const QByteArrayView bytes = data.sliced(line.start, line.length);
    if (bytes.startsWith('[')) {
      const QString prefix = sectionPrefix(bytes);
      relevant = prefix == wanted;
      onHeader(prefix, base + lineEnd, lexer.position() < length);
    } else if (line.equals >= 0 && relevant) {
      QString key;
      unescapeKey(trimmed(data.sliced(line.start, line.equals - line.start)), key);
      qsizetype start = line.start;
      while (start > pos && (data[start - 1] == ' ' || data[start - 1] == '\t')) --start;
      // Qt's lookup tidies the slashes of a key it is given, so a stored key
      // with an empty part can never be found.
      if (!key.isEmpty() && !key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QLatin1String("//")))
        onKey(KeyLine{std::move(key), data.sliced(line.equals + 1, line.start + line.length - line.equals - 1),
                    base + start, base + lineEnd});
    }
    pos = lexer.position();
  }
  if (!lineBreakFound && sawReturn) ending.lineBreak = "\r";
  ending.size = base + length;
  ending.lastStart = lastStart;
  ending.tail = QByteArray(buffer.data() + (lastStart - base), length - (lastStart - base));
  return true;
}

Reader readerOf(QByteArrayView text) {
  return [text, pos = qsizetype{0}](char* into, qsizetype max) mutable {
    const qsizetype n = std::min(max, text.size() - pos);
    std::memcpy(into, text.data() + pos, n);
    pos += n;
    return n;
  };
}

using Removals = std::map<qsizetype, qsizetype>;  // start -> end of each old line

// The old text's range [from, to) with the removals in it left out.
void keep(std::vector<Piece>& pieces, const Removals& removals, qsizetype from, qsizetype to) {
  for (auto it = removals.upper_bound(from - 1); it != removals.end() && it->first < to; ++it) {
    if (it->first > from) pieces.push_back({from, it->first, {}});
    from = std::max(from, it->second);
  }
  if (from < to) pieces.push_back({from, to, {}});
}

bool readsBack(const QByteArray& text, const QString& section, const std::vector<SettingsStore::Write>& writes) {
  const QHash<QString, QString> back = sectionValues(text, section);
  QHash<QString, QString> expected;  // a key given twice counts with its later text
  for (const auto& w : writes) expected.insert(w.key, w.text);
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    const auto found = back.find(it.key());
    if (found == back.end() || *found != *it) return false;
  }
  return true;
}

}  // namespace

bool sectionValues(const Reader& read, const QString& section, QHash<QString, QString>& values) {
  // As Qt looks a key up: in the sections of that name, merged, the later
  // line winning. A key written with its path under another section, which
  // Qt's lookup passes over too, does not count.
  Ending ending;
  values.clear();
  const bool ok = scan(
      read, section + u'/', ending, [](const QString&, qsizetype, bool) {},
      [&](const KeyLine& line) { values.insert(line.key, valueText(line.value)); });
  if (!ok) values.clear();
  return ok;
}

QHash<QString, QString> sectionValues(QByteArrayView text, const QString& section) {
  QHash<QString, QString> values;
  sectionValues(readerOf(text), section, values);
  return values;
}

std::optional<std::vector<Piece>> edit(const Reader& read, const QString& section,
                                       const std::vector<SettingsStore::Write>& writes) {
  const QString wanted = section + u'/';
  QSet<QString> replaced;
  for (const auto& w : writes) replaced.insert(w.key);

  Removals removals;
  qsizetype afterHeader = -1;
  bool headerClosed = false;
  Ending ending;
  const bool ok = scan(
      read, wanted, ending,
      [&](const QString& prefix, qsizetype end, bool closed) {
        if (afterHeader < 0 && prefix == wanted) {
          afterHeader = end;
          headerClosed = closed;
        }
      },
      [&](const KeyLine& line) {
        if (replaced.contains(line.key)) removals.emplace(line.lineStart, line.lineEnd);
      });
  if (!ok) return std::nullopt;

  const QByteArray& lineBreak = ending.lineBreak;
  QByteArray block;
  for (const auto& w : writes) block += escapedKey(w.key) + '=' + escapedValue(w.text) + lineBreak;
  const QByteArray header = '[' + escapedKey(section) + ']' + lineBreak;

  // After a header that ends its line, the new lines cannot run into
  // anything: nothing else changes how the text reads.
  if (afterHeader >= 0 && headerClosed) {
    if (!readsBack(header + block, section, writes)) return std::nullopt;
    std::vector<Piece> pieces;
    keep(pieces, removals, 0, afterHeader);
    pieces.push_back({0, 0, block});
    keep(pieces, removals, afterHeader, ending.size);
    return pieces;
  }

  // Otherwise the new lines go at the end, and the end of the text is read
  // again with them, from the last place where its reading began.
  QByteArray end;
  qsizetype from = 0;
  for (auto it = removals.lower_bound(ending.lastStart); it != removals.end(); ++it) {
    end += ending.tail.sliced(from, it->first - ending.lastStart - from);
    from = it->second - ending.lastStart;
  }
  end += ending.tail.sliced(from);
  if (!endsLine(end)) end += lineBreak;
  if (afterHeader < 0) {
    if (ending.size > ending.contentStart) end += lineBreak;
    end += header;
  }
  end += block;
  if (readsBack(end, section, writes)) {
    std::vector<Piece> pieces;
    keep(pieces, removals, 0, ending.lastStart);
    pieces.push_back({0, 0, end});
    return pieces;
  }

  // A text that ends inside an open quote swallows whatever follows it: then
  // the section goes first and the general section resumes after it.
  const QByteArray first = header + block + "[General]" + lineBreak;
  if (!readsBack(first, section, writes)) return std::nullopt;
  std::vector<Piece> pieces;
  keep(pieces, removals, 0, ending.contentStart);
  pieces.push_back({0, 0, first});
  keep(pieces, removals, ending.contentStart, ending.size);
  return pieces;
}

std::optional<QByteArray> withValues(QByteArrayView text, const QString& section,
                                     const std::vector<SettingsStore::Write>& writes) {
  const auto pieces = edit(readerOf(text), section, writes);
  if (!pieces) return std::nullopt;
  QByteArray out;
  for (const Piece& p : *pieces) out += p.bytes.isNull() ? text.sliced(p.from, p.to - p.from) : QByteArrayView(p.bytes);
  return out;
}

QByteArray escapedKey(const QString& key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  QByteArray result;
  for (const QChar qc : key) {
    char16_t ch = qc.unicode();
    if (ch == '/') {
      result += '\\';
    } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-' || ch == '.') {
      result += static_cast<char>(ch);
    } else if (ch <= 0xFF) {
      result += '%';
      result += kHex[ch / 16];
      result += kHex[ch % 16];
    } else {
      result += "%U";
      char digits[4];
      for (int j = 3; j >= 0; --j, ch >>= 4) digits[j] = kHex[ch % 16];
      result += QByteArrayView(digits, 4);
    }
  }
  return result;
}

QByteArray escapedValue(const QString& text) {
  QString str = text;
  if (str.contains(QChar::Null))
    str = QStringLiteral("@String(") + str + u')';
  else if (str.startsWith(u'@'))
    str.prepend(u'@');

  QByteArray result;
  QStringEncoder toUtf8(QStringEncoder::Utf8);
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  for (const QChar qc : str) {
    const char16_t ch = qc.unicode();
    if (ch == ';' || ch == ',' || ch == '=') needsQuotes = true;
    // "\x1" followed by "a" would read as "\x1a".
    if (escapeNextIfDigit && isHexDigit(ch)) {
      result += "\\x" + QByteArray::number(ch, 16);
      continue;
    }
    escapeNextIfDigit = false;
    switch (ch) {
      case 0: result += "\\0"; escapeNextIfDigit = true; break;
      case '\a': result += "\\a"; break;
      case '\b': result += "\\b"; break;
      case '\f': result += "\\f"; break;
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\t': result += "\\t"; break;
      case '\v': result += "\\v"; break;
      case '"':
      case '\\':
        result += '\\';
        result += static_cast<char>(ch);
        break;
      default:
        if (ch <= 0x1F) {
          result += "\\x" + QByteArray::number(ch, 16);
          escapeNextIfDigit = true;
        } else {
          result += QByteArray(toUtf8(QStringView(&qc, 1)));
        }
    }
  }
  if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' '))) {
    result.prepend('"');
    result += '"';
  }
  return result;
}

}  // namespace platform::ini
