#include "platform/qt_platform.hpp"

#include "platform/file_lock.hpp"
#include "platform/ini_text.hpp"
#include "platform/store_path.hpp"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QThread>
#include <QUrl>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// ---------------------------------------------------------------- settings

QtSettingsStore::QtSettingsStore(QString iniPath, int lockWaitMs, std::function<bool()> endRequested)
    : path_(std::move(iniPath)), lockWaitMs_(lockWaitMs), endRequested_(std::move(endRequested)) {}

QString QtSettingsStore::defaultPath(const QString& application) {
  // A relative folder would follow the working folder from run to run: it
  // counts as unset.
  QString dir = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
  if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) {
    QString home = QFile::decodeName(qgetenv("HOME"));
    if (home.isEmpty())
      if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir)
        home = QFile::decodeName(user->pw_dir);
    if (home.isEmpty()) home = QDir::homePath();
    dir = QDir(home).filePath(QStringLiteral(".config"));
  }
  return QDir(dir).filePath(application + QStringLiteral(".ini"));
}

namespace {

// Leaves errno as it found it, for the caller to report.
QString describe(const QString& path, int error) {
  QString text = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
  errno = error;
  return text;
}

struct Probe {
  bool exists = false;
  QString error;  // set when the file may be there but cannot be looked at
  QtSettingsStore::FileVersion version;
};

// `path` looked at, `shown` named in a failure: the player knows the store
// by the path it was given, not by where its links lead.
Probe probe(const QString& path, const QString& shown) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {false, describe(shown, errno), {}};
  }
  constexpr long long kNano = 1000000000LL;
  return {true, {},
          {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
           static_cast<long long>(st.st_size), st.st_mtim.tv_sec * kNano + st.st_mtim.tv_nsec,
           st.st_ctim.tv_sec * kNano + st.st_ctim.tv_nsec}};
}

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// The store opened for reading, or the reason it cannot be read.
bool openForReading(const QString& path, const QString& shown, Descriptor& file, QString& error) {
  // Never blocks, even on something other than a file put in its place.
  Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
    error = describe(shown, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = describe(shown, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return false;
  }
  file.reset(fd.release());
  return true;
}

// Reads the file from its start, a piece at a time.
ini::Reader readerOf(int fd, const QString& path, QString& error) {
  return [fd, &path, &error, offset = off_t{0}](char* into, qsizetype max) mutable -> qsizetype {
    while (true) {
      const ssize_t n = ::pread(fd, into, static_cast<std::size_t>(max), offset);
      if (n >= 0) {
        offset += n;
        return n;
      }
      if (errno != EINTR) {
        error = describe(path, errno);
        return -1;
      }
    }
  };
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Bytes [from, to) of one file appended to another; inside the kernel where
// it can, as a large file then costs a few milliseconds instead of a copy
// through our memory.
bool copyRange(int in, off_t from, off_t to, int out) {
  while (from < to) {
    const ssize_t n = ::copy_file_range(in, &from, out, nullptr, static_cast<std::size_t>(to - from), 0);
    if (n > 0) continue;
    if (n == 0) return false;  // the file is shorter than it was
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP && errno != EPERM) return false;
    std::vector<char> buffer(1 << 20);
    while (from < to) {
      const ssize_t got = ::pread(in, buffer.data(), std::min<std::size_t>(buffer.size(), to - from), from);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0 || !writeAll(out, buffer.data(), static_cast<std::size_t>(got))) return false;
      from += got;
    }
  }
  return true;
}

// Our temporary copies are named "<store>.save-<pid>-<random>", the random
// part a 64-bit number in 13 base-36 digits, and their writer holds an flock
// on each from its creation to its rename. One that can be locked was left
// by a save that was killed. A name that differs in anything is someone
// else's file.
constexpr std::string_view kCopyMark = ".save-";
constexpr std::size_t kRandomDigits = 13;
constexpr std::string_view kLargestRandom = "3w5e11264sgsf";  // 2^64 - 1
constexpr unsigned long kLargestPid = 4194304;               // the kernel's limit

