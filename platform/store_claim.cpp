#include "platform/store_claim.hpp"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace platform {

namespace {

// The program ends at once, without unwinding (see ProcessLifetime): the
// claim's file goes on the way out, as it would here.
FileLock* liveLock = nullptr;

void letGoAtTheEnd() {
  if (liveLock) liveLock->release();
}

}  // namespace

StoreClaim::StoreClaim(const QString& storePath) {
  const QFileInfo store(storePath);
  const QString file = store.exists() ? store.canonicalFilePath() : store.absoluteFilePath();
  path_ = file + QStringLiteral(".running");
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const auto result = lock_.take(path_, [](int) { return false; });
  heldByAnother_ = result == FileLock::Result::Busy;
  if (result == FileLock::Result::Held && !liveLock) {
    [[maybe_unused]] static const bool registered = std::at_quick_exit(letGoAtTheEnd) == 0;
    liveLock = &lock_;
  }
}

StoreClaim::~StoreClaim() {
  if (liveLock == &lock_) liveLock = nullptr;
}

}  // namespace platform
