// Copies of the game started side by side on one store, each a program of
// its own that claims the store as the game does at its start: however the
// store is reached and whatever its folder allows, the first runs and the
// others are refused; where nothing can be claimed, the copy says why.
#include "platform/qt_platform.hpp"
#include "platform/store_path.hpp"
#include "tests/app/ordinary_user.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// claim_taker's exit codes.
constexpr int kHeld = 0, kRefused = 3, kNoClaim = 4;

// Owns nothing here: stands for the other user who left a file or folder.
constexpr uid_t kOtherUser = 65534;

// One run of claim_taker: a copy that claims the store and ends, or holds
// the claim until it is let go.
class Copy {
 public:
  Copy(const QStringList& launcher, const QString& store, const QString& control, bool hold) : control_(control) {
    std::vector<QByteArray> words;
    for (const QString& w : launcher) words.push_back(QFile::encodeName(w));
    words.push_back(QUELMAR_CLAIM_TAKER);
    words.push_back(QFile::encodeName(store));
    if (hold) {
      words.push_back("--hold");
      words.push_back(QFile::encodeName(control));
    }
    std::vector<char*> argv;
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const QByteArray err = QFile::encodeName(QDir(control).filePath("errors"));
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0) ::dup2(fd, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Copy() {
    if (pid_ > 0 && !ended()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
    }
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  bool ended() {
    if (!ended_ && pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }
  // A limit far beyond what the test needs: it only stops a test gone wrong.
  bool endsWithin(std::chrono::milliseconds limit = 30s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ended() && std::chrono::steady_clock::now() < until) ::usleep(2000);
    return ended();
  }
  // Until it says it holds the claim, or has ended.
  bool holds() {
    const QString held = QDir(control_).filePath("held");
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!QFile::exists(held) && !ended() && std::chrono::steady_clock::now() < until) ::usleep(2000);
    return QFile::exists(held) && !ended();
  }
  void letGo() { QFile(QDir(control_).filePath("release")).open(QIODevice::WriteOnly); }
  void kill() { ::kill(pid_, SIGKILL); }
  pid_t pid() const { return pid_; }
  // -1 until it has ended by itself.
  int exitCode() const { return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  std::string errors() const {
    QFile f(QDir(control_).filePath("errors"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }

 private:
  QString control_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

class CopiesOnOneStore : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<QStringList> given = withoutRootsFilePowers();
    if (!given) GTEST_SKIP() << "running as root without setpriv to give up root's file powers";
    launcher_ = *given;
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(control_.isValid());
    // The temporary folder may itself lie behind a link.
    root_ = QDir(dir_.path()).canonicalPath();
  }
  // A test may have closed folders that the temporary folder must remove.
  void TearDown() override { openUp(root_); }

  static void openUp(const QString& folder) {
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
      if (!QFileInfo(QDir(folder).filePath(name)).isSymLink()) openUp(QDir(folder).filePath(name));
  }

  // A fresh folder for one case of a table.
  QString freshFolder() {
    const QString made = root_ + QStringLiteral("/case") + QString::number(++cases_);
    EXPECT_TRUE(QDir().mkpath(made));
    return made;
  }

  std::unique_ptr<Copy> start(const QString& store, bool hold) {
    const QString control = control_.path() + QStringLiteral("/copy") + QString::number(++copies_);
    EXPECT_TRUE(QDir().mkpath(control));
    return std::make_unique<Copy>(launcher_, store, control, hold);
  }
  // A copy that holds the claim until it is let go; null where it did not
  // get the claim.
  std::unique_ptr<Copy> holding(const QString& store) {
    auto copy = start(store, true);
    if (copy->holds()) return copy;
    copy->endsWithin();
    ADD_FAILURE() << "the first copy did not hold the claim: exit " << copy->exitCode() << ", " << copy->errors();
    return nullptr;
  }
  // A copy that claims the store and ends: its exit code.
  int claim(const QString& store, std::string* errors = nullptr) {
    auto copy = start(store, false);
    if (!copy->endsWithin()) return -1;
    if (errors) *errors = copy->errors();
    return copy->exitCode();
  }
  static void letGoOf(std::unique_ptr<Copy>& copy) {
    copy->letGo();
    ASSERT_TRUE(copy->endsWithin());
    EXPECT_EQ(copy->exitCode(), kHeld) << copy->errors();
  }
  // Claim files left anywhere below `folder`.
  static QStringList claimFilesIn(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, {"*.running"}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found;
  }

  QStringList launcher_;
  QTemporaryDir dir_, control_;
  QString root_;
  int cases_ = 0, copies_ = 0;
};

void link(const QString& target, const QString& at) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0)
      << at.toStdString();
}

// The store is claimed at the file it finally names, not beside the path
// that reached it, whether that file is there yet or not.
TEST_F(CopiesOnOneStore, PathsThatLeadToOneFileMeetThere) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    bool savedBetween;  // a save through the first path makes the file after it started
  };
  const Case cases[] = {
      {"two links to a file not made yet, one written from its own folder", "a/velmora.ini", "b/velmora.ini", false},
      {"one link, the file made by a save after the first started", "a/velmora.ini", "a/velmora.ini", true},
  };
  // Each case on its own: one that fails stops no other.
  const auto check = [&](const Case& c) {
    const QString base = freshFolder();
    for (const char* folder : {"records", "a", "b"}) ASSERT_TRUE(QDir(base).mkpath(folder));
    const QString file = base + "/records/velmora.ini";
    link("../records/velmora.ini", base + "/a/velmora.ini");
    link(file, base + "/b/velmora.ini");

    auto first = holding(base + '/' + c.first);
    ASSERT_TRUE(first);
    if (c.savedBetween) {
      platform::QtSettingsStore store(base + '/' + c.first);
      ASSERT_TRUE(store.writeSetting("player1", "bank", "10000"));
      ASSERT_TRUE(QFileInfo(file).isFile());
      ASSERT_TRUE(QFileInfo(base + '/' + c.first).isSymLink());
    }
    EXPECT_EQ(claim(base + '/' + c.second), kRefused);
    EXPECT_EQ(QFileInfo::exists(file), c.savedBetween);
    letGoOf(first);
    EXPECT_EQ(claim(base + '/' + c.second), kHeld);
    EXPECT_EQ(claimFilesIn(base), QStringList{});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

// A claim file left behind by another user's run (as one under sudo leaves
// it) is locked as it is, read-only; one this user cannot even open leaves
// the folder to stand for the claim.
TEST_F(CopiesOnOneStore, AClaimFileThisUserCannotWriteStillGuardsTheStore) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    mode_t mode;
    bool removedAtTheEnd;  // the copy that locked it removes it on its way out
  };
  // As root the file is another user's; as an ordinary user, its own.
  const Case cases[] = {
      {"readable, not writable", mode_t(root ? 0644 : 0444), true},
      {"not even readable", 0, false},
  };
  // Each case on its own: one that fails stops no other.
  const auto check = [&](const Case& c) {
    const QString store = freshFolder() + "/cfg/velmora.ini";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    const QByteArray claimFile = QFile::encodeName(platform::finalFile(store) + ".running");
    const int fd = ::open(claimFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    if (root) {
      ASSERT_EQ(::chown(claimFile.constData(), kOtherUser, kOtherUser), 0);
    }
    ASSERT_EQ(::chmod(claimFile.constData(), c.mode), 0);

    auto first = holding(store);
    ASSERT_TRUE(first);
    EXPECT_EQ(claim(store), kRefused);
    letGoOf(first);
    EXPECT_EQ(QFile::exists(QFile::decodeName(claimFile)), !c.removedAtTheEnd);
    EXPECT_EQ(claim(store), kHeld);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

// The folder's permissions as a copy starts: the store's folder ("cfg") and
// the one above it ("home"). No mode for cfg: not made.
struct Folders {
  mode_t home;
  std::optional<mode_t> cfg;
};

void shape(const QString& base, const Folders& f) {
  const QByteArray home = QFile::encodeName(base + "/home"), cfg = QFile::encodeName(base + "/home/cfg");
  ASSERT_EQ(::chmod(home.constData(), 0700), 0);
  if (f.cfg) {
    ASSERT_TRUE(::mkdir(cfg.constData(), 0700) == 0 || errno == EEXIST);
    ASSERT_EQ(::chmod(cfg.constData(), *f.cfg), 0);
  }
  ASSERT_EQ(::chmod(home.constData(), f.home), 0);
}

// A copy that can make no claim file locks the folder for itself, and one
// that holds a claim file holds the folder too: whichever starts first, the
// other is refused, even where the player has changed the folder between
// their starts. Where the folder cannot be made or opened at all, the
// user's own folder above it stands for it.
TEST_F(CopiesOnOneStore, ACopyWithoutAClaimFileAndOneWithItSeeEachOther) {
  constexpr mode_t kOpen = 0700, kReadOnly = 0500, kClosed = 0;
  struct Case {
    const char* what;
    Folders first, second;
  };
  const Case cases[] = {
      {"a read-only folder", {kOpen, kReadOnly}, {kOpen, kReadOnly}},
      {"a read-only folder made writable again", {kOpen, kReadOnly}, {kOpen, kOpen}},
      {"a writable folder made read-only", {kOpen, kOpen}, {kOpen, kReadOnly}},
      {"a folder that cannot be opened, mended", {kOpen, kClosed}, {kOpen, kOpen}},
      {"a writable folder that can no longer be opened", {kOpen, kOpen}, {kOpen, kClosed}},
      {"a folder that cannot be made, made", {kReadOnly, std::nullopt}, {kOpen, kOpen}},
  };
  // Each case on its own: one that fails stops no other.
  const auto check = [&](const Case& c) {
    const QString base = freshFolder();
    ASSERT_TRUE(QDir(base).mkpath("home"));
    const QString store = base + "/home/cfg/velmora.ini";
    shape(base, c.first);

    auto first = holding(store);
    ASSERT_TRUE(first);
    shape(base, c.second);
    EXPECT_EQ(claim(store), kRefused);
    // The player mends the folder, then closes the first copy.
    shape(base, {kOpen, kOpen});
    letGoOf(first);
    EXPECT_EQ(claim(store), kHeld);
    EXPECT_EQ(claimFilesIn(base), QStringList{});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

// The kernel lets go of every lock of a copy that is killed outright, on
// either way of claiming: the next start runs.
TEST_F(CopiesOnOneStore, AKilledCopyFreesTheStoreAtOnce) {
  struct Case {
    const char* what;
    mode_t folder;
  };
  // Each case on its own: one that fails stops no other.
  const auto check = [&](const Case& c) {
    const QString folder = freshFolder() + "/cfg";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
    const QString store = folder + "/velmora.ini";
    auto first = holding(store);
    ASSERT_TRUE(first);
    first->kill();
    ASSERT_TRUE(first->endsWithin());
    EXPECT_EQ(claim(store), kHeld);
  };
  for (const Case& c : {Case{"a claim file", 0700}, Case{"a read-only folder", 0500}}) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

// Where the store's folder cannot be made and the nearest one above it is
// another user's, nothing can be claimed: the copy ends and says why.
TEST_F(CopiesOnOneStore, WhereNothingCanBeClaimedTheCopyEndsAndSaysWhy) {
  QString theirs, store;
  if (::geteuid() == 0) {
    theirs = freshFolder() + "/theirs";
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0555), 0);
    store = theirs + "/cfg/velmora.ini";
  } else {
    theirs = QStringLiteral("/");
    if (::access("/", W_OK) == 0) GTEST_SKIP() << "this user can make folders at the top of the file system";
    store = QStringLiteral("/quelmar-no-such-folder-%1/velmora.ini").arg(::getpid());
  }
  const QString folder = QFileInfo(store).path();
  std::string errors;
  EXPECT_EQ(claim(store, &errors), kNoClaim);
  EXPECT_NE(errors.find(("its folder " + folder + " cannot be made (Permission denied), and the nearest folder "
                         "above it, " + theirs + ", is another user's").toStdString()),
            std::string::npos)
      << errors;
  EXPECT_FALSE(QFileInfo::exists(folder));
}

}  // namespace
