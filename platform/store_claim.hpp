// One running copy of the game per settings store. Two copies on one store
// each save the record they hold, and the one that saves last puts back what
// it read at its start over what the other saved since.
#pragma once

#include "platform/file_lock.hpp"

#include <QString>

#include <vector>

namespace platform {

// Kernel locks held from the start of the program to its end, so a copy
// that was killed frees them at once. They sit at the file the store path
// finally names, links followed, whether the file is there yet or not:
//
// - where the claim's file (that file's name with ".running") can be made
//   or opened, an exclusive lock on it, and a shared one on its folder;
// - where it cannot (a read-only folder, a file this user cannot read), an
//   exclusive lock on the folder, so a copy on either way sees the other;
// - where the folder cannot be made or opened, the nearest folder above it
//   that opens stands for it, if it is this user's own;
// - each way also holds a shared lock on every folder above, up to the top,
//   that this user owns, so a copy whose folder was missing or closed when
//   it started still meets one that came after it was mended.
//
// Other stores in one read-only folder, or below a stand-in folder, refuse
// one another too: rare, and safe.
class StoreClaim {
 public:
  explicit StoreClaim(const QString& storePath);
  ~StoreClaim();
  StoreClaim(const StoreClaim&) = delete;
  StoreClaim& operator=(const StoreClaim&) = delete;

  // Another running copy holds the store.
  bool heldByAnother() const { return heldByAnother_; }
  // This program holds it.
  bool held() const { return held_; }
  // Why nothing could be claimed at all, or empty: the folder, the nearest
  // one above it that opens, and what stood in the way.
  QString failure() const { return failure_; }
  // The file that marks the claim, where it can be made.
  QString path() const { return path_; }

 private:
  // Shared locks on this user's folders above `folder`; false where
  // another copy holds one of them for itself.
  bool holdFoldersAbove(const QString& folder);
  void letGo();

  QString path_;
  FileLock lock_;
  std::vector<int> folders_;
  bool held_ = false;
  bool heldByAnother_ = false;
  QString failure_;
};

}  // namespace platform
