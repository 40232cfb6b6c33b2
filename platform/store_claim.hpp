// One running copy of the game per settings store. Two copies on one store
// each save the record they hold, and the one that saves last puts back what
// it read at its start over what the other saved since.
#pragma once

#include "platform/file_lock.hpp"

#include <QString>

namespace platform {

// A kernel lock on a file beside the store, held from the start of the
// program to its end: a copy that was killed frees it at once. A store that
// is reached through links is claimed at the file it names.
class StoreClaim {
 public:
  explicit StoreClaim(const QString& storePath);
  ~StoreClaim();
  StoreClaim(const StoreClaim&) = delete;
  StoreClaim& operator=(const StoreClaim&) = delete;

  // Another running copy holds the store. Where the claim cannot be made at
  // all (a folder that takes no new file, say) the game runs unguarded: the
  // store then fails its saves as well, and says so.
  bool heldByAnother() const { return heldByAnother_; }
  bool held() const { return lock_.held(); }
  // The file that marks the claim.
  QString path() const { return path_; }

 private:
  QString path_;
  FileLock lock_;
  bool heldByAnother_ = false;
};

}  // namespace platform
