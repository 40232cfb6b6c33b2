// Saves one key through the real settings store, as a program of its own, so
// the tests can run several at once on one store. It can be stopped at the
// two moments that matter to another program saving meanwhile: after its
// store lock exists but before it is locked, and before its new copy
// replaces the store. The stops hold the lock and file calls of this program
// (ours, and Qt's inside its library), so they work whatever takes the lock.
//
//   store_saver STORE SECTION KEY VALUE [--wait MS] [--hold-at-lock DIR]
//               [--hold-at-rename DIR] [--terminable] [--claim] [--repeat N]
//
// A stop writes DIR/at-lock (or at-rename), then waits for DIR/go-lock (or
// go-rename). With --hold-at-lock, each later attempt on the lock writes
// DIR/tries-again. --terminable catches a terminate as the game does.
// --claim first claims the store as the game does at its start.
// --repeat N makes N saves one after another, of KEY1 to KEYN, each VALUE,
// and stops at the first that fails.
// Exit code 0: saved; 1: not saved (the reason on standard error); 3: the
// store is claimed by another program, nothing done.
#include "platform/qt_platform.hpp"
#include "platform/store_claim.hpp"
#include "platform/store_path.hpp"
#include "platform/termination.hpp"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string lockPath;
std::string holdAtLock, holdAtRename;
bool lockHeldOnce = false, renameHeldOnce = false;

void mark(const std::string& dir, const char* name) {
  const int fd = ::open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

void await(const std::string& dir, const char* name) {
  const std::string go = dir + "/" + name;
  // A minute at most: a test that went wrong must not leave us behind.
  for (int i = 0; i < 30000 && ::access(go.c_str(), F_OK) != 0; ++i) ::usleep(2000);
}

bool namesTheLock(int fd) {
  char link[4096] = {};
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
  if (n <= 0) return false;
  // A removed file reads as "<name> (deleted)".
  return std::strncmp(link, lockPath.c_str(), lockPath.size()) == 0 &&
         (link[lockPath.size()] == '\0' || link[lockPath.size()] == ' ');
}

}  // namespace

extern "C" int flock(int fd, int operation) {
  static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  if (!holdAtLock.empty() && (operation & LOCK_EX) && namesTheLock(fd)) {
    if (!lockHeldOnce) {
      lockHeldOnce = true;
      mark(holdAtLock, "at-lock");
      await(holdAtLock, "go-lock");
    } else {
      mark(holdAtLock, "tries-again");
    }
  }
  return real(fd, operation);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
  if (!holdAtRename.empty() && !renameHeldOnce) {
    renameHeldOnce = true;
    mark(holdAtRename, "at-rename");
    await(holdAtRename, "go-rename");
  }
  return real(from, to);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 5) {
    std::fprintf(stderr, "usage: store_saver STORE SECTION KEY VALUE [options]\n");
    return 2;
  }
  int waitMs = 5000, repeat = 0;
  bool terminable = false, claim = false;
  for (int i = 5; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--terminable") {
      terminable = true;
    } else if (option == "--claim") {
      claim = true;
    } else if (i + 1 < argc && option == "--repeat") {
      repeat = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--wait") {
      waitMs = std::atoi(argv[++i]);
    } else if (i + 1 < argc && option == "--hold-at-lock") {
      holdAtLock = argv[++i];
    } else if (i + 1 < argc && option == "--hold-at-rename") {
      holdAtRename = argv[++i];
    } else {
      std::fprintf(stderr, "store_saver: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  const QString store = QString::fromLocal8Bit(argv[1]);
  // The lock is kept beside the file the store's links lead to.
  lockPath = QFile::encodeName(platform::finalFile(store)).toStdString() + ".lock";
  std::unique_ptr<platform::StoreClaim> claimed;
  if (claim) {
    claimed = std::make_unique<platform::StoreClaim>(store);
    if (claimed->heldByAnother()) return 3;
  }
  std::unique_ptr<platform::TerminationRequests> requests;
  if (terminable) requests = std::make_unique<platform::TerminationRequests>([] {});
  // Told of an end as the game's store is: by the program's lifetime.
  const platform::ProcessLifetime lifetime;
  platform::QtSettingsStore settings(store, waitMs, [&lifetime] { return lifetime.endRequested(); });
  const QString section = QString::fromLocal8Bit(argv[2]), key = QString::fromLocal8Bit(argv[3]),
                value = QString::fromLocal8Bit(argv[4]);
  for (int n = 1; n <= std::max(repeat, 1); ++n) {
    if (settings.writeSetting(section, repeat > 0 ? key + QString::number(n) : key, value)) continue;
    std::fprintf(stderr, "store_saver: not saved: %s\n", qPrintable(settings.writeFailure().reason));
    return 1;
  }
  return 0;
}
