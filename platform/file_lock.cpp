#include "platform/file_lock.hpp"

#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// In the form Qt's lock files take (id, program, machine), so a program
// that locks the file through Qt sees a running holder and waits.
QByteArray holderText() {
  char exe[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  QByteArray program = n > 0 ? QByteArray(exe, static_cast<qsizetype>(n)) : QByteArray("quelmar");
  program = program.mid(program.lastIndexOf('/') + 1);
  return QByteArray::number(::getpid()) + '\n' + program + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

}  // namespace

FileLock::Result FileLock::take(const QString& path, const std::function<bool(int)>& keepWaiting) {
  release();
  error_ = 0;
  const QByteArray name = QFile::encodeName(path);
  const auto begin = std::chrono::steady_clock::now();
  auto pause = std::chrono::milliseconds(1);
  // Whether to try again after a pause; sets Busy's error where not.
  const auto waitOnce = [&] {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
    if (!keepWaiting(static_cast<int>(std::min<long long>(waited.count(), INT_MAX)))) {
      error_ = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
    return true;
  };
  while (true) {
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0 && errno == EINTR) continue;
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
      // A kernel lock needs no write permission: a lock file that someone
      // else made, or that stands on a read-only disk, locks as well read.
      const int refused = errno;
      fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
      if (fd < 0 && errno == EINTR) continue;
      if (fd < 0 && errno == ENOENT) errno = refused;
    }
    if (fd < 0) {
      error_ = errno;
      return Result::Failed;
    }
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      error_ = held.st_mode == 0 ? errno : EINVAL;
      ::close(fd);
      return Result::Failed;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
      // Its last holder removes it before letting go: a file we locked after
      // that is no longer the lock, and a new one is made.
      if (::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        fd_ = fd;
        path_ = name;
        const QByteArray text = holderText();
        [[maybe_unused]] const ssize_t noted =
            ::ftruncate(fd, 0) == 0 ? ::pwrite(fd, text.constData(), static_cast<std::size_t>(text.size()), 0) : 0;
        return Result::Held;
      }
      // Another program has put a new file there: it waits like a holder,
      // so a path that keeps changing cannot hold us for ever.
      ::close(fd);
      if (!waitOnce()) return Result::Busy;
      continue;
    }
    const int why = errno;
    ::close(fd);
    if (why != EWOULDBLOCK) {
      error_ = why;
      return Result::Failed;
    }
    if (!waitOnce()) return Result::Busy;
  }
}

void FileLock::release() {
  if (fd_ < 0) return;
  // Left behind where the folder refuses the removal; the next taker locks it as it is.
  ::unlink(path_.constData());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
