// A lock the kernel holds for this process on a file at a path. It lasts
// until it is let go or the program ends, however it ends: a file that a
// killed program left is taken over at once, and one that a running program
// holds, or has just made and is about to lock, is never taken from it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

class FileLock {
 public:
  enum class Result { Held, Busy, Failed };

  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path`, making the file where there is none, and
  // writes this program's id into it for those who look; a file this user
  // cannot write, or a read-only disk's, is locked as it is. While another
  // program holds it, or keeps putting a new file in its place, tries again
  // for as long as keepWaiting(milliseconds waited so far) says. Busy and
  // Failed leave the system's error number in error().
  Result take(const QString& path, const std::function<bool(int waitedMs)>& keepWaiting);
  bool held() const { return fd_ >= 0; }
  int error() const { return error_; }
  // Removes the file while still holding it, then lets it go: a program
  // that waited on it finds it gone and makes a new one.
  void release();

 private:
  QByteArray path_;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
