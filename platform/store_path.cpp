#include "platform/store_path.hpp"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// An absolute path split at its last slash, as written: ".." is not
// cleaned away, since after a link it leads from where the link leads.
std::pair<QString, QString> folderAndName(const QString& path) {
  return {folderOf(path), path.mid(path.lastIndexOf(u'/') + 1)};
}

QString joined(const QString& folder, const QString& name) {
  return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The folder with its links followed; a part not made yet is kept as
// written below the nearest folder above it that is there.
QString realFolder(const QString& folder) {
  char resolved[PATH_MAX];
  if (::realpath(QFile::encodeName(folder).constData(), resolved)) return QFile::decodeName(resolved);
  const auto [parent, name] = folderAndName(folder);
  if (parent == folder) return folder;
  return QDir::cleanPath(joined(realFolder(parent), name));
}

// The link's own text, or nothing where the path is no link.
QString linkText(const QString& path) {
  char text[PATH_MAX];
  const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text, sizeof text - 1);
  return n > 0 ? QFile::decodeName(QByteArray(text, static_cast<qsizetype>(n))) : QString();
}

}  // namespace

QString finalFile(const QString& path) {
  QString file = QDir::isAbsolutePath(path) ? path : joined(QDir::currentPath(), path);
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    const auto [written, name] = folderAndName(file);
    // A relative link is followed from the folder it really stands in.
    const QString folder = realFolder(written);
    file = joined(folder, name);
    const QString target = linkText(file);
    if (target.isEmpty()) return file;
    file = QDir::isAbsolutePath(target) ? target : joined(folder, target);
  }
  return file;
}

QString folderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

int makeFolders(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  struct stat st {};
  if (::stat(name.constData(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const QString parent = folderOf(folder);
  if (parent != folder)
    if (const int error = makeFolders(parent)) return error;
  return ::mkdir(name.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace platform
