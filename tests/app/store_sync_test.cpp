// What a save asks of the disk, seen through the system calls it makes: this
// test program puts its own open, close, fsync and rename in front of the C
// library's, so a test can watch them and make one fail as a full, failing
// or read-only disk would.
#include "platform/qt_platform.hpp"
#include "tests/support/interpose.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Disk {
  bool watching = false;
  std::vector<std::string> calls;  // "close <path>", "fsync <path>", "rename <from> <to>"
  std::string failClose;           // a close of a file whose name holds this fails with EIO
  int folderSyncError = 0;         // an fsync of a folder fails with this
  std::string refuseMaking;        // an open that makes a file whose name holds this fails...
  int refuseWith = 0;              // ...with this
};
Disk disk;

using test::pathOf;
using test::real;

}  // namespace

extern "C" int close(int fd) {
  static const auto next = real<int (*)(int)>("close");
  if (!disk.watching) return next(fd);
  const std::string path = pathOf(fd);
  disk.calls.push_back("close " + path);
  const int result = next(fd);
  if (!disk.failClose.empty() && path.find(disk.failClose) != std::string::npos) {
    errno = EIO;
    return -1;
  }
  return result;
}

extern "C" int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  if (!disk.watching) return next(fd);
  struct stat st {};
  const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  disk.calls.push_back("fsync " + pathOf(fd));
  if (folder && disk.folderSyncError != 0) {
    errno = disk.folderSyncError;
    return -1;
  }
  return next(fd);
}

namespace {

template <typename Open>
int refusingOpen(Open next, const char* path, int flags, std::va_list args) {
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  if (disk.watching && (flags & O_CREAT) && !disk.refuseMaking.empty() &&
      std::strstr(path, disk.refuseMaking.c_str())) {
    errno = disk.refuseWith;
    return -1;
  }
  return next(path, flags, mode);
}

}  // namespace

// Both names, whichever the library's build calls.
extern "C" int open(const char* path, int flags, ...) {
  static const auto next = real<int (*)(const char*, int, ...)>("open");
  std::va_list args;
  va_start(args, flags);
  const int fd = refusingOpen(next, path, flags, args);
  va_end(args);
  return fd;
}

extern "C" int open64(const char* path, int flags, ...) {
  static const auto next = real<int (*)(const char*, int, ...)>("open64");
  std::va_list args;
  va_start(args, flags);
  const int fd = refusingOpen(next, path, flags, args);
  va_end(args);
  return fd;
}

extern "C" int rename(const char* from, const char* to) {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  if (disk.watching) disk.calls.push_back(std::string("rename ") + from + " " + to);
  return next(from, to);
}

namespace {

class StoreSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    disk = {};
    ASSERT_TRUE(dir.isValid());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[player1]\nbank=5\n");
  }
  void TearDown() override { disk = {}; }
  QString path() const { return QDir(dir.path()).filePath("velmora.ini"); }
  std::string folder() const { return QFile::encodeName(dir.path()).toStdString(); }
  QByteArray contents() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool save(platform::QtSettingsStore& store) {
    disk.watching = true;
    const bool saved = store.writeSetting("player1", "bank", "10");
    disk.watching = false;
    return saved;
  }
  // The index of the first call that is this, or starts with it when asked; -1 for none.
  static int indexOf(const std::string& call, bool start = false) {
    for (std::size_t i = 0; i < disk.calls.size(); ++i)
      if (start ? disk.calls[i].starts_with(call) : disk.calls[i] == call) return static_cast<int>(i);
    return -1;
  }
  QTemporaryDir dir;
};

// The copy is written, synced and closed before it takes the store's name,
// and the folder is synced after, so the new name survives a power cut.
TEST_F(StoreSyncTest, ASaveReportedDoneIsOnDisk) {
  platform::QtSettingsStore store(path());
  ASSERT_TRUE(save(store));
  EXPECT_EQ(contents(), "[player1]\nbank=10\n");
  const int renamed = indexOf("rename ", true);
  ASSERT_GE(renamed, 0);
  // The copy's name, exactly as the clean-up of leftovers knows it.
  const QString from = QString::fromStdString(disk.calls[renamed]).split(u' ')[1];
  EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(
                                     QRegularExpression::escape(path()) + "\\.save-" +
                                     QString::number(::getpid()) + "-[0-9a-z]{13}"))
                  .match(from)
                  .hasMatch())
      << from.toStdString();
  const std::string copy = from.toStdString();
  const int synced = indexOf("fsync " + copy), closed = indexOf("close " + copy);
  EXPECT_GE(synced, 0);
  EXPECT_GE(closed, 0);
  EXPECT_LT(synced, renamed);
  EXPECT_LT(closed, renamed);
  const int folderSynced = indexOf("fsync " + folder());
  EXPECT_GT(folderSynced, renamed);
}

