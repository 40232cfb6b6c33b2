// What the shipped program does with input nobody should give it: settings
// files edited by hand or damaged, a store it cannot write, no sound device,
// a display that offers no other mode, and two copies on one record.
#include "tests/e2e/end_to_end.hpp"
#include "tests/app/ordinary_user.hpp"
#include "tests/e2e/x_desktop.hpp"

#include "controls/widgets.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <optional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace e2e {
namespace {

const QString kCaption = QStringLiteral("Current Player       ");

QByteArray randomBytes(int size, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

struct Damaged {
  const char* what;
  QByteArray file;
  QString name;                    // as the main window's caption shows it
  QMap<QString, QString> saved;    // keys of the record after the exit command
  QByteArray kept;                 // bytes the save must leave at the file's start
};

std::vector<Damaged> damagedFiles() {
  const QByteArray garbage = randomBytes(4096, 7);
  const QByteArray longName(10 << 20, 'A');
  return {
      {"random bytes", garbage, {}, {{"bank", "0"}, {"reelspeed", "1"}, {"currentplayer", ""}}, garbage},
      {"huge, negative and exponent numbers",
       "[player1]\nwinroll=1\nreelspeed=4\namountinvested=99999999999999\nwager=-5\ntotal=1e3\nbank=-150\n"
       "games=2147483648\ncurrentplayer=Big\n",
       "Big",
       {{"amountinvested", "0"}, {"wager", "-5"}, {"total", "1000"}, {"bank", "-150"}, {"games", "0"},
        {"reelspeed", "4"}},
       {}},
      {"decimals, halves to even",
       "[player1]\nwinroll=2.5\nreelspeed=3.5\namountinvested= 12.5 \nbank=100.49\ngames=7,5\ncurrentplayer=Dec\n",
       "Dec",
       {{"winroll", "2"}, {"reelspeed", "4"}, {"amountinvested", "12"}, {"bank", "100"}, {"games", "0"}},
       {}},
      {"bytes that are not UTF-8 in the name", "[player1]\nbank=500\ncurrentplayer=\xff\xfe" "Bob\n",
       QStringLiteral("\uFFFD\uFFFDBob"), {{"bank", "500"}, {"currentplayer", QStringLiteral("\uFFFD\uFFFDBob")}}, {}},
      {"a number of ten megabytes", "[player1]\nbank=" + QByteArray(10 << 20, '9') + "\ncurrentplayer=Num\n", "Num",
       {{"bank", "0"}, {"currentplayer", "Num"}}, {}},
      {"a name of ten megabytes", "[player1]\nbank=500\ncurrentplayer=" + longName + "\n",
       // The caption is cut to what a title can show; the name is kept whole.
       QString::fromLatin1(longName.left(controls::kLongestShownText - kCaption.size())),
       {{"bank", "500"}, {"currentplayer", QString::fromLatin1(longName)}}, {}},
      {"keys and the section given twice", "[player1]\nbank=5\nbank=7\ncurrentplayer=One\ncurrentplayer=Two\n"
       "[player1]\nbank=9\n", "Two", {{"bank", "9"}, {"currentplayer", "Two"}}, {}},
      {"only another machine's section", "[player2]\nbank=500\ncurrentplayer=Other\n", {},
       {{"bank", "0"}, {"currentplayer", ""}}, "[player2]\nbank=500\ncurrentplayer=Other\n"},
      {"markup and control characters in the name",
       "[player1]\ncurrentplayer=\"<b>Bob</b> &amp; \\a\\x1b[31mred\\t%U\"\n",
       QStringLiteral("<b>Bob</b> &amp; \a\x1b[31mred\t%U"),
       {{"currentplayer", "\"<b>Bob</b> &amp; \\a\\x1b[31mred\\t%U\""}}, {}},
  };
}

class BadInput : public EndToEnd {
 protected:
  SettingsFolder folder;
};

TEST_F(BadInput, DamagedRecordsStartTheGameAndAreSavedOver) {
  for (const Damaged& c : damagedFiles()) {
    SCOPED_TRACE(c.what);
    SettingsFolder folder;
    folder.write(c.file);
    GameRun run(gameBinary(), folder);
    const auto main = run.waitForMainWindow(screen);
    ASSERT_TRUE(main) << run.errors().toStdString();
    EXPECT_EQ(main->title, kCaption + c.name);
    menu(*main, "mnuexit");
    ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
    const QByteArray after = folder.read();
    EXPECT_TRUE(after.startsWith(c.kept));
    // The record is read back from the first section of its name.
    const auto saved = readSection(after, "player1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->keys.size(), 8);
    for (auto it = c.saved.begin(); it != c.saved.end(); ++it)
      EXPECT_EQ(saved->values.value(it.key()), it.value()) << it.key().toStdString();
  }
}

// A store the game can read but not write: it plays on, tells the player
// once in a window and on standard error, and at the exit asks whether to
// try again; what is there stays as it was until a save works.
TEST_F(BadInput, AStoreThatCannotBeWrittenIsToldToThePlayerAndAskedAboutAtTheExit) {
  const QByteArray record = recordFile(0, 1, 500, 0, 0, 500, 0, "Ro");
  struct Case {
    const char* what;
    std::function<void(const SettingsFolder&)> spoil;
    QString name;
    bool readable;
    std::function<QString(const SettingsFolder&)> reason;
    // Mends the store while the exit's question is open, or null to quit.
    std::function<void(const SettingsFolder&)> mend;
  };
  const Case cases[] = {
      {"a folder without write permission",
       [&](const SettingsFolder& f) {
         f.write(record);
         QFile::setPermissions(f.configHome(), QFile::ReadOwner | QFile::ExeOwner);
       },
       "Ro", true,
       [](const SettingsFolder& f) {
         return "the folder " + QDir(f.configHome()).canonicalPath() + " does not let this user make files in it";
       },
       [](const SettingsFolder& f) {
         QFile::setPermissions(f.configHome(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
       }},
  };
  const std::optional<QStringList> launcher = withoutRootsFilePowers();
  if (!launcher) GTEST_SKIP() << "running as root without setpriv to give up root's file powers";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFolder folder;
    c.spoil(folder);
    const QByteArray before = folder.read();
    GameRun run(gameBinary(), folder, {}, *launcher);
    const auto main = run.waitForMainWindow(screen);
    ASSERT_TRUE(main) << run.errors().toStdString();
    EXPECT_EQ(main->title, kCaption + c.name);
    click(*main, "COINSIN");

    // Opening the options saves: the failure is told in a box of its own.
    menu(*main, "mnuplayer");
    const auto told = waitForWindow(run, "Quelmar");
    ASSERT_TRUE(told) << run.errors().toStdString();
    shot(told->geometry, QStringLiteral("bad_input_save_failed"));
    ASSERT_TRUE(input.key("Return"));
    ASSERT_TRUE(waitUntilGone(run, "Quelmar"));
    const auto options = waitForWindow(run, "Quelm Options");
    ASSERT_TRUE(options);
    // The same failure again, at the window's close: not told twice.
    ASSERT_TRUE(input.click(at(*options, map().options("btnokplayer"))));
    ASSERT_TRUE(waitUntilGone(run, "Quelm Options"));
    EXPECT_FALSE(screen.find(run.pid(), [](const QString& t) { return t.startsWith("Quelmar"); }));

    menu(*main, "mnuexit");
    const auto question = waitForWindow(run, "Quelmar");
    ASSERT_TRUE(question) << run.errors().toStdString();
    shot(question->geometry, QStringLiteral("bad_input_exit_question"));
    EXPECT_TRUE(run.running());  // the player's answer is awaited
    if (c.mend) {
      c.mend(folder);
      ASSERT_TRUE(input.key("Return"));  // Try Again
    } else {
      ASSERT_TRUE(input.key("alt+q"));  // Quit Without Saving
    }
    ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
    const QString errors = run.errors();
    EXPECT_TRUE(errors.contains("quelmar: could not save the record of machine 1 to the settings store (" +
                                folder.iniPath() + ": " + c.reason(folder) + ")"))
        << errors.toStdString();
    EXPECT_EQ(errors.contains("could not read the settings store"), !c.readable) << errors.toStdString();
    EXPECT_EQ(QFileInfo(folder.iniPath()).isDir(), !c.readable);
    if (c.mend) {
      const auto saved = readSection(folder.read(), "player1");
      ASSERT_TRUE(saved);
      EXPECT_GT(saved->number("bank"), 500);  // the coin put in this session
      EXPECT_EQ(saved->number("bank"), saved->number("amountinvested"));
    } else {
      EXPECT_EQ(folder.read(), before);
    }
  }
}

// A store that is there but cannot be read holds records the game cannot
// see: it says so as it starts, naming the file and the reason, plays on with
// an empty record, and never saves that over the store, even once the player
// has made it readable again.
TEST_F(BadInput, AStoreThatCannotBeReadIsToldAtStartUpAndNeverSavedOver) {
  const QByteArray record = recordFile(1, 4, 1000, 140, 140, 1000, 7, "Alice");
  using Folder = const SettingsFolder&;
  const auto chmod = [](QString (SettingsFolder::*path)() const, QFile::Permissions permissions) {
    return [path, permissions](Folder f) { QFile::setPermissions((f.*path)(), permissions); };
  };
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
  struct Case {
    const char* what;
    std::function<void(Folder)> make, spoil, mend;
    const char* reason;
  };
  const Case cases[] = {
      {"the file, mode 000", [&](Folder f) { f.write(record); }, chmod(&SettingsFolder::iniPath, {}),
       chmod(&SettingsFolder::iniPath, owner), "Permission denied"},
      {"its folder, mode 000", [&](Folder f) { f.write(record); }, chmod(&SettingsFolder::configHome, {}),
       chmod(&SettingsFolder::configHome, owner | QFile::ExeOwner), "Permission denied"},
      {"a folder where the file should be", [](Folder) {}, [](Folder f) { QDir().mkpath(f.iniPath()); },
       [](Folder) {}, "Is a directory"},
  };
  const std::optional<QStringList> launcher = withoutRootsFilePowers();
  if (!launcher) GTEST_SKIP() << "running as root without setpriv to give up root's file powers";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsFolder f;
    c.make(f);
    const QByteArray before = f.read();
    c.spoil(f);
    GameRun run(gameBinary(), f, {}, *launcher);
    const auto told = waitForWindow(run, "Quelmar");
    ASSERT_TRUE(told) << run.errors().toStdString();
    shot(told->geometry, QStringLiteral("bad_input_store_unread"));
    const auto main = run.waitForMainWindow(screen);
    ASSERT_TRUE(main) << run.errors().toStdString();
    EXPECT_EQ(main->title, kCaption);
    ASSERT_TRUE(input.key("Return"));
    ASSERT_TRUE(waitUntilGone(run, "Quelmar"));
    click(*main, "COINSIN");

    // The player mends the store and goes on through the options window: no
    // save there, nor at the exit, and nothing more to tell or ask.
    c.mend(f);
    menu(*main, "mnuplayer");
    const auto options = waitForWindow(run, "Quelm Options");
    ASSERT_TRUE(options) << run.errors().toStdString();
    ASSERT_TRUE(input.click(at(*options, map().options("btnokplayer"))));
    ASSERT_TRUE(waitUntilGone(run, "Quelm Options"));
    menu(*main, "mnuexit");
    ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
    const QString errors = run.errors();
    EXPECT_TRUE(errors.contains("quelmar: could not read the settings store (" + f.iniPath() + ": " + c.reason + ")"))
        << errors.toStdString();
    EXPECT_EQ(f.read(), before);
    EXPECT_EQ(QDir(f.configHome()).entryList({"velmora.ini*"}, QDir::AllEntries | QDir::Hidden),
              QStringList{"velmora.ini"});
  }
}

TEST_F(BadInput, NoSoundDevicePlaysInSilence) {
  folder.write(recordFile(0, 1, 500, 0, 0, 500, 0, "Mute"));
  GameRun run(gameBinary(), folder, {{"PULSE_SERVER", "unix:" + QDir(folder.home()).filePath("no-such-server")}});
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(playGame(*main, [&] { click(*main, "play(1)"); }));
  menu(*main, "mnuexit");
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  const auto saved = readSection(folder.read(), "player1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->number("games"), 2);
  EXPECT_EQ(saved->number("wager"), 40);
}

// The game asks for 800 x 600 at start-up and 640 x 480 from the options
// window; a display that offers neither stays as it is, and the game plays.
TEST_F(BadInput, ADisplayThatRefusesEveryModeIsLeftAsItIs) {
  PrivateDisplay noRandR({"-extension", "RANDR"});
  if (noRandR.name().isEmpty()) GTEST_SKIP() << "no Xvfb to start a display without RandR";
  struct Case {
    const char* what;
    QByteArray display;
  };
  for (const Case& c : {Case{"the test display, one size only", {}}, Case{"no RandR at all", noRandR.name()}}) {
    SCOPED_TRACE(c.what);
    const XScreen x(c.display);
    ASSERT_TRUE(x.connected());
    const XInput keys(c.display);
    const QSize size = x.size();
    SettingsFolder folder;
    QMap<QString, QString> env;
    if (!c.display.isEmpty()) env.insert("DISPLAY", QString::fromLatin1(c.display));
    GameRun run(gameBinary(), folder, env);
    const auto main = run.waitForMainWindow(x);
    ASSERT_TRUE(main) << run.errors().toStdString();
    EXPECT_EQ(main->geometry.topLeft(), QPoint(0, 0));
    EXPECT_EQ(x.size(), size);
    ASSERT_TRUE(keys.click(at(*main, map().menu("mnuplayer"))));
    const auto options = waitForPlacedWindow(x, run.pid(), [](const QString& t) { return t == "Quelm Options"; });
    ASSERT_TRUE(options);
    ASSERT_TRUE(keys.click(at(*options, map().options("SSOption2"))));
    ASSERT_TRUE(keys.click(at(*options, map().options("btnokplayer"))));
    ASSERT_TRUE(waitFor([&] { return !x.find(run.pid(), [](const QString& t) { return t == "Quelm Options"; }); }, 10s));
    EXPECT_EQ(x.size(), size);
    ASSERT_TRUE(keys.click(at(*main, map().menu("mnuexit"))));
    ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
    EXPECT_EQ(x.size(), size);
    EXPECT_TRUE(readSection(folder.read(), "player1"));
  }
}

// One copy per store: a second start says so and ends before it touches the
// display or the record, and the first plays on. Its end, or a hard kill,
// frees the store for the next start.
TEST_F(BadInput, ASecondCopyOnOneStoreSaysSoAndEndsTouchingNothing) {
  folder.write(recordFile(0, 1, 0, 0, 0, 0, 0, "Twin"));
  const auto changedAt = [&] { return QFileInfo(folder.iniPath()).fileTime(QFileDevice::FileMetadataChangeTime); };
  GameRun first(gameBinary(), folder);
  const auto one = first.waitForMainWindow(screen);
  ASSERT_TRUE(one) << first.errors().toStdString();
  for (int i = 0; i < 2; ++i) click(*one, "COINSIN");
  const QByteArray before = folder.read();
  const auto changedBefore = changedAt();
  const QSize displayBefore = screen.size();

  GameRun second(gameBinary(), folder);
  const auto told = waitForWindow(second, "Quelmar");
  ASSERT_TRUE(told) << second.errors().toStdString();
  shot(told->geometry, QStringLiteral("bad_input_second_copy"));
  EXPECT_FALSE(screen.find(second.pid(), [](const QString& t) { return t.startsWith("Current Player"); }));
  ASSERT_TRUE(input.key("Return"));
  EXPECT_FALSE(second.waitForCleanExit());
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(second.errors().contains("quelmar: another copy of the game is running on the settings store " +
                                       folder.iniPath() + "; this one ends"))
      << second.errors().toStdString();
  EXPECT_EQ(folder.read(), before);
  EXPECT_EQ(changedAt(), changedBefore);
  EXPECT_EQ(screen.size(), displayBefore);

  click(*one, "COINSIN");
  menu(*one, "mnuexit");
  ASSERT_TRUE(first.waitForCleanExit()) << first.errors().toStdString();
  EXPECT_EQ(readSection(folder.read(), "player1")->number("bank"), 45);

  // Freed by the end of the first, and by a copy killed outright.
  GameRun third(gameBinary(), folder);
  const auto three = third.waitForMainWindow(screen);
  ASSERT_TRUE(three) << third.errors().toStdString();
  EXPECT_EQ(three->title, kCaption + "Twin");
  third.kill();
  EXPECT_FALSE(third.waitForCleanExit());
  GameRun fourth(gameBinary(), folder);
  ASSERT_TRUE(fourth.waitForMainWindow(screen)) << fourth.errors().toStdString();
  fourth.terminate();
  ASSERT_TRUE(fourth.waitForCleanExit()) << fourth.errors().toStdString();
  EXPECT_EQ(readSection(folder.read(), "player1")->number("bank"), 45);
  EXPECT_EQ(QDir(folder.configHome()).entryList({"velmora.ini*"}, QDir::Files | QDir::Hidden),
            QStringList{"velmora.ini"});
}

// Two paths to one store whose file is not made yet (links from two settings
// folders into a dotfiles folder, say): the copy started second says so and
// ends, and the first saves through its link.
TEST_F(BadInput, ASecondCopyThroughAnotherLinkToTheStoreSaysSo) {
  SettingsFolder other;
  QTemporaryDir dotfiles;
  const QString file = QDir(dotfiles.path()).filePath("velmora.ini");
  for (const SettingsFolder* f : {&folder, &other}) ASSERT_TRUE(QFile::link(file, f->iniPath()));
  GameRun first(gameBinary(), folder);
  const auto one = first.waitForMainWindow(screen);
  ASSERT_TRUE(one) << first.errors().toStdString();
  click(*one, "COINSIN");

  GameRun second(gameBinary(), other);
  ASSERT_TRUE(waitForWindow(second, "Quelmar")) << second.errors().toStdString();
  EXPECT_FALSE(screen.find(second.pid(), [](const QString& t) { return t.startsWith("Current Player"); }));
  ASSERT_TRUE(input.key("Return"));
  EXPECT_FALSE(second.waitForCleanExit());
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(second.errors().contains("quelmar: another copy of the game is running on the settings store " +
                                       other.iniPath() + "; this one ends"))
      << second.errors().toStdString();
  EXPECT_FALSE(QFileInfo::exists(file));

  menu(*one, "mnuexit");
  ASSERT_TRUE(first.waitForCleanExit()) << first.errors().toStdString();
  QFile saved(file);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const auto record = readSection(saved.readAll(), "player1");
  ASSERT_TRUE(record);
  EXPECT_GT(record->number("bank"), 0);  // the coin put in
  EXPECT_EQ(record->number("bank"), record->number("amountinvested"));
  EXPECT_TRUE(QFileInfo(folder.iniPath()).isSymLink());
  EXPECT_EQ(QDir(dotfiles.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmora.ini"});
}

// Where the store cannot be claimed at all (its folder cannot be made, and
// the nearest folder above it is another user's), a second copy could not be
// told: the game says so in a box and on standard error and ends before it
// switches the display mode or makes anything.
TEST_F(BadInput, AStoreThatCannotBeClaimedIsToldAndTheGameDoesNotStart) {
  const std::optional<QStringList> launcher = withoutRootsFilePowers();
  if (!launcher) GTEST_SKIP() << "running as root without setpriv to give up root's file powers";
  QString theirs, configHome;
  if (::geteuid() == 0) {
    // Another user's folder that takes no new folder from us.
    theirs = QDir(folder.home()).filePath("theirs");
    ASSERT_TRUE(QDir().mkpath(theirs));
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0555), 0);
    configHome = theirs + "/config";
  } else {
    theirs = QStringLiteral("/");
    if (::access("/", W_OK) == 0) GTEST_SKIP() << "this user can make folders at the top of the file system";
    configHome = QStringLiteral("/quelmar-no-such-folder-%1").arg(::getpid());
  }
  const QString store = configHome + "/velmora.ini";
  const QSize displayBefore = screen.size();
  GameRun run(gameBinary(), folder, {{"XDG_CONFIG_HOME", configHome}}, *launcher);
  const auto told = waitForWindow(run, "Quelmar");
  ASSERT_TRUE(told) << run.errors().toStdString();
  shot(told->geometry, QStringLiteral("bad_input_no_claim"));
  EXPECT_FALSE(screen.find(run.pid(), [](const QString& t) { return t.startsWith("Current Player"); }));
  ASSERT_TRUE(input.key("Return"));
  EXPECT_FALSE(run.waitForCleanExit());
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 1);
  EXPECT_TRUE(run.errors().contains("quelmar: cannot make sure no other copy of the game runs on the settings store " +
                                    store + " (its folder " + configHome +
                                    " cannot be made (Permission denied), and the nearest folder above it, " + theirs +
                                    ", is another user's); this one does not start"))
      << run.errors().toStdString();
  EXPECT_EQ(screen.size(), displayBefore);
  EXPECT_FALSE(QFileInfo::exists(configHome));
}

// Another program holds the store's lock while the options window's opening
// save waits for it, and a terminate comes: no box opens, and the program
// ends without the record rather than hold up the end it was asked for.
TEST_F(BadInput, ATerminateWhileTheOptionsWindowWaitsOnAHeldLockOpensNoWindow) {
  folder.write(recordFile(0, 1, 0, 0, 0, 0, 0, "Held"));
  GameRun run(gameBinary(), folder);
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  click(*main, "COINSIN");
  const QByteArray before = folder.read();
  QLockFile held(folder.iniPath() + ".lock");
  ASSERT_TRUE(held.tryLock(0));

  menu(*main, "mnuplayer");
  const auto opened = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitForWindow(run, "Quelm Options")) << run.errors().toStdString();
  run.terminate();
  const auto asked = std::chrono::steady_clock::now();
  bool boxShown = false;
  while (std::chrono::steady_clock::now() < asked + std::chrono::seconds(20)) {
    boxShown = boxShown || screen.find(run.pid(), [](const QString& t) { return t.startsWith("Quelmar"); });
    if (run.waitForCleanExit(std::chrono::milliseconds(10)) || !run.running()) break;
  }
  const auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
  RecordProperty("options_mapped_after_ms", static_cast<int>(ms(asked - opened)));
  RecordProperty("ended_after_terminate_ms", static_cast<int>(ms(std::chrono::steady_clock::now() - asked)));
  EXPECT_FALSE(boxShown);
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  EXPECT_TRUE(run.errors().contains("quelmar: could not save the record of machine 1 to the settings store (" +
                                    folder.iniPath() + ": another running program holds its lock"))
      << run.errors().toStdString();
  EXPECT_EQ(folder.read(), before);
}

}  // namespace
}  // namespace e2e
