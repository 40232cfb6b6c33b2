// Taking the kernel lock on a file at a path, with the path's lstat and the
// lock's fstat seen through stand-ins that this test program puts in front of
// the C library's, so a test can make them lie or fail.
#include "platform/file_lock.hpp"
#include "tests/app/ordinary_user.hpp"
#include "tests/support/interpose.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Faults {
  // lstat of this path reports another file, this many times more; then the
  // truth, so a taker that never gives up still ends.
  std::string otherFileAt;
  int otherFileFor = 0;
  int looksAtPath = 0;  // lstat calls on otherFileAt
  // fstat of a descriptor open on this path fails with this error.
  std::string fstatFailsOn;
  int fstatError = 0;
};
Faults faults;

using test::pathOf;
using test::real;

template <typename Stat>
int lyingLstat(int (*next)(const char*, Stat*), const char* path, Stat* st) {
  const int result = next(path, st);
  if (faults.otherFileAt.empty() || faults.otherFileAt != path) return result;
  ++faults.looksAtPath;
  if (result == 0 && faults.otherFileFor > 0) {
    --faults.otherFileFor;
    ++st->st_ino;
  }
  return result;
}

template <typename Stat>
int failingFstat(int (*next)(int, Stat*), int fd, Stat* st) {
  if (faults.fstatError != 0 && pathOf(fd) == faults.fstatFailsOn) {
    errno = faults.fstatError;
    return -1;
  }
  return next(fd, st);
}

}  // namespace

// Both names, whichever the library's build calls.
extern "C" int lstat(const char* path, struct stat* st) {
  static const auto next = real<int (*)(const char*, struct stat*)>("lstat");
  return lyingLstat(next, path, st);
}
extern "C" int lstat64(const char* path, struct stat64* st) {
  static const auto next = real<int (*)(const char*, struct stat64*)>("lstat64");
  return lyingLstat(next, path, st);
}
extern "C" int fstat(int fd, struct stat* st) {
  static const auto next = real<int (*)(int, struct stat*)>("fstat");
  return failingFstat(next, fd, st);
}
extern "C" int fstat64(int fd, struct stat64* st) {
  static const auto next = real<int (*)(int, struct stat64*)>("fstat64");
  return failingFstat(next, fd, st);
}

namespace {

using Result = platform::FileLock::Result;

}  // namespace

namespace platform {
void PrintTo(FileLock::Result result, std::ostream* out) {
  *out << (result == FileLock::Result::Held ? "Held" : result == FileLock::Result::Busy ? "Busy" : "Failed");
}
}  // namespace platform

namespace {

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faults = {};
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { faults = {}; }
  QString path() const { return QDir(dir.path()).filePath("velmora.ini.lock"); }
  std::string name() const { return QFile::encodeName(path()).toStdString(); }
  static auto never() {
    return [](int) { return false; };
  }
  QTemporaryDir dir;
};

// Each time the file is locked the path names another one, as when other
// programs keep replacing it: the taker waits as on a holder, asks whether
// to go on, pauses between tries, and gives up when told.
TEST_F(FileLockTest, APathThatKeepsNamingAnotherFileIsWaitedOnAndGivenUp) {
  faults.otherFileAt = name();
  faults.otherFileFor = 100000;  // far beyond the tries a taker that waits makes
  std::vector<int> asked;
  platform::FileLock lock;
  const Result result = lock.take(path(), [&](int waitedMs) {
    asked.push_back(waitedMs);
    return asked.size() < 5;
  });
  const int looks = faults.looksAtPath;
  faults = {};
  EXPECT_EQ(result, Result::Busy);
  EXPECT_EQ(lock.error(), EWOULDBLOCK);
  EXPECT_FALSE(lock.held());
  ASSERT_EQ(asked.size(), 5u);
  // One look at the path per try, and a pause of 1, 2, 4 and 8 ms between them.
  EXPECT_EQ(looks, 5);
  EXPECT_GE(asked.back(), 15);
}

// A lock file whose status cannot be read fails the take with the system's
// own reason, not a made-up one.
TEST_F(FileLockTest, AFailingStatusReadIsReportedWithItsOwnError) {
  for (const int error : {EIO, EOVERFLOW, ENOMEM}) {
    SCOPED_TRACE(error);
    faults.fstatFailsOn = name();
    faults.fstatError = error;
    platform::FileLock lock;
    const Result result = lock.take(path(), never());
    faults = {};
    EXPECT_EQ(result, Result::Failed);
    EXPECT_EQ(lock.error(), error);
    EXPECT_FALSE(lock.held());
  }
}

// A kernel lock needs no write permission: a lock file this user may only
// read is taken as it is, and keeps others out while held.
void expectTakenAsItIs(const QString& path) {
  AsOrdinaryUser user;
  platform::FileLock lock;
  ASSERT_EQ(lock.take(path, [](int) { return false; }), Result::Held) << std::strerror(lock.error());
  EXPECT_TRUE(lock.held());
  platform::FileLock other;
  EXPECT_EQ(other.take(path, [](int) { return false; }), Result::Busy);
  EXPECT_EQ(other.error(), EWOULDBLOCK);
}

TEST_F(FileLockTest, AReadOnlyLockFileOfThisUsersIsTaken) {
  QFile(path()).open(QIODevice::WriteOnly);
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
  expectTakenAsItIs(path());
}

TEST_F(FileLockTest, AnotherUsersLockFileIsTaken) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  QFile(path()).open(QIODevice::WriteOnly);
  ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 4242, 4242), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
  expectTakenAsItIs(path());
}

}  // namespace