QByteArray copyName(const QByteArray& store) {
  const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  return store + QByteArray(kCopyMark.data(), kCopyMark.size()) + QByteArray::number(::getpid()) + '-' +
         QByteArray(static_cast<qsizetype>(kRandomDigits) - random.size(), '0') + random;
}

bool namesOurCopy(std::string_view name, std::string_view store) {
  if (!name.starts_with(store) || !name.substr(store.size()).starts_with(kCopyMark)) return false;
  const std::string_view rest = name.substr(store.size() + kCopyMark.size());
  const std::size_t dash = rest.find('-');
  // A pid: one to seven digits, the first not 0, at most the kernel's limit.
  if (dash == std::string_view::npos || dash == 0 || dash > 7 || rest[0] == '0') return false;
  const std::string_view pid = rest.substr(0, dash), random = rest.substr(dash + 1);
  if (!std::all_of(pid.begin(), pid.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) ||
      std::stoul(std::string(pid)) > kLargestPid)
    return false;
  const auto base36 = [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'); };
  return random.size() == kRandomDigits && random <= kLargestRandom && std::all_of(random.begin(), random.end(), base36);
}

// Removes the copies that earlier saves left beside the store, and none that
// a running program is writing.
void removeLeftoverCopies(const QString& target) {
  const QFileInfo info(target);
  const QByteArray store = QFile::encodeName(info.fileName());
  DIR* folder = ::opendir(QFile::encodeName(info.absolutePath()).constData());
  if (!folder) return;
  while (const dirent* entry = ::readdir(folder)) {
    if (!namesOurCopy(entry->d_name, std::string_view(store.constData(), static_cast<std::size_t>(store.size()))))
      continue;
    const Descriptor fd(::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat held {}, named {};
    // Still the same file when it goes: its writer may have renamed it and
    // another save made a new one of the same name.
    if (fd.get() >= 0 && ::fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) &&
        ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(::dirfd(folder), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

// A folder that will not take a new file from this user, named: the
// player may not know which folder the store is in. Empty for other errors.
QString folderRefusal(const QString& folder, int error) {
  if (error == EROFS) return QStringLiteral("the folder ") + folder + QStringLiteral(" is on a read-only disk");
  if (error == EACCES || error == EPERM)
    return QStringLiteral("the folder ") + folder + QStringLiteral(" does not let this user make files in it");
  return {};
}

// Writes the pieces to a new file beside `target` and renames it over the
// old one: a failure at any point leaves the old file whole. Returns 0 or
// the system's error number, with a reason of our own where it has one.
int replaceFile(const QString& target, int old, const std::vector<ini::Piece>& pieces, const struct stat* oldFile,
                QString& reason) {
  const QByteArray name = QFile::encodeName(target);
  const QString folderName = QFileInfo(target).absolutePath();
  QByteArray temp;
  Descriptor out;
  for (int attempt = 0; attempt < 100 && out.get() < 0; ++attempt) {
    temp = copyName(name);
    // 0666 less the user's umask for a new store, as any new file gets.
    out.reset(::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (out.get() < 0 && errno != EEXIST) {
      const int refused = errno;
      reason = folderRefusal(folderName, refused);
      return refused;
    }
  }
  if (out.get() < 0) return EEXIST;
  int error = 0;
  const auto check = [&error](bool done) {
    if (!done && error == 0) error = errno != 0 ? errno : EIO;
    return error == 0;
  };
  errno = 0;
  // Held until the copy is renamed or gone, so no other save takes it for a leftover.
  check(::flock(out.get(), LOCK_EX) == 0);
  if (oldFile) {
    // The owner stays the file's, where the system lets us (as root); then
    // the mode, which a change of owner may have cut.
    if (::fchown(out.get(), oldFile->st_uid, oldFile->st_gid) != 0) (void)::fchown(out.get(), -1, oldFile->st_gid);
    errno = 0;
    check(::fchmod(out.get(), oldFile->st_mode & 07777) == 0);
  }
  for (const ini::Piece& piece : pieces) {
    if (error) break;
    check(piece.bytes.isNull() ? copyRange(old, piece.from, piece.to, out.get())
                               : writeAll(out.get(), piece.bytes.constData(), static_cast<std::size_t>(piece.bytes.size())));
  }
  if (!error) check(::fsync(out.get()) == 0);
  // The close can report a write the disk refused. A second descriptor keeps
  // the flock until the copy is renamed.
  const Descriptor holder(error ? -1 : ::fcntl(out.get(), F_DUPFD_CLOEXEC, 0));
  if (!error) check(holder.get() >= 0);
  if (!error) check(::close(out.release()) == 0);
  if (!error) check(::rename(temp.constData(), name.constData()) == 0);
  if (error) {
    ::unlink(temp.constData());
    return error;
  }
  // The rename is on disk only once its folder is. Some shared and network
  // file systems offer no sync of a folder, and a folder this user may not
  // list cannot be opened for one: there the save is done as it is.
  const Descriptor folder(::open(QFile::encodeName(folderName).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return errno == EACCES ? 0 : errno;
  if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != EOPNOTSUPP) return errno;
  return 0;
}

// A lock path that holds something other than a file can never be taken:
// say so at once, not after the whole wait.
int lockPathProblem(const QString& lockPath, QString& reason) {
  struct stat st {};
  if (::lstat(QFile::encodeName(lockPath).constData(), &st) != 0 || S_ISREG(st.st_mode)) return 0;
  if (S_ISDIR(st.st_mode)) {
    reason = QStringLiteral("its lock ") + lockPath + QStringLiteral(" is a folder");
    return EISDIR;
  }
  if (S_ISLNK(st.st_mode)) {
    reason = QStringLiteral("its lock ") + lockPath + QStringLiteral(" is a symbolic link");
    return ELOOP;
  }
  reason = QStringLiteral("its lock ") + lockPath + QStringLiteral(" is not a file");
  return EINVAL;
}

}  // namespace

QString QtSettingsStore::readSetting(const QString& section, const QString& key) {
  // Read where a save writes, so the two always agree.
  const QString real = finalFile(path_);
  const Probe file = probe(real, path_);
  if (!file.exists) {
    cachedVersion_.reset();
    cachedSections_.clear();
    readError_ = file.error;
    return {};
  }
  if (cachedVersion_ != file.version) {
    cachedVersion_ = file.version;
    cachedSections_.clear();
    readError_.clear();
  }
  auto it = cachedSections_.find(section);
  if (it == cachedSections_.end()) {
    QHash<QString, QString> values;
    Descriptor fd;
    QString error;
    if (!openForReading(real, path_, fd, error) ||
        !ini::sectionValues(readerOf(fd.get(), path_, error), section, values)) {
      values.clear();
      readError_ = error;
    }
    it = cachedSections_.insert(section, values);
  }
  return it->value(key);
}

std::vector<bool> QtSettingsStore::writeSettings(const QString& section, const std::vector<Write>& writes) {
  // Names the file could not hold as given fail on their own; the rest go on.
  const bool sectionOk = !section.isEmpty() && section.compare(QLatin1String("general"), Qt::CaseInsensitive) != 0;
  std::vector<bool> stored(writes.size(), false);
  std::vector<Write> valid;
  for (const Write& w : writes)
    if (sectionOk && !w.key.isEmpty()) valid.push_back(w);
  if (valid.empty()) {
    failure_ = {EINVAL, path_, QStringLiteral("a name the file cannot hold")};
    return stored;
  }
  failure_ = commit(section, valid);
  const bool ok = failure_.error == 0;
  if (ok && valid.size() < writes.size()) failure_ = {EINVAL, path_, QStringLiteral("a name the file cannot hold")};
  cachedVersion_.reset();
  cachedSections_.clear();
  for (std::size_t i = 0; i < writes.size(); ++i) stored[i] = ok && sectionOk && !writes[i].key.isEmpty();
  return stored;
}

namespace {

// A folder whose entries can only be added, or not changed at all.
int folderProblem(const QString& folder, QString& reason) {
  const Descriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
  int flags = 0;
  if (fd.get() < 0 || ::ioctl(fd.get(), FS_IOC_GETFLAGS, &flags) != 0) return 0;  // its file system has no such marks
  if (flags & FS_IMMUTABLE_FL) {
    reason = QStringLiteral("the folder ") + folder + QStringLiteral(" is marked unchangeable");
    return EPERM;
  }
  if (flags & FS_APPEND_FL) {
    reason = QStringLiteral("the folder ") + folder +
             QStringLiteral(" only takes new files: none in it can be replaced or removed");
    return EPERM;
  }
  return 0;
}

QString userName(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  return user && user->pw_name && *user->pw_name ? QFile::decodeName(user->pw_name) : QString::number(uid);
}

}  // namespace

SettingsStore::WriteFailure QtSettingsStore::commit(const QString& section, const std::vector<Write>& writes) {
  // Links stay links: the lock, the copy and its rename are all beside the
  // file they lead to, where programs reaching it by any path meet.
  const QString real = finalFile(path_);
  const QString folder = QFileInfo(real).absolutePath();
  const auto failed = [&](int error, QString reason = {}) {
    if (reason.isEmpty()) reason = systemReason(error);
    // The file is named on its own; the reason need not name it again.
    for (const QString& named : {path_, real})
      if (reason.startsWith(named + QStringLiteral(": "))) reason.remove(0, named.size() + 2);
    return WriteFailure{error, path_, reason};
  };
  if (const int error = makeFolders(folder)) return failed(error);
  // Checked before anything is made there: a folder that cannot rename or
  // remove would keep every lock and copy of ours.
  if (QString reason; const int error = folderProblem(folder, reason)) return failed(error, reason);
  // The file Qt's settings class locks when given this file's path.
  // Whether a holder still runs is the kernel's to say: a lock file that a
  // killed program left is taken over at once, and one a running program
  // has locked is waited for.
  const QString lockPath = real + QStringLiteral(".lock");
  QString lockReason;
  if (const int error = lockPathProblem(lockPath, lockReason)) return failed(error, lockReason);
  // Asked to end, the program waits only briefly: the desktop will not.
  static constexpr int kHurriedWaitMs = 500;
  FileLock lock;
  switch (lock.take(lockPath, [this](int waitedMs) {
    const bool hurried = endRequested_ && endRequested_();
    return waitedMs < (hurried ? std::min(lockWaitMs_, kHurriedWaitMs) : lockWaitMs_);
  })) {
    case FileLock::Result::Held: break;
    case FileLock::Result::Busy:
      return failed(EWOULDBLOCK, QStringLiteral("another running program holds its lock, ") + lockPath);
    case FileLock::Result::Failed: {
      // No lock file there, and none could be made: the folder refused it.
      const int error = lock.error();
      struct stat st {};
      const bool none = ::lstat(QFile::encodeName(lockPath).constData(), &st) != 0 && errno == ENOENT;
      return failed(error, none ? folderRefusal(folder, error) : QString());
    }
  }

  removeLeftoverCopies(real);
  const Probe file = probe(real, path_);
  if (!file.error.isEmpty()) return failed(EIO, file.error);
  Descriptor old;
  QString error;
  struct stat st {};
  // A file we cannot read is never replaced by one holding only our keys.
  if (file.exists && (!openForReading(real, path_, old, error) || ::fstat(old.get(), &st) != 0))
    return failed(errno != 0 ? errno : EIO, error);
  // A file the user made read-only is left alone, as Qt's settings class
  // leaves it; root too, who could write it, respects the missing write bits.
  if (file.exists && (st.st_mode & 0222) == 0) return failed(EACCES, QStringLiteral("the file is read-only"));
  if (file.exists && ::faccessat(AT_FDCWD, QFile::encodeName(real).constData(), W_OK, AT_EACCESS) != 0) {
    const int refused = errno;
    if (refused == EACCES && st.st_uid != ::geteuid())
      return failed(EACCES, QStringLiteral("the file belongs to another user, ") + userName(st.st_uid) +
                                QStringLiteral(", and is not writable for this one"));
    return failed(refused, refused == EACCES ? QStringLiteral("the file is read-only") : QString());
  }
  const auto pieces = file.exists ? ini::edit(readerOf(old.get(), path_, error), section, writes)
                                  : ini::edit([](char*, qsizetype) { return qsizetype{0}; }, section, writes);
  if (!pieces) return failed(EIO, error.isEmpty() ? QStringLiteral("the file's text could not be kept") : error);
  QString reason;
  if (const int written = replaceFile(real, old.get(), *pieces, file.exists ? &st : nullptr, reason))
    return failed(written, reason);
  return {};
}

// ---------------------------------------------------------------- display

namespace {

bool onX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

struct XConnection {
  Display* display = XOpenDisplay(nullptr);
  ~XConnection() {
    if (display) XCloseDisplay(display);
  }
};

struct ScreenConfig {
  explicit ScreenConfig(Display* d) : display(d) {
    if (!d) return;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(d, &eventBase, &errorBase)) return;
    config = XRRGetScreenInfo(d, DefaultRootWindow(d));
  }
  ~ScreenConfig() {
    if (config) XRRFreeScreenConfigInfo(config);
  }
  Display* display;
  XRRScreenConfiguration* config = nullptr;
};

}  // namespace

void ModeSwitcher::changeDisplayMode(int width, int height) {
  const auto wanted = backend_.find(width, height);
  if (!wanted) return;  // the display does not offer it: leave it as it is
  const auto before = backend_.current();
  if (!before || *before == *wanted) return;
  if (backend_.apply(*wanted) && !original_) original_ = before;
}

void ModeSwitcher::restoreDisplayMode() {
  if (!original_) return;
  const auto now = backend_.current();
  if (!now || !(*now == *original_)) backend_.apply(*original_);
  original_.reset();
}

namespace {

// Runs use(config, sizes, count) on the X server's screen configuration;
// otherwise returns fallback.
template <typename Result, typename Use>
Result withScreenSizes(Result fallback, Use use) {
  if (!onX11()) return fallback;
  XConnection x;
  ScreenConfig sc(x.display);
  if (!sc.config) return fallback;
  int count = 0;
  XRRScreenSize* sizes = XRRConfigSizes(sc.config, &count);
  return use(sc, sizes, count);
}

}  // namespace

std::optional<ModeBackend::Mode> XRandrBackend::current() {
  return withScreenSizes(std::optional<Mode>{}, [](ScreenConfig& sc, XRRScreenSize* sizes, int count) {
    Rotation rotation = 0;
    const SizeID index = XRRConfigCurrentConfiguration(sc.config, &rotation);
    return index < count ? std::optional<Mode>(Mode{sizes[index].width, sizes[index].height, index})
                         : std::nullopt;
  });
}

std::optional<ModeBackend::Mode> XRandrBackend::find(int width, int height) {
  return withScreenSizes(std::optional<Mode>{}, [&](ScreenConfig&, XRRScreenSize* sizes, int count) {
    for (int i = 0; i < count; ++i)
      if (sizes[i].width == width && sizes[i].height == height) return std::optional<Mode>(Mode{width, height, i});
    return std::optional<Mode>{};
  });
}

bool XRandrBackend::apply(const Mode& mode) {
  return withScreenSizes(false, [&](ScreenConfig& sc, XRRScreenSize*, int count) {
    if (mode.id < 0 || mode.id >= count) return false;
    Rotation rotation = 0;
    XRRConfigCurrentConfiguration(sc.config, &rotation);
    return XRRSetScreenConfig(sc.display, sc.config, DefaultRootWindow(sc.display), mode.id, rotation,
                              CurrentTime) == RRSetConfigSuccess;
  });
}

// ---------------------------------------------------------------- screen

int QtScreen::logicalDpiX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  // Qt scales for high resolutions on its own; the desktop's own setting is
  // the scaled figure times the scale.
  return qRound(screen->logicalDotsPerInchX() * screen->devicePixelRatio());
}

void QtScreen::setBusyPointer(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- time

void RealEventPump::sleep(int ms) {
  using namespace std::chrono;
  if (ms <= 0) return;
  const auto begin = steady_clock::now();
  // Pauses that follow one another closely are the frames of one animation.
  // The drawing since the last one and how late it woke count toward this
  // one, so the frames keep their rhythm and the run lasts as long as its
  // pauses add up to, on a loaded machine too.
  constexpr nanoseconds kSameRun = milliseconds(5);
  nanoseconds owed{0};
  if (lastEnd_ && begin - *lastEnd_ < kSameRun) owed = (begin - *lastEnd_) + lastOverrun_;
  const nanoseconds wanted = milliseconds(ms) - std::min(owed, nanoseconds(milliseconds(ms)));
  std::this_thread::sleep_for(wanted);
  lastEnd_ = steady_clock::now();
  lastOverrun_ = std::max(nanoseconds(*lastEnd_ - begin) - wanted, nanoseconds::zero());
}

void RealEventPump::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QtTimer::QtTimer(int intervalMs) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(intervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void QtTimer::setEnabled(bool on) {
  // QTimer::start would restart a running timer; a running one keeps its pace.
  if (on == timer_.isActive()) return;
  if (on)
    timer_.start();
  else
    timer_.stop();
}

bool QtTimer::isEnabled() const { return timer_.isActive(); }
void QtTimer::setInterval(int ms) { timer_.setInterval(ms); }
int QtTimer::interval() const { return timer_.interval(); }

std::unique_ptr<Timer> QtTimerFactory::createTimer(int intervalMs) {
  return std::make_unique<QtTimer>(intervalMs);
}

// ---------------------------------------------------------------- desktop

bool DesktopLinkOpener::openLink(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  // Only web pages: the desktop would run anything else it is handed.
  if (!parsed.isValid() || (parsed.scheme() != QStringLiteral("https") && parsed.scheme() != QStringLiteral("http"))) {
    error_ = EINVAL;
    return false;
  }
  errno = 0;
  const bool handedOver = QDesktopServices::openUrl(parsed);
  error_ = handedOver ? 0 : errno;
  return handedOver;
}

namespace {

// Our texts break lines with carriage returns.
QString displayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

}  // namespace

void MessageBoxDialogs::information(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, displayText(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void MessageBoxDialogs::plain(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, displayText(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool MessageBoxDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, displayText(text), QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool MessageBoxDialogs::askTryAgain(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, displayText(text), QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  QPushButton* again = box.addButton(QStringLiteral("&Try Again"), QMessageBox::AcceptRole);
  box.addButton(QStringLiteral("&Quit Without Saving"), QMessageBox::DestructiveRole);
  box.setDefaultButton(again);
  box.exec();
  return box.clickedButton() == again;
}

void ProcessLifetime::endProgram() {
  std::fflush(stdout);
  std::fflush(stderr);
  // Runs only what asked to run at the very end (the claim on the store).
  std::quick_exit(0);
}

}  // namespace platform
