#include "platform/store_claim.hpp"

#include "platform/store_path.hpp"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The program ends at once, without unwinding (see ProcessLifetime): the
// claim's file goes on the way out, as it would here. The folders' locks
// end with the process.
FileLock* liveLock = nullptr;

void letGoAtTheEnd() {
  if (liveLock) liveLock->release();
}

const QString kTop = QStringLiteral("/");

int openFolder(const QString& folder) {
  int fd;
  do fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// 0, or the system's error number.
int lockFolder(int fd, int how) {
  int locked;
  do locked = ::flock(fd, how | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

bool ownFolder(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
}

}  // namespace

StoreClaim::StoreClaim(const QString& storePath) {
  const QString file = finalFile(storePath);
  path_ = file + QStringLiteral(".running");
  const QString folder = folderOf(file);
  const int notMade = makeFolders(folder);

  if (notMade == 0) {
    switch (lock_.take(path_, [](int) { return false; })) {
      case FileLock::Result::Busy:
        heldByAnother_ = true;
        return;
      case FileLock::Result::Held: {
        // A folder this user cannot read takes no lock from anyone: the
        // file then holds alone.
        if (const int fd = openFolder(folder); fd >= 0) {
          const int error = lockFolder(fd, LOCK_SH);
          if (error == 0) folders_.push_back(fd);
          else ::close(fd);
          if (error == EWOULDBLOCK) {
            letGo();
            heldByAnother_ = true;
            return;
          }
        }
        if (!holdFoldersAbove(folder)) {
          letGo();
          heldByAnother_ = true;
          return;
        }
        held_ = true;
        if (!liveLock) {
          [[maybe_unused]] static const bool registered = std::at_quick_exit(letGoAtTheEnd) == 0;
          liveLock = &lock_;
        }
        return;
      }
      case FileLock::Result::Failed:
        break;
    }
  }

  // No file to lock: the folder itself, for this copy alone.
  QString at = folder;
  int fd = notMade == 0 ? openFolder(at) : -1;
  const int refused = notMade != 0 ? notMade : fd < 0 ? errno : 0;
  const QString why = QStringLiteral("its folder ") + folder +
                      (notMade != 0 ? QStringLiteral(" cannot be made (") : QStringLiteral(" cannot be opened (")) +
                      systemReason(refused) + u')';
  while (fd < 0 && at != kTop) {
    at = folderOf(at);
    fd = openFolder(at);
    // Another user's folder is not ours to shut to everyone below it.
    if (fd >= 0 && !ownFolder(fd)) {
      ::close(fd);
      failure_ = why + QStringLiteral(", and the nearest folder above it, ") + at +
                 QStringLiteral(", is another user's");
      return;
    }
  }
  if (fd < 0) {
    failure_ = why;
    return;
  }
  if (const int error = lockFolder(fd, LOCK_EX)) {
    ::close(fd);
    if (error == EWOULDBLOCK) heldByAnother_ = true;
    else failure_ = QStringLiteral("the folder ") + at + QStringLiteral(" takes no lock (") + systemReason(error) + u')';
    return;
  }
  folders_.push_back(fd);
  if (!holdFoldersAbove(at)) {
    letGo();
    heldByAnother_ = true;
    return;
  }
  held_ = true;
}

StoreClaim::~StoreClaim() {
  if (liveLock == &lock_) liveLock = nullptr;
  letGo();
}

bool StoreClaim::holdFoldersAbove(const QString& folder) {
  for (QString at = folder; at != kTop;) {
    at = folderOf(at);
    const int fd = openFolder(at);
    if (fd < 0) continue;
    // Only this user's own folders can stand in for a store below them.
    if (!ownFolder(fd)) {
      ::close(fd);
      continue;
    }
    const int error = lockFolder(fd, LOCK_SH);
    if (error == 0) {
      folders_.push_back(fd);
      continue;
    }
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
  }
  return true;
}

void StoreClaim::letGo() {
  lock_.release();
  for (const int fd : folders_) ::close(fd);
  folders_.clear();
  held_ = false;
}

}  // namespace platform