TEST_F(StoreSyncTest, ACopyWhoseCloseFailsNeverTakesTheStoresPlace) {
  disk.failClose = ".save-";
  platform::QtSettingsStore store(path());
  EXPECT_FALSE(save(store));
  EXPECT_EQ(store.writeFailure().error, EIO);
  EXPECT_EQ(indexOf("rename ", true), -1);
  EXPECT_EQ(contents(), "[player1]\nbank=5\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmora.ini"});
}

TEST_F(StoreSyncTest, AFolderThatCannotBeSyncedFailsTheSave) {
  disk.folderSyncError = EIO;
  platform::QtSettingsStore store(path());
  EXPECT_FALSE(save(store));
  EXPECT_EQ(store.writeFailure().error, EIO);
  // The next save tries again, and with the disk well it is done.
  disk.folderSyncError = 0;
  EXPECT_TRUE(save(store));
  EXPECT_EQ(contents(), "[player1]\nbank=10\n");
}

// Some shared and network file systems offer no sync of a folder at all: a
// save already in place is done there. A sync the disk offers and fails
// still fails the save.
TEST_F(StoreSyncTest, AFolderSyncTheFileSystemDoesNotOfferLeavesTheSaveDone) {
  const struct {
    int error;
    bool done;
  } cases[] = {{EINVAL, true}, {EOPNOTSUPP, true}, {EIO, false}, {ENOSPC, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error));
    SetUp();
    disk.folderSyncError = c.error;
    platform::QtSettingsStore store(path());
    EXPECT_EQ(save(store), c.done);
    EXPECT_EQ(store.writeFailure().error, c.done ? 0 : c.error);
    EXPECT_GE(indexOf("fsync " + folder()), 0);
    // In place either way: the rename had happened.
    EXPECT_EQ(contents(), "[player1]\nbank=10\n");
  }
}

// A folder that refuses a new file, for the lock or for the copy, is named
// in the reason, and the disk's own words say why.
TEST_F(StoreSyncTest, AFolderThatRefusesTheLockOrTheCopyIsNamed) {
  const std::string inFolder = "the folder " + QDir(dir.path()).canonicalPath().toStdString();
  const struct {
    const char* made;
    int error;
    const char* says;
  } cases[] = {
      {".lock", EACCES, " does not let this user make files in it"},
      {".lock", EPERM, " does not let this user make files in it"},
      {".lock", EROFS, " is on a read-only disk"},
      {".save-", EACCES, " does not let this user make files in it"},
      {".save-", EROFS, " is on a read-only disk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.made) + " " + std::strerror(c.error));
    SetUp();
    disk.refuseMaking = c.made;
    disk.refuseWith = c.error;
    platform::QtSettingsStore store(path(), 0);
    EXPECT_FALSE(save(store));
    EXPECT_EQ(store.writeFailure().error, c.error);
    EXPECT_EQ(store.writeFailure().file, path());
    EXPECT_EQ(store.writeFailure().reason.toStdString(), inFolder + c.says);
    EXPECT_EQ(contents(), "[player1]\nbank=5\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmora.ini"});
  }
}

// Reached through a link in its folders and a link at its end, the file is
// replaced where it is: its copy is made, renamed and synced in its own
// folder, and the links stay.
TEST_F(StoreSyncTest, ASaveThroughLinksIsMadeBesideTheFileTheyLeadTo) {
  const QString root = QDir(dir.path()).canonicalPath();
  ASSERT_TRUE(QDir(root).mkdir("real"));
  ASSERT_TRUE(QFile::rename(path(), root + "/real/data.ini"));
  ASSERT_EQ(::symlink("data.ini", QFile::encodeName(root + "/real/velmora.ini").constData()), 0);
  ASSERT_TRUE(QFile::link(root + "/real", root + "/through"));
  platform::QtSettingsStore store(root + "/through/velmora.ini");
  ASSERT_TRUE(save(store));
  const std::string real = QFile::encodeName(root).toStdString() + "/real";
  const int renamed = indexOf("rename " + real + "/data.ini.save-", true);
  ASSERT_GE(renamed, 0) << disk.calls[indexOf("rename ", true)];
  EXPECT_TRUE(disk.calls[renamed].ends_with(" " + real + "/data.ini")) << disk.calls[renamed];
  EXPECT_GT(indexOf("fsync " + real), renamed);
  EXPECT_TRUE(QFileInfo(root + "/real/velmora.ini").isSymLink());
  EXPECT_TRUE(QFileInfo(root + "/through").isSymLink());
  QFile data(root + "/real/data.ini");
  ASSERT_TRUE(data.open(QIODevice::ReadOnly));
  EXPECT_EQ(data.readAll(), "[player1]\nbank=10\n");
}

}  // namespace
