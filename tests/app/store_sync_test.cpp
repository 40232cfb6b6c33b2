// What a save asks of the disk, seen through the system calls it makes: this
// test program puts its own close, fsync and rename in front of the C
// library's, so a test can watch them and make one fail as a full or failing
// disk would.
#include "platform/qt_platform.hpp"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

namespace {

struct Disk {
  bool watching = false;
  std::vector<std::string> calls;  // "close <path>", "fsync <path>", "rename <from> <to>"
  std::string failClose;           // a close of a file whose name holds this fails with EIO
  bool failFolderSync = false;     // an fsync of a folder fails with EIO
};
Disk disk;

std::string pathOf(int fd) {
  char link[64], target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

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
  if (folder && disk.failFolderSync) {
    errno = EIO;
    return -1;
  }
  return next(fd);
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
  disk.failFolderSync = true;
  platform::QtSettingsStore store(path());
  EXPECT_FALSE(save(store));
  EXPECT_EQ(store.writeFailure().error, EIO);
  // The next save tries again, and with the disk well it is done.
  disk.failFolderSync = false;
  EXPECT_TRUE(save(store));
  EXPECT_EQ(contents(), "[player1]\nbank=10\n");
}

}  // namespace
