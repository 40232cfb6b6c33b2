/*
 * Tests the player record from its number rules down to files on disk and several processes at
 * once. Number and money text come first, then loadRecord and savePlayerRecord against an
 * in-memory store that can fail chosen writes, then the dialogs saveAndTell shows. The file store
 * is then driven through damaged files, permissions, links, stale and held lock files and leftover
 * save copies; tests needing a refusal that root would override wrap the store in AsOrdinaryUser.
 * Last, store_saver processes are forked and paused at named marks through files in a control
 * folder, so their lock and rename steps can be interleaved.
 */
#include "game/player_record.hpp"
#include "game/rules/money.hpp"
#include "game/rules/record_text.hpp"
#include "platform/desktop_platform.hpp"
#include "platform/qt_platform.hpp"
#include "platform/store_claim.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "tests/app/ordinary_user.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <random>

namespace {

// One parse case: the text, the width in bits the result must fit, and the number expected,
// nullopt where the text must be refused.
struct ParseCase {
  const char* text;
  int bits;
  std::optional<std::int32_t> expected;
};

// Covers trimming, signs, exponents, rounding halves to even, range after rounding and refusal of
// anything else: "32767.5" rounds to 32768, past the 16-bit top of 32767, so it is refused while
// "32767" passes.
TEST(RecordNumberText, ReadsByTheRules) {
  const ParseCase cases[] = {
      {"0", 32, 0},
      {"15", 32, 15},
      {"-150", 32, -150},
      {"  42\t", 32, 42},           // blanks around it
      {"+7", 16, 7},
      {"2.5", 16, 2},               // halves to even
      {"3.5", 16, 4},
      {"-2.5", 16, -2},
      {"0.49", 16, 0},
      {"1e3", 32, 1000},
      {".5", 16, 0},
      {"32767", 16, 32767},
      {"32767.5", 16, std::nullopt},  // rounds to 32768
      {"32768", 16, std::nullopt},
      {"-32768", 16, -32768},
      {"-32769", 16, std::nullopt},
      {"2147483647", 32, 2147483647},
      {"2147483648", 32, std::nullopt},
      {"-2147483648", 32, -2147483647 - 1},
      {"99999999999999999999", 32, std::nullopt},
      {"", 32, std::nullopt},
      {"   ", 32, std::nullopt},
      {"abc", 32, std::nullopt},
      {"12abc", 32, std::nullopt},
      {"1 2", 32, std::nullopt},
      {"-", 32, std::nullopt},
      {".", 32, std::nullopt},
      {"1e", 32, std::nullopt},
      {"inf", 32, std::nullopt},
      {"nan", 32, std::nullopt},
      {"0x10", 32, std::nullopt},
  };
  for (const auto& c : cases) {
    // Labels failures with the case's text.
    SCOPED_TRACE(c.text);
    // The optionals match only if both are empty or both hold the same number.
    EXPECT_EQ(game::rules::parseRecordNumber(c.text, c.bits), c.expected);
  }
}

// The third argument is the decimal separator: with a comma, "3,5" is 3.5 and rounds to even, 4,
// while the point in "3.5" is a stray character and the text is refused.
TEST(RecordNumberText, UsesTheUsersDecimalPoint) {
  EXPECT_EQ(game::rules::parseRecordNumber("3,5", 16, ','), 4);
  EXPECT_EQ(game::rules::parseRecordNumber("3.5", 16, ','), std::nullopt);
}

// Bare digits with a leading minus and no group separators, down to the 32-bit minimum.
TEST(RecordNumberText, WritesPlainDigits) {
  EXPECT_EQ(game::rules::recordNumberText(0), "0");
  EXPECT_EQ(game::rules::recordNumberText(15), "15");
  EXPECT_EQ(game::rules::recordNumberText(-150), "-150");
  EXPECT_EQ(game::rules::recordNumberText(-2147483648LL), "-2147483648");
}

// Coins are hundredths: trailing zeros are dropped, so 150 is "1.5" and 1200 is "12", two places
// stay when the last is not zero, as 5 gives "0.05", and any minus follows the dollar sign.
TEST(MoneyDisplay, ShortestDecimalForm) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "$ 0"}, {150, "$ 1.5"}, {1200, "$ 12"}, {5, "$ 0.05"}, {105, "$ 1.05"},
      {-150, "$ -1.5"}, {-5, "$ -0.05"}, {2147483647, "$ 21474836.47"}, {-2147483648LL, "$ -21474836.48"},
  };
  for (const auto& [coins, text] : cases) EXPECT_EQ(game::rules::moneyDisplay(coins), text) << coins;
}

// Gives each test an in-memory store and a fresh game state; tests that leave the machine as it is
// read and write the player1 section.
class PlayerRecordTest : public ::testing::Test {
 protected:
  void store(const char* key, const QString& text) {
    // Places text straight into the store's values under player1/, as an earlier run would have
    // left it.
    settings.values.insert(QStringLiteral("player1/") + QLatin1String(key), text);
  }
  platform::MemorySettingsStore settings;
  state::GameState state;
};

// With nothing stored, every number keeps its value and the failure action runs once per numeric
// key, while the player's name becomes empty.
TEST_F(PlayerRecordTest, EmptyStoreChangesNothingAndRunsTheFailureActionPerNumber) {
  state.record.bank = 77;
  state.record.reelSpeed = 4;
  state.record.currentPlayer = QStringLiteral("old");
  int failures = 0;
  testing::internal::CaptureStderr();
  game::loadRecord(state, settings, [&] { ++failures; });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a first run is nothing to report
  // Eight keys, seven numbers: the name key is text, so its absence reads as an empty name instead
  // of a failure.
  EXPECT_EQ(failures, 7);
  EXPECT_EQ(state.record.bank, 77);
  EXPECT_EQ(state.record.reelSpeed, 4);
  EXPECT_TRUE(state.record.currentPlayer.isEmpty());
}

// Each key is parsed on its own: a key that fails keeps the record's earlier value and does not
// stop the keys after it.
TEST_F(PlayerRecordTest, ReadsEachKeyOnItsOwn) {
  store("winroll", "2.5");
  store("reelspeed", "40000");  // beyond 16 bits: keeps its value
  store("amountinvested", " 300 ");
  store("wager", "12x");
  store("total", "-5");
  store("bank", "-150");
  store("games", "9999999999");  // beyond 32 bits
  store("currentplayer", "Mixed Case");
  state.record.reelSpeed = 8;
  state.record.totalWagered = 11;
  state.record.gamesPlayed = 3;
  std::vector<std::int16_t> speedWhenFailing;
  // The action runs once for each key that fails.
  game::loadRecord(state, settings, [&] { speedWhenFailing.push_back(state.record.reelSpeed); });

  // "2.5" rounds half to even, to 2.
  EXPECT_EQ(state.record.winRoll, 2);
  EXPECT_EQ(state.record.reelSpeed, 8);
  // The blanks around " 300 " are trimmed.
  EXPECT_EQ(state.record.amountInvested, 300);
  // "12x" is refused, so the earlier 11 stays.
  EXPECT_EQ(state.record.totalWagered, 11);
  EXPECT_EQ(state.record.totalWon, -5);
  EXPECT_EQ(state.record.bank, -150);
  // 9999999999 is past the 32-bit top of 2147483647, so 3 stays.
  EXPECT_EQ(state.record.gamesPlayed, 3);
  EXPECT_EQ(state.record.currentPlayer, QStringLiteral("Mixed Case"));
  EXPECT_EQ(speedWhenFailing.size(), 3u);  // reelspeed, wager, games
}

// Saving writes the eight keys in a fixed order under the current machine's section, each number
// as plain digits, and a load for the same machine reads them all back.
TEST_F(PlayerRecordTest, WritesAllEightKeysInOrderAsPlainText) {
  state.currentMachine = 3;
  state.record.winRoll = 1;
  state.record.reelSpeed = 10;
  state.record.amountInvested = 5000;
  state.record.totalWagered = 400;
  state.record.totalWon = 150;
  state.record.bank = -150;
  state.record.gamesPlayed = 2;
  state.record.currentPlayer = QStringLiteral("Ann, the 2nd");
  // Machine 3 selects the player3 section.
  EXPECT_TRUE(game::savePlayerRecord(state.record, state.currentMachine, settings));
  EXPECT_EQ(settings.writes, (QStringList{"player3/winroll", "player3/reelspeed", "player3/amountinvested",
                                          "player3/wager", "player3/total", "player3/bank", "player3/games",
                                          "player3/currentplayer"}));
  EXPECT_EQ(settings.values.value("player3/bank"), QStringLiteral("-150"));
  EXPECT_EQ(settings.values.value("player3/reelspeed"), QStringLiteral("10"));

  state::GameState back;
  back.currentMachine = 3;
  // The failure action may be left out.
  game::loadRecord(back, settings);
  EXPECT_EQ(back.record.bank, -150);
  EXPECT_EQ(back.record.amountInvested, 5000);
  EXPECT_EQ(back.record.currentPlayer, state.record.currentPlayer);
  // Saving for machine 3 touches no other section.
  EXPECT_FALSE(settings.contains("player1", "bank"));
}

// A stored value too large for 32 bits leaves the record's 25 in place, and the next save writes
// 25 over the bad text.
TEST_F(PlayerRecordTest, AValueThatFailsToReadIsOverwrittenByTheNextSave) {
  store("bank", "3000000000");
  state.record.bank = 25;
  game::loadRecord(state, settings);
  EXPECT_EQ(state.record.bank, 25);
  game::savePlayerRecord(state.record, state.currentMachine, settings);
  EXPECT_EQ(settings.values.value("player1/bank"), QStringLiteral("25"));
}

// With every write failing, the save returns false and prints a report.
TEST_F(PlayerRecordTest, AFailedSaveIsReported) {
  settings.failWrites = true;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(game::savePlayerRecord(state.record, state.currentMachine, settings));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not save"), std::string::npos);
  // One newline: one report for the whole save, not one per key.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// One refused key fails the save and is reported with the machine, the store's file and the
// reason, yet the other seven keys are written in one change.
TEST_F(PlayerRecordTest, TheRecordIsOneChangeAndAKeyThatFailsStopsNoOther) {
  settings.failingKeys = QStringList{"player1/bank"};
  state.record.bank = 5;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(game::savePlayerRecord(state.record, state.currentMachine, settings));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quelmar: could not save the record of machine 1 to the settings store "
            "(/home/player/.config/velmora.ini: No space left on device)\n");
  // All writes of a save count as a single change of the store.
  EXPECT_EQ(settings.changes, 1);
  // bank, the refused key, is absent from the list while the keys after it are present.
  EXPECT_EQ(settings.writes, (QStringList{"player1/winroll", "player1/reelspeed", "player1/amountinvested",
                                          "player1/wager", "player1/total", "player1/games",
                                          "player1/currentplayer"}));
}

// The player hears of a failed save once for each kind of failure in a
// session, with the file and the reason; every failed save still notes that
// the record in memory is the only whole copy.
TEST(FailedSave, IsToldOncePerKindWithTheFileAndTheReason) {
  using Shown = platform::RecordingDialogs::Shown;
  platform::VirtualPlatform vp;
  const platform::Platform p = vp.platform();
  controls::EventGate gate(p.pump, {});
  state::GameState state;
  // Each row is one save: the error the store fails it with and whether a dialog must follow;
  // across rows a kind is told once, a good save between does not reset it, and EACCES and EPERM
  // count as one kind.
  const struct {
    int error;  // 0: the save goes through
    const char* reason;
    bool told;
  } saves[] = {
      {ENOSPC, "No space left on device", true},
      {ENOSPC, "No space left on device", false},
      {0, "", false},
      {ENOSPC, "No space left on device", false},  // the same kind, after a good save
      {EACCES, "Permission denied", true},
      {EPERM, "Operation not permitted", false},  // permission again, by another number
      {EWOULDBLOCK, "another running program holds its lock", true},
  };
  // Reports on stderr are captured and dropped at the end so they do not fill the test's output.
  testing::internal::CaptureStderr();
  for (const auto& save : saves) {
    SCOPED_TRACE(save.reason);
    // Cleared per save so the count below covers this save alone.
    vp.dialogs.shown.clear();
    // The errno and reason text a failing write reports; both go unused when writes succeed.
    vp.settings.failWrites = save.error != 0;
    vp.settings.failWith = save.error;
    vp.settings.failReason = QString::fromLatin1(save.reason);
    // True only for a save that went through; a failure marks the record unsaved.
    EXPECT_EQ(game::saveAndTell(state, p, gate, nullptr), save.error == 0);
    EXPECT_EQ(state.recordUnsaved, save.error != 0);
    // Asserted so shown[0] is read only when exactly one dialog came.
    ASSERT_EQ(vp.dialogs.shown.size(), save.told ? 1u : 0u);
    if (!save.told) continue;
    const Shown& box = vp.dialogs.shown[0];
    EXPECT_EQ(box.kind, Shown::Information);
    EXPECT_EQ(box.title, QStringLiteral("Quelmar"));
    // The dialog names the store's file and carries the reason.
    EXPECT_TRUE(box.text.contains(vp.settings.file));
    EXPECT_TRUE(box.text.contains(QString::fromLatin1(save.reason)));
  }
  testing::internal::GetCapturedStderr();
}

// A store that cannot be read at all is reported once for the whole load, then each number fails
// as if absent and keeps its value.
TEST_F(PlayerRecordTest, AStoreThatCannotBeReadIsReportedOnceAndReadsAsEmpty) {
  settings.unreadable = QStringLiteral("/home/ann/.config/velmora.ini: Permission denied");
  state.record.bank = 3;
  int failures = 0;
  testing::internal::CaptureStderr();
  game::loadRecord(state, settings, [&] { ++failures; });
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "quelmar: could not read the settings store (/home/ann/.config/velmora.ini: Permission denied); "
            "machine 1 goes on without its saved record\n");
  // Seven failures, as with an empty store.
  EXPECT_EQ(failures, 7);
  EXPECT_EQ(state.record.bank, 3);
}

// Reads a file whole; a file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file with exactly these bytes; a failed assertion ends only this helper, so the
// calling test goes on.
void put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The record as Qt's settings class looks each key up, as earlier versions did.
QStringList qtRecord(const QString& path) {
  QStringList values;
  // A fresh QSettings for each key reads the file again each time; a key not found reads as
  // "<missing>".
  for (const char* key : {"winroll", "reelspeed", "amountinvested", "wager", "total", "bank", "games", "currentplayer"}) {
    QSettings settings(path, QSettings::IniFormat);
    values.append(settings.value(QStringLiteral("player1/") + QLatin1String(key), QStringLiteral("<missing>")).toString());
  }
  return values;
}

// The real store on disk.
class IniStoreTest : public ::testing::Test {
 protected:
  // Removed with its contents when the test ends.
  QTemporaryDir dir;
  // The store's file, inside the temporary folder.
  QString path() const { return QDir(dir.path()).filePath("velmora.ini"); }
};

// Text survives a round trip through the file, including a comma, a leading @, blanks only, and =,
// ;, quotes, # and backslash.
TEST_F(IniStoreTest, KeepsTextBetweenRuns) {
  {
    // The first store is destroyed at the end of this block, so the second reads only what reached
    // the file.
    platform::QtSettingsStore store(path());
    // A key not in the file reads as empty text.
    EXPECT_TRUE(store.readSetting("player1", "bank").isEmpty());
    EXPECT_TRUE(store.writeSetting("player1", "bank", "-150"));
    EXPECT_TRUE(store.writeSetting("player1", "currentplayer", "Smith, John"));
    EXPECT_TRUE(store.writeSetting("player1", "winroll", "@odd"));
    EXPECT_TRUE(store.writeSetting("player2", "currentplayer", "   "));
    EXPECT_TRUE(store.writeSetting("player3", "currentplayer", "a=b; \"c\" #d \\e"));
  }
  platform::QtSettingsStore again(path());
  EXPECT_EQ(again.readSetting("player1", "bank"), "-150");
  EXPECT_EQ(again.readSetting("player1", "currentplayer"), "Smith, John");
  EXPECT_EQ(again.readSetting("player1", "winroll"), "@odd");
  EXPECT_EQ(again.readSetting("player2", "currentplayer"), "   ");
  EXPECT_EQ(again.readSetting("player3", "currentplayer"), "a=b; \"c\" #d \\e");
  EXPECT_TRUE(again.readSetting("player2", "bank").isEmpty());
}

// A file written by hand follows the same rules: "  12.5 " is trimmed and rounds to even, 12,
// while "abc" and "1,5", whose comma is not the decimal point here, are refused and leave 9 and 4.
TEST_F(IniStoreTest, ReadsAFileEditedByHand) {
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[player1]\nbank=  12.5 \nwager=abc\ngames=1,5\ncurrentplayer=Bob\n");
  file.close();
  platform::QtSettingsStore store(path());
  state::GameState state;
  state.record.totalWagered = 9;
  state.record.gamesPlayed = 4;
  game::loadRecord(state, store);
  EXPECT_EQ(state.record.bank, 12);
  EXPECT_EQ(state.record.totalWagered, 9);
  EXPECT_EQ(state.record.gamesPlayed, 4);
  EXPECT_EQ(state.record.currentPlayer, "Bob");
}

// An empty file and a file in a folder that does not exist both read as empty.
TEST_F(IniStoreTest, AnEmptyOrMissingFileReadsAsEmpty) {
  // The temporary QFile creates the empty file and closes it when it dies at the end of the
  // statement.
  QFile(path()).open(QIODevice::WriteOnly);
  platform::QtSettingsStore empty(path());
  EXPECT_TRUE(empty.readSetting("player1", "bank").isEmpty());
  platform::QtSettingsStore missing(QDir(dir.path()).filePath("nowhere/velmora.ini"));
  EXPECT_TRUE(missing.readSetting("player1", "bank").isEmpty());
}

TEST_F(IniStoreTest, AStoreThatCannotBeWrittenSaysSo) {
  // A folder where the file should be: no user, not even root, can write it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("velmora.ini"));
  platform::QtSettingsStore store(path());
  // The write reports failure instead of acting as if stored.
  EXPECT_FALSE(store.writeSetting("player1", "bank", "10"));
}

}  // namespace

namespace {

// Machine 1's record with known values, including a name with a comma and quotes.
state::GameState aRecord() {
  state::GameState state;
  state.currentMachine = 1;
  state.record.winRoll = 1;
  state.record.reelSpeed = 4;
  state.record.amountInvested = 5000;
  state.record.totalWagered = 400;
  state.record.totalWon = 150;
  state.record.bank = -150;
  state.record.gamesPlayed = 2;
  state.record.currentPlayer = QStringLiteral("Ann, \"the\" 2nd");
  return state;
}

// aRecord's eight values as text, in the order of the keys qtRecord reads.
const QStringList kSaved{"1", "4", "5000", "400", "150", "-150", "2", "Ann, \"the\" 2nd"};

// Equal seeds give equal bytes, so a case can build its expected content by calling this again;
// each byte is the low eight bits of a draw.
QByteArray randomBytes(int size, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// Damaged files still take the save with nothing printed: the old content survives unchanged, the
// record reads back through QSettings and no other file is left.
TEST_F(IniStoreTest, DamagedFilesTakeTheSaveWithoutAWarningAndKeepTheirContent) {
  const struct {
    const char* name;
    QByteArray before;
    QByteArray kept;  // must be in the file, unchanged, after the save
    bool keptFirst;   // and where it was
  } cases[] = {
      {"byte order mark", "\xef\xbb\xbf[player2]\nbank=7\n[player1]\nbank=150\ncurrentplayer=Ann\n",
       "\xef\xbb\xbf[player2]\nbank=7\n[player1]\n", true},
      {"random bytes", randomBytes(4096, 11), randomBytes(4096, 11), true},
      // The record cannot follow an open quote: it goes first.
      {"random bytes that end inside a quote", randomBytes(300, 5) + "\n[x]\nname=\"open",
       randomBytes(300, 5) + "\n[x]\nname=\"open", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put(path(), c.before);
    platform::QtSettingsStore store(path());
    state::GameState state = aRecord();
    testing::internal::CaptureStderr();
    // Loading first makes the store read the damaged file; stderr, checked after the save, must
    // stay silent for both.
    game::loadRecord(state, store);
    // Reset so the saved values are aRecord's whatever the load took in.
    state = aRecord();
    EXPECT_TRUE(game::savePlayerRecord(state.record, state.currentMachine, store));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const QByteArray after = contents(path());
    // The kept bytes must lead the file in the first two cases and follow the record in the
    // open-quote case.
    EXPECT_EQ(after.startsWith(c.kept), c.keptFirst);
    EXPECT_TRUE(after.contains(c.kept));
    EXPECT_EQ(qtRecord(path()), kSaved);
    // Only the store remains: no lock and no copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"velmora.ini"});
  }
}

// In a folder that is read and search only, a save as an ordinary user fails with a message naming
// the folder by its canonical path, and the file and folder are left as they were.
TEST_F(IniStoreTest, AReadOnlyFolderFailsTheSaveSaysSoAndLeavesTheFileWhole) {
  const QByteArray before = "[player1]\nbank=5\n[player2]\nbank=7\n";
  put(path(), before);
  // Permissions go back right after the block, before any check, so the temporary folder can still
  // be removed.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
  bool saved = true;
  std::string err;
  {
    // Lowers root's file powers for this block only; an ordinary user is unaffected.
    AsOrdinaryUser user;
    platform::QtSettingsStore store(path());
    testing::internal::CaptureStderr();
    // Each call builds a new, identical record.
    saved = game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store);
    err = testing::internal::GetCapturedStderr();
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(saved);
  EXPECT_EQ(err, "quelmar: could not save the record of machine 1 to the settings store (" + path().toStdString() +
                     ": the folder " + QDir(dir.path()).canonicalPath().toStdString() +
                     " does not let this user make files in it)\n");
  EXPECT_EQ(contents(path()), before);
  // Hidden is included so an entry whose name starts with a dot would show too.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmora.ini"});
}

// A folder this user may write and enter but not list cannot be opened to
// sync it after the rename: the save is in place, and done.
TEST_F(IniStoreTest, AFolderThatCannotBeListedTakesTheSaveAndCallsItDone) {
  put(path(), "[player1]\nbank=5\n[player2]\nbank=7\n");
  // Write and search but no read: files can be made and renamed here, but the folder cannot be
  // listed.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::WriteOwner | QFile::ExeOwner));
  bool saved = false;
  std::string err;
  {
    AsOrdinaryUser user;
    platform::QtSettingsStore store(path());
    testing::internal::CaptureStderr();
    saved = game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store);
    err = testing::internal::GetCapturedStderr();
  }
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(saved) << err;
  EXPECT_EQ(err, "");
  platform::QtSettingsStore again(path());
  // The saved bank, -150, as text.
  EXPECT_EQ(again.readSetting("player1", "bank"), QString::number(aRecord().record.bank));
  // Other sections survive the rewrite.
  EXPECT_EQ(again.readSetting("player2", "bank"), "7");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmora.ini"});
}

// A write-only file fails the load, reported along with seven failures, and the save then fails
// too without replacing the file.
TEST_F(IniStoreTest, AnUnreadableFileIsReportedAtLoadAndNeverReplaced) {
  const QByteArray before = "[player1]\nbank=5\n[player2]\nbank=7\n";
  put(path(), before);
  // The owner may write the file but not read it.
  ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner));
  state::GameState state;
  state.record.bank = 9;
  int failures = 0;
  bool saved = true;
  std::string err;
  {
    AsOrdinaryUser user;
    platform::QtSettingsStore store(path());
    testing::internal::CaptureStderr();
    game::loadRecord(state, store, [&] { ++failures; });
    saved = game::savePlayerRecord(state.record, state.currentMachine, store);
    err = testing::internal::GetCapturedStderr();
  }
  QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(failures, 7);
  EXPECT_EQ(state.record.bank, 9);
  EXPECT_FALSE(saved);
  // Two lines, load then save, each naming the file and the reason.
  EXPECT_EQ(err, "quelmar: could not read the settings store (" + path().toStdString() +
                     ": Permission denied); machine 1 goes on without its saved record\n"
                     "quelmar: could not save the record of machine 1 to the settings store (" +
                     path().toStdString() + ": Permission denied)\n");
  EXPECT_EQ(contents(path()), before);
}

// A lock file no running program holds is cleared at once and the save goes through: empty, cut
// short, from a process that ended, naming this test's process which holds no lock, or from
// another machine.
TEST_F(IniStoreTest, ALockFileNobodyHoldsIsClearedAtOnce) {
  // This process is alive yet holds no lock, so a live pid alone must not keep the file.
  const QByteArray ownPid = QByteArray::number(::getpid());
  const struct {
    const char* name;
    QByteArray lock;
  } cases[] = {
      {"empty", ""},
      {"cut short", "12"},
      {"of a program that ended", "999999999\nquelmar\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
      {"naming a running program that does not hold it", ownPid + "\nrecord_store_test\n" +
                                                              QSysInfo::machineHostName().toUtf8() + "\n"},
      {"of another machine", "4242\nquelmar\nelsewhere\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a store, so qtRecord reads only what this save wrote.
    QFile::remove(path());
    put(path() + ".lock", c.lock);
    // No waiting at all: only a lock cleared at once lets the save through.
    platform::QtSettingsStore store(path(), 0);
    EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
    EXPECT_EQ(qtRecord(path()), kSaved);
    // The stale lock file is gone after the save.
    EXPECT_FALSE(QFile::exists(path() + ".lock"));
  }
}

// A lock held here fails a save that may not wait, which prints its report and leaves the file;
// once unlocked, the same store saves.
TEST_F(IniStoreTest, ALockThatARunningProgramHoldsIsWaitedFor) {
  put(path(), "[player1]\nbank=5\n");
  QLockFile held(path() + ".lock");
  // tryLock(0) takes the lock at once or fails.
  ASSERT_TRUE(held.tryLock(0));
  platform::QtSettingsStore store(path(), 0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not save"), std::string::npos);
  EXPECT_EQ(contents(path()), "[player1]\nbank=5\n");
  held.unlock();
  EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
}

// In a file of about 12 MiB, a save changes only the record's section: the bytes before its header
// and after its last line stay as they were.
TEST_F(IniStoreTest, ALargeFileChangesOnlyInTheRecord) {
  // Sections either side of the record, in lines that cross the pieces the
  // file is read in.
  QByteArray junk;
  // 12 << 20 is 12,582,912 bytes of sections, each key line holding 80 to 86 x's.
  for (int i = 0; junk.size() < 12 << 20; ++i)
    junk += "[junk" + QByteArray::number(i) + "]\nkey=" + QByteArray(80 + i % 7, 'x') + "\n";
  // Cut just before the last section header in the first half, so the record sits between whole
  // sections.
  const QByteArray half = junk.left(junk.lastIndexOf('[', junk.size() / 2));
  // Everything from that header on.
  const QByteArray rest = junk.sliced(half.size());
  put(path(), half + "[player1]\nbank=150\ncurrentplayer=Ann\n" + rest);

  platform::QtSettingsStore store(path());
  state::GameState state;
  game::loadRecord(state, store);
  EXPECT_EQ(state.record.bank, 150);
  EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));

  const QByteArray after = contents(path());
  // Everything before the record, and its header, is byte for byte unchanged.
  EXPECT_TRUE(after.startsWith(half + "[player1]\n"));
  EXPECT_TRUE(after.endsWith(rest));
  platform::QtSettingsStore again(path());
  state::GameState back;
  game::loadRecord(back, again);
  EXPECT_EQ(back.record.bank, -150);
  EXPECT_EQ(back.record.currentPlayer, aRecord().record.currentPlayer);
}

// A store reached through a link keeps the link, and the real file keeps its 0600 mode and gets
// the record.
TEST_F(IniStoreTest, KeepsTheFilesModeAndALinkToIt) {
  const QString real = QDir(dir.path()).filePath("real.ini");
  put(real, "[player2]\nbank=7\n");
  ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(QFile::link(real, path()));
  platform::QtSettingsStore store(path());
  EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
  EXPECT_TRUE(QFileInfo(path()).isSymLink());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  // 07777 keeps the permission bits with setuid, setgid and sticky, dropping the file type.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(qtRecord(real), kSaved);
}

// ---------------------------------------------------------------- faults around the save

QStringList filesBeside(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

// Only a name exactly as a save makes it (the pid, a dash, thirteen base-36
// digits) is ours to remove; anything else beside the store is a person's.
TEST_F(IniStoreTest, ASaveRemovesTheCopiesKilledSavesLeftAndNoOtherFile) {
  // The store itself exists before the save.
  put(path(), "[player2]\nbank=7\n");
  const QString folder = dir.path();
  // Path of a name inside the store's folder.
  const auto at = [&](const QString& name) { return QDir(folder).filePath(name); };
  // Names that match a save's pattern exactly and are not in use: the save removes them.
  const QStringList leftovers = {
      "velmora.ini.save-999999-00000000k3x9a",   // left by a killed save
      "velmora.ini.save-42-0000000000000",       // killed before it wrote
      "velmora.ini.save-4194304-3w5e11264sgsf",  // the largest pid and number
  };
  // Names the save must leave: one still held by a running save, and each near miss of the
  // pattern.
  const QStringList kept = {
      "velmora.ini.save-7-000000inwrite",         // a running save writes it
      "velmora.ini.save-20240101-old",            // a person's own copy
      "velmora.ini.save-2024-backup",             // another, dated
      "velmora.ini.save-1-k3x9a",                 // too few digits
      "velmora.ini.save-1-00000000000000",        // too many
      "velmora.ini.save-01-0000000000000",        // a pid never starts with 0
      "velmora.ini.save-4194305-0000000000000",   // beyond any pid
      "velmora.ini.save-1-3w5e11264sgsg",         // beyond 64 bits
      "velmora.ini.save-12-ABCDEFGHIJKLM",        // capitals
      "velmora.ini.save--0000000000000",
      "velmora.ini.save-old",
      "velmora.ini.bak",
      "other.ini.save-1-0000000000000",           // beside another store
  };
  // Every name gets a small INI file.
  for (const QString& name : leftovers + kept) put(at(name), "[player1]\nbank=1\n");
  // A folder with a matching name is not a file and stays.
  ASSERT_TRUE(QDir(folder).mkdir("velmora.ini.save-5-000000000000d"));
  // An exclusive flock on the first kept copy stands for a save still writing it; it is released
  // after the save.
  const int writing = ::open(QFile::encodeName(at(kept[0])).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writing, 0);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);

  platform::QtSettingsStore store(path());
  EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
  ::close(writing);
  // The kept names, the store and the folder: the leftovers are gone.
  QStringList expected = kept + QStringList{"velmora.ini", "velmora.ini.save-5-000000000000d"};
  expected.sort();
  EXPECT_EQ(filesBeside(folder), expected);
  // The record is still saved in full.
  EXPECT_EQ(qtRecord(path()), kSaved);
}

TEST_F(IniStoreTest, AFailedSaveLeavesNoCopyAndSaysWhy) {
  // A store that is a folder: the copy is written, the rename fails.
  ASSERT_TRUE(QDir(dir.path()).mkdir("velmora.ini"));
  platform::QtSettingsStore store(path());
  EXPECT_FALSE(store.writeSetting("player1", "bank", "10"));
  // The failure names the store's file, a nonzero errno and a reason text.
  EXPECT_EQ(store.writeFailure().file, path());
  EXPECT_NE(store.writeFailure().error, 0);
  EXPECT_FALSE(store.writeFailure().reason.isEmpty());
  // The copy made before the rename failed has been removed.
  EXPECT_EQ(filesBeside(dir.path()), QStringList{"velmora.ini"});
  put(QDir(dir.path()).filePath("other.ini"), "");
  // Another store in the same folder saves, and its failure record is the empty default: failures
  // belong to each store.
  platform::QtSettingsStore good(QDir(dir.path()).filePath("other.ini"));
  EXPECT_TRUE(good.writeSetting("player1", "bank", "10"));
  EXPECT_EQ(good.writeFailure(), platform::SettingsStore::WriteFailure{});
}

// As root only: a store owned by 4242:4343 with mode 0640 keeps owner, group and mode after the
// save rewrites it.
TEST_F(IniStoreTest, KeepsTheOwnerOfAnotherUsersStore) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  put(path(), "[player2]\nbank=7\n");
  ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
  platform::QtSettingsStore store(path());
  EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 4343u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(qtRecord(path()), kSaved);
}

// A 0444 store is refused both as root, who could write it anyway, and as an ordinary user, with
// EACCES, a read-only reason and nothing changed or left.
TEST_F(IniStoreTest, AReadOnlyStoreIsRefusedAndReportedByRootAndByItsUser) {
  const QByteArray before = "[player1]\nbank=5\n";
  for (const bool root : {true, false}) {
    SCOPED_TRACE(root ? "root" : "its user");
    put(path(), before);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
    bool saved = true;
    platform::SettingsStore::WriteFailure failure;
    testing::internal::CaptureStderr();
    {
      // Empty for the root round, so powers are lowered only for the user round and restored at
      // the block's end.
      std::optional<AsOrdinaryUser> user;
      if (!root) user.emplace();
      platform::QtSettingsStore store(path());
      saved = game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store);
      // Read before the store dies at the end of the block.
      failure = store.writeFailure();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_EQ(failure.error, EACCES);
    EXPECT_EQ(failure.file, path());
    EXPECT_NE(err.find("(" + path().toStdString() + ": the file is read-only)"), std::string::npos) << err;
    EXPECT_EQ(contents(path()), before);
    EXPECT_EQ(filesBeside(dir.path()), QStringList{"velmora.ini"});
    ::chmod(QFile::encodeName(path()).constData(), 0644);
    QFile::remove(path());
  }
}

// With two links in a chain, both stay links and the record reaches the real file at the end.
TEST_F(IniStoreTest, AChainOfLinksStaysLinksToTheSameFile) {
  const QString real = QDir(dir.path()).filePath("real.ini");
  const QString middle = QDir(dir.path()).filePath("middle.ini");
  put(real, "[player2]\nbank=7\n");
  ASSERT_TRUE(QFile::link(real, middle));
  ASSERT_TRUE(QFile::link(middle, path()));
  platform::QtSettingsStore store(path());
  EXPECT_TRUE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
  EXPECT_TRUE(QFileInfo(path()).isSymLink());
  EXPECT_TRUE(QFileInfo(middle).isSymLink());
  EXPECT_EQ(qtRecord(real), kSaved);
  // No copy or lock is left.
  EXPECT_EQ(filesBeside(dir.path()), (QStringList{"middle.ini", "real.ini", "velmora.ini"}));
}

// Another user's store that is not writable for us is refused, and the
// player reads why: not that the file is read-only, which it is not.
TEST_F(IniStoreTest, AnotherUsersStoreIsRefusedWithTheTrueReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const QByteArray before = "[player1]\nbank=5\n";
  put(path(), before);
  // Owner 4242 with 0644: others may read the file but not write it.
  ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 4242, 4242), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0644), 0);
  platform::SettingsStore::WriteFailure failure;
  bool saved = true;
  testing::internal::CaptureStderr();
  {
    AsOrdinaryUser user;
    platform::QtSettingsStore store(path());
    saved = game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store);
    failure = store.writeFailure();
  }
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(saved);
  EXPECT_EQ(failure.error, EACCES);
  // Where the user database has no entry for 4242, the reason carries the number instead of a
  // name.
  const passwd* owner = ::getpwuid(4242);
  EXPECT_EQ(failure.reason, "the file belongs to another user, " +
                                (owner ? QString::fromLocal8Bit(owner->pw_name) : QStringLiteral("4242")) +
                                ", and is not writable for this one");
  EXPECT_EQ(contents(path()), before);
  EXPECT_EQ(filesBeside(dir.path()), QStringList{"velmora.ini"});
}

// Marks a folder so that files can be added to it but none renamed or
// removed, for as long as it lives; false where the file system or our
// powers do not allow it.
class AppendOnlyFolder {
 public:
  // Opens the folder, reads its inode flags and sets the append-only flag on top of them; on()
  // tells whether that took.
  explicit AppendOnlyFolder(const QString& folder)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    // A folder that cannot be opened, or whose flags cannot be read, is reported as unsupported.
    if (fd_ < 0 || ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) != 0) {
      why_ = "this file system cannot mark a folder append-only";
      return;
    }
    // Adds the flag to those already set, so writing flags_ back undoes only this.
    int marked = flags_ | FS_APPEND_FL;
    on_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &marked) == 0;
    // EPERM means the flag was refused for lack of power; any other error is taken as no support.
    if (!on_)
      why_ = errno == EPERM ? "only root can mark a folder append-only"
                            : "this file system cannot mark a folder append-only";
  }
  // Restores the flags read at construction, so the folder can be emptied and removed again.
  ~AppendOnlyFolder() {
    if (on_) ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    if (fd_ >= 0) ::close(fd_);
  }
  bool on() const { return on_; }
  const char* whyNot() const { return why_; }

 private:
  int fd_;
  // Flags as found, written back on destruction.
  int flags_ = 0;
  bool on_ = false;
  // Empty while the flag is on.
  const char* why_ = "";
};

// In an append-only folder every save fails with EPERM and a reason naming the folder, and leaves
// no lock or copy, whether a store is already there or not; an existing store keeps its bytes.
TEST_F(IniStoreTest, AFolderThatOnlyTakesNewFilesFailsEachSaveWithTheReasonAndLeavesNothing) {
  const QByteArray before = "[player1]\nbank=5\n";
  const struct {
    const char* what;
    bool stored;
  } cases[] = {{"a store there", true}, {"no store yet", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path());
    if (c.stored) put(path(), before);
    AppendOnlyFolder folder(dir.path());
    // GTEST_SKIP ends the whole test, so the second case is skipped too.
    if (!folder.on()) GTEST_SKIP() << folder.whyNot();
    // No waiting: a save that blames a lock it left fails the same way.
    platform::QtSettingsStore store(path(), 0);
    testing::internal::CaptureStderr();
    // Three saves in a row: anything an earlier save left would change a later one's error.
    for (int save = 1; save <= 3; ++save) {
      SCOPED_TRACE(save);
      EXPECT_FALSE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
      EXPECT_EQ(store.writeFailure().error, EPERM);
      EXPECT_EQ(store.writeFailure().reason,
                "the folder " + dir.path() + " only takes new files: none in it can be replaced or removed");
      // With no store, the folder stays empty.
      EXPECT_EQ(filesBeside(dir.path()), c.stored ? QStringList{"velmora.ini"} : QStringList{});
    }
    testing::internal::GetCapturedStderr();
    if (c.stored) {
      EXPECT_EQ(contents(path()), before);
    }
  }
}

// The store is in $XDG_CONFIG_HOME when that is an absolute path, otherwise
// in .config of the home folder: $HOME, or the user database's.
TEST(StorePlace, FollowsTheFolderRules) {
  // The home folder from the user database, expected whenever HOME is unset or empty.
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_TRUE(user);
  const QString own = QString::fromLocal8Bit(user->pw_dir);
  const struct {
    const char* xdg;   // null: unset
    const char* home;  // null: unset
    QString expected;
  } cases[] = {
      {"/srv/cfg", "/home/ann", "/srv/cfg/velmora.ini"},
      {"relative/cfg", "/home/ann", "/home/ann/.config/velmora.ini"},
      {"./cfg", nullptr, own + "/.config/velmora.ini"},
      {"", "/home/ann", "/home/ann/.config/velmora.ini"},
      {nullptr, "/home/ann", "/home/ann/.config/velmora.ini"},
      {nullptr, nullptr, own + "/.config/velmora.ini"},
      {nullptr, "", own + "/.config/velmora.ini"},
  };
  // Both variables are saved, with whether they were set at all, so an unset one is unset again
  // rather than left empty.
  const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME"), savedHome = qgetenv("HOME");
  const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME"), hadHome = qEnvironmentVariableIsSet("HOME");
  // A null value unsets the variable.
  const auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    set("XDG_CONFIG_HOME", c.xdg);
    set("HOME", c.home);
    // An absolute XDG folder wins, else HOME's .config, else the database home's .config, with
    // .ini after the name.
    EXPECT_EQ(platform::QtSettingsStore::defaultPath(QStringLiteral("velmora")), c.expected);
  }
  set("XDG_CONFIG_HOME", hadXdg ? savedXdg.constData() : nullptr);
  set("HOME", hadHome ? savedHome.constData() : nullptr);
}

// A lock path that is no lock file can never be taken: the save fails at
// once and says why, rather than after the whole wait as if it were held.
TEST_F(IniStoreTest, ALockPathThatIsNoFileFailsAtOnceAndSaysWhat) {
  // The store's path with .lock after it.
  const QString lock = path() + ".lock";
  const struct {
    const char* what;
    // Makes the obstacle at the lock path; false ends the case.
    std::function<bool()> make;
    int error;
    const char* reason;
  } cases[] = {
      {"a folder", [&] { return QDir().mkdir(lock); }, EISDIR, " is a folder"},
      {"a link to a folder", [&] { return QDir().mkdir(lock + "-dir") && QFile::link(lock + "-dir", lock); }, ELOOP,
       " is a symbolic link"},
      {"a dangling link", [&] { return QFile::link(lock + "-nowhere", lock); }, ELOOP, " is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(path(), "[player1]\nbank=5\n");
    ASSERT_TRUE(c.make());
    // A wait far longer than any test allows: only failing at once passes.
    platform::QtSettingsStore store(path(), 20000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store));
    testing::internal::GetCapturedStderr();
    // EISDIR for a folder, ELOOP for a link whatever it leads to.
    EXPECT_EQ(store.writeFailure().error, c.error);
    EXPECT_EQ(store.writeFailure().reason, "its lock " + lock + c.reason);
    EXPECT_EQ(contents(path()), "[player1]\nbank=5\n");
    QFile::remove(lock);
    // Removes whatever stands at the lock path and the link's target folder.
    QDir(lock).removeRecursively();
    QDir(lock + "-dir").removeRecursively();
  }
}

// ---------------------------------------------------------------- programs saving side by side

// One run of the store_saver program: a save of one key, as another program
// on the same store would make it.
class Saver {
 public:
  // Builds the argument words before forking, then in the child sends stderr to errFile and runs
  // the saver program; a failed exec ends the child with 127.
  Saver(const QString& store, const QString& errFile, const QStringList& args) : errFile_(errFile) {
    // The macro gives the saver program's path, which becomes argv[0], with the store as argv[1].
    std::vector<QByteArray> words{QUELMAR_STORE_SAVER, QFile::encodeName(store)};
    for (const QString& a : args) words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    // argv points into words, which stays alive until the exec.
    for (QByteArray& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Encoded before the fork so the child only opens, duplicates and execs.
    const QByteArray err = QFile::encodeName(errFile);
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // Descriptor 2 now writes to the file; if it cannot be opened, stderr stays as it was.
      if (fd >= 0) ::dup2(fd, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }
  // A saver still running is killed and reaped, so no child outlives its test.
  ~Saver() {
    if (!ended()) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
    }
  }
  pid_t pid() const { return pid_; }
  // Polls without blocking and remembers the end, since a reaped child cannot be waited for again.
  bool ended() {
    if (ended_) return true;
    if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }
  // Whether it ended within the limit; a limit far beyond what the test needs.
  bool endsWithin(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ended() && std::chrono::steady_clock::now() < until) ::usleep(2000);
    return ended();
  }
  // 0 saved, 1 not saved; -1 killed.
  int exitCode() const { return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  // What the saver wrote on stderr, or empty if the file cannot be read.
  std::string errors() const {
    QFile f(errFile_);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }

 private:
  QString errFile_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

// Savers pause at named marks by making a file in the control folder and go on when the test makes
// the matching go file there.
class ProgramsOnOneStore : public IniStoreTest {
 protected:
  // Path of a mark or go file in the control folder.
  QString said(const char* name) const { return QDir(control.path()).filePath(QLatin1String(name)); }
  // Until the saver has reached the stop, or ended.
  bool reaches(const char* mark, Saver& saver) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!QFile::exists(said(mark)) && !saver.ended() && std::chrono::steady_clock::now() < until) ::usleep(2000);
    // True if the mark exists or the saver ended, so callers check ended() to catch a saver that
    // quit early.
    return QFile::exists(said(mark)) || saver.ended();
  }
  // An empty go file lets the waiting saver continue.
  void go(const char* mark) { put(said(mark), ""); }
  std::unique_ptr<Saver> start(const char* section, const char* value, QStringList options) {
    const QString err = said(section) + ".err";
    // The saver's stderr goes to a file named after the section, such as player1.err, in the
    // control folder.
    return std::make_unique<Saver>(path(), err, QStringList{section, "bank", value} + options);
  }
  QString bankOf(const char* section) const {
    return QSettings(path(), QSettings::IniFormat).value(QLatin1String(section) + "/bank").toString();
  }
  QTemporaryDir control;
};

// A program stopped after its lock file exists and before it locks it is
// taking the lock, not gone: another program's save must not remove the file
// and save alongside it. Both records are kept.
TEST_F(ProgramsOnOneStore, ALockBeingTakenIsLeftToItsTaker) {
  put(path(), "[player2]\nbank=7\n");
  // The first saver stops once its lock file exists but before it locks it.
  auto first = start("player1", "111", {"--hold-at-lock", control.path(), "--wait", "30000"});
  ASSERT_TRUE(reaches("at-lock", *first));
  ASSERT_FALSE(first->ended()) << first->errors();
  EXPECT_TRUE(QFile::exists(path() + ".lock"));
  // The second saver takes the lock and stops just before its rename.
  auto second = start("player3", "333", {"--hold-at-rename", control.path(), "--wait", "30000"});
  ASSERT_TRUE(reaches("at-rename", *second));
  ASSERT_FALSE(second->ended()) << second->errors();
  // The first goes on: it saves, or waits for the lock while the second holds it.
  go("go-lock");
  // The first finds the lock held and tries again rather than removing the file.
  ASSERT_TRUE(reaches("tries-again", *first));
  go("go-rename");
  // Let on, the second renames and ends; the first, waiting on the lock it found held, then saves.
  ASSERT_TRUE(second->endsWithin(std::chrono::seconds(30)));
  ASSERT_TRUE(first->endsWithin(std::chrono::seconds(30)));
  EXPECT_EQ(first->exitCode(), 0) << first->errors();
  EXPECT_EQ(second->exitCode(), 0) << second->errors();
  EXPECT_EQ(first->errors() + second->errors(), "");
  EXPECT_EQ(bankOf("player1"), "111");
  EXPECT_EQ(bankOf("player2"), "7");
  EXPECT_EQ(bankOf("player3"), "333");
  // No lock file or copy is left behind.
  EXPECT_EQ(filesBeside(dir.path()), QStringList{"velmora.ini"});
}

// A holder killed in the middle of its save leaves its lock file; the next
// save takes it over without waiting at all.
TEST_F(ProgramsOnOneStore, AKilledHoldersLockIsTakenOverAtOnce) {
  put(path(), "[player2]\nbank=7\n");
  // Stops with the lock held and its copy made, just before the rename.
  auto killed = start("player1", "111", {"--hold-at-rename", control.path()});
  ASSERT_TRUE(reaches("at-rename", *killed));
  ASSERT_FALSE(killed->ended()) << killed->errors();
  ASSERT_EQ(::kill(killed->pid(), SIGKILL), 0);
  ASSERT_TRUE(killed->endsWithin(std::chrono::seconds(30)));
  // The killed saver's lock file stays on disk.
  ASSERT_TRUE(QFile::exists(path() + ".lock"));
  // With no wait, only an immediate takeover lets this save through.
  auto next = start("player3", "333", {"--wait", "0"});
  ASSERT_TRUE(next->endsWithin(std::chrono::seconds(30)));
  EXPECT_EQ(next->exitCode(), 0) << next->errors();
  // The killed save never renamed its copy, so player1 has no bank.
  EXPECT_EQ(bankOf("player1"), "");
  EXPECT_EQ(bankOf("player3"), "333");
  // The killed save's copy is gone too.
  EXPECT_EQ(filesBeside(dir.path()), QStringList{"velmora.ini"});
}

// A terminate while a save waits on a lock that another program holds: the
// wait is cut short, far inside the minute it would otherwise take.
TEST_F(ProgramsOnOneStore, ATerminateCutsTheWaitForAHeldLockShort) {
  put(path(), "[player1]\nbank=5\n");
  QLockFile held(path() + ".lock");
  ASSERT_TRUE(held.tryLock(0));
  // --terminable lets SIGTERM cut the wait of up to 60000 short.
  auto saver = start("player1", "111", {"--hold-at-lock", control.path(), "--wait", "60000", "--terminable"});
  ASSERT_TRUE(reaches("at-lock", *saver));
  go("go-lock");
  ASSERT_EQ(::kill(saver->pid(), SIGTERM), 0);
  // 20 seconds is far under the 60-second wait.
  ASSERT_TRUE(saver->endsWithin(std::chrono::seconds(20)));
  // 1: not saved.
  EXPECT_EQ(saver->exitCode(), 1);
  EXPECT_NE(saver->errors().find("another running program holds its lock"), std::string::npos) << saver->errors();
  EXPECT_EQ(contents(path()), "[player1]\nbank=5\n");
}

// One running copy per store: while a program holds the claim, another that
// claims the store does nothing at all; the claim goes with its holder,
// however it ends, and is per store, not per user.
TEST_F(ProgramsOnOneStore, AClaimedStoreIsLeftAloneUntilItsHolderEnds) {
  put(path(), "[player2]\nbank=7\n");
  const QByteArray before = contents(path());
  {
    // This process holds the claim until the block ends.
    const platform::StoreClaim claim(path());
    ASSERT_TRUE(claim.held());
    auto refused = start("player1", "111", {"--claim"});
    ASSERT_TRUE(refused->endsWithin(std::chrono::seconds(30)));
    // Exit code 3: the claim was refused and nothing was written.
    EXPECT_EQ(refused->exitCode(), 3) << refused->errors();
    EXPECT_EQ(contents(path()), before);
    // Another store in the same folder is another claim.
    const QString other = QDir(dir.path()).filePath("other.ini");
    // A store in the same folder has its own claim and saves.
    auto elsewhere = std::make_unique<Saver>(other, said("other.err"), QStringList{"player1", "bank", "5", "--claim"});
    ASSERT_TRUE(elsewhere->endsWithin(std::chrono::seconds(30)));
    EXPECT_EQ(elsewhere->exitCode(), 0) << elsewhere->errors();
    QFile::remove(other);
  }
  // The claim is free again; this saver takes it, then is killed before its rename.
  auto killed = start("player1", "111", {"--claim", "--hold-at-rename", control.path()});
  ASSERT_TRUE(reaches("at-rename", *killed));
  ASSERT_FALSE(killed->ended()) << killed->errors();
  ASSERT_EQ(::kill(killed->pid(), SIGKILL), 0);
  ASSERT_TRUE(killed->endsWithin(std::chrono::seconds(30)));
  // The killed save changed nothing.
  EXPECT_EQ(contents(path()), before);
  // The claim ended with its killed holder, so this saver gets it.
  auto next = start("player3", "333", {"--claim", "--wait", "0"});
  ASSERT_TRUE(next->endsWithin(std::chrono::seconds(30)));
  EXPECT_EQ(next->exitCode(), 0) << next->errors();
  EXPECT_EQ(bankOf("player3"), "333");
  // The claim's file goes with a claim that ends as the program does.
  EXPECT_EQ(filesBeside(dir.path()), QStringList{"velmora.ini"});
}

// ---------------------------------------------------------------- a store reached through links

// velmora.ini is a link to real/velmora.ini, and through/ a link to real/:
// three ways to one file.
class ProgramsThroughLinks : public ProgramsOnOneStore {
 protected:
  // Makes real/, a relative link from the store's path to real/velmora.ini, a link through/ to
  // real/, and the real file with a player2 section.
  void SetUp() override {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    // The relative target is resolved from the link's own folder.
    ASSERT_EQ(::symlink("real/velmora.ini", QFile::encodeName(path()).constData()), 0);
    ASSERT_TRUE(QFile::link(QDir(dir.path()).filePath("real"), QDir(dir.path()).filePath("through")));
    put(realFile(), "[player2]\nbank=7\n");
  }
  QString realFolder() const { return QDir(dir.path()).filePath("real"); }
  QString realFile() const { return QDir(dir.path()).filePath("real/velmora.ini"); }
  // The store's path by way of the through link.
  QString throughFolder() const { return QDir(dir.path()).filePath("through/velmora.ini"); }
  std::string valueOf(const QString& key) const {
    return QSettings(realFile(), QSettings::IniFormat).value(key).toString().toStdString();
  }
  // Both links stay links, the real file stays a file, and neither folder holds a lock or copy.
  void expectLinksKeptAndNothingLeft() {
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath("through")).isSymLink());
    EXPECT_FALSE(QFileInfo(realFile()).isSymLink());
    EXPECT_EQ(filesBeside(dir.path()).join(' ').toStdString(), "real through velmora.ini");
    EXPECT_EQ(filesBeside(realFolder()).join(' ').toStdString(), "velmora.ini");
  }
};

// A save through one link holds the lock beside the real file, with its copy
// there too; a save through the other link waits for it, and both are kept.
TEST_F(ProgramsThroughLinks, ASaveThroughOneLinkWaitsForASaveThroughAnother) {
  QTemporaryDir secondControl;
  const auto secondSaid = [&](const char* name) { return QDir(secondControl.path()).filePath(QLatin1String(name)); };
  auto first = std::make_unique<Saver>(path(), said("first.err"),
                                       QStringList{"player1", "bank", "111", "--hold-at-rename", control.path(),
                                                   "--wait", "30000"});
  ASSERT_TRUE(reaches("at-rename", *first));
  ASSERT_FALSE(first->ended()) << first->errors();
  // The lock sits beside the real file, not beside the link used.
  EXPECT_TRUE(QFile::exists(realFile() + ".lock"));
  EXPECT_EQ(filesBeside(dir.path()).join(' ').toStdString(), "real through velmora.ini");
  const QStringList besideReal = filesBeside(realFolder());
  // The real file, its lock and one copy.
  EXPECT_EQ(besideReal.size(), 3);
  EXPECT_TRUE(besideReal.contains("velmora.ini.lock")) << besideReal.join(' ').toStdString();
  EXPECT_EQ(besideReal.filter(QRegularExpression("^velmora\\.ini\\.save-")).size(), 1)
      << besideReal.join(' ').toStdString();

  auto second = std::make_unique<Saver>(throughFolder(), secondSaid("second.err"),
                                        QStringList{"player3", "bank", "333", "--hold-at-lock", secondControl.path(),
                                                    "--wait", "30000"});
  // Unlike reaches, true only when the mark itself appears, so an early end counts as failure.
  const auto secondReaches = [&](const char* mark) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!QFile::exists(secondSaid(mark)) && !second->ended() && std::chrono::steady_clock::now() < until)
      ::usleep(2000);
    return QFile::exists(secondSaid(mark));
  };
  // Its first try of the lock, and once let on, a second: the lock is held.
  EXPECT_TRUE(secondReaches("at-lock")) << second->errors();
  put(secondSaid("go-lock"), "");
  // A second try shows the lock taken through the other way to the file was seen as held.
  EXPECT_TRUE(secondReaches("tries-again")) << "saved past the lock held through the other link";
  EXPECT_FALSE(second->ended());

  // Lets the first rename and end; the second then gets the lock.
  go("go-rename");
  ASSERT_TRUE(first->endsWithin(std::chrono::seconds(30)));
  ASSERT_TRUE(second->endsWithin(std::chrono::seconds(30)));
  EXPECT_EQ(first->exitCode(), 0) << first->errors();
  EXPECT_EQ(second->exitCode(), 0) << second->errors();
  EXPECT_EQ(valueOf("player1/bank"), "111");
  EXPECT_EQ(valueOf("player2/bank"), "7");
  EXPECT_EQ(valueOf("player3/bank"), "333");
  expectLinksKeptAndNothingLeft();
}

// Programs saving over and over at once, each by its own way to the file:
// every save is done and none undoes another's.
TEST_F(ProgramsThroughLinks, ProgramsSavingAtOnceByThreeWaysLoseNothing) {
  // Each saver saves 150 keys in its own section, one key per save.
  constexpr int kSaves = 150;
  const QString ways[] = {path(), throughFolder(), realFile()};
  std::vector<std::unique_ptr<Saver>> savers;
  for (int way = 0; way < 3; ++way)
    savers.push_back(std::make_unique<Saver>(
        ways[way], said(qPrintable("way" + QString::number(way) + ".err")),
        QStringList{"way" + QString::number(way), "key", "done", "--repeat", QString::number(kSaves), "--wait",
                    "60000"}));
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(ways[way].toStdString());
    // The three run at once and each must end within the limit.
    ASSERT_TRUE(savers[way]->endsWithin(std::chrono::seconds(120)));
    EXPECT_EQ(savers[way]->exitCode(), 0) << savers[way]->errors();
  }
  // Read through the real file once all savers ended.
  const QSettings saved(realFile(), QSettings::IniFormat);
  QStringList lost;
  for (int way = 0; way < 3; ++way)
    for (int n = 1; n <= kSaves; ++n) {
      const QString key = "way" + QString::number(way) + "/key" + QString::number(n);
      if (saved.value(key).toString() != "done") lost.append(key);
    }
  // The message using lost.first() is built only when the check fails, that is when lost holds a
  // key.
  EXPECT_TRUE(lost.isEmpty()) << lost.size() << " lost, the first " << lost.first().toStdString();
  // The section there before is kept.
  EXPECT_EQ(saved.value("player2/bank").toString(), "7");
  expectLinksKeptAndNothingLeft();
}

// A folder this user may not make files in is named in the reason, whether
// it refuses the lock or, past a lock file left in it, the copy; through a
// link it is the folder of the file the link leads to.
TEST_F(IniStoreTest, AFolderThatRefusesNewFilesIsNamedInTheReason) {
  const QString folder = QDir(dir.path()).filePath("real");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString real = folder + "/velmora.ini";
  ASSERT_TRUE(QFile::link(real, path()));
  const QByteArray before = "[player1]\nbank=5\n";
  const struct {
    const char* what;
    bool lockLeft;
  } cases[] = {{"the lock refused", false}, {"the copy refused", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(real, before);
    // With a lock file already there, taking the lock needs no new file, so the copy is the first
    // file refused.
    if (c.lockLeft) put(real + ".lock", "");
    // Read and search only: no file can be made in the real folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    platform::SettingsStore::WriteFailure failure;
    bool saved = true;
    testing::internal::CaptureStderr();
    {
      AsOrdinaryUser user;
      platform::QtSettingsStore store(path(), 0);
      saved = game::savePlayerRecord(aRecord().record, aRecord().currentMachine, store);
      failure = store.writeFailure();
    }
    testing::internal::GetCapturedStderr();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_EQ(failure.error, EACCES);
    EXPECT_EQ(failure.file, path());
    // The folder named is the real one, by canonical path, not the link's folder.
    EXPECT_EQ(failure.reason.toStdString(),
              "the folder " + QDir(folder).canonicalPath().toStdString() + " does not let this user make files in it");
    EXPECT_EQ(contents(real), before);
    // Removes the lock file left for the case so the folder holds only the store.
    QFile::remove(real + ".lock");
    EXPECT_EQ(filesBeside(folder).join(' ').toStdString(), "velmora.ini");
  }
}

// One switch says whether the program is to end: the desktop platform's
// store asks the program's lifetime, the one the game asks, and once it says
// yes a save waits only briefly for a lock another program holds.
TEST_F(IniStoreTest, TheDesktopStoreAsksTheProgramsLifetimeWhetherAnEndIsRequested) {
  put(path(), "[player1]\nbank=5\n");
  QLockFile held(path() + ".lock");
  ASSERT_TRUE(held.tryLock(0));
  // A lifetime that always says an end is requested and counts how often it is asked.
  struct AskedLifetime final : platform::Lifetime {
    void endProgram() override {}
    bool endRequested() const override {
      ++asked;
      return true;
    }
    // Mutable so the const endRequested can count.
    mutable int asked = 0;
  } lifetime;
  platform::VirtualPlatform vp;
  // The desktop platform over the store's path, every other part taken from the virtual platform
  // and the lifetime from this test.
  const platform::DesktopPlatform desktop({.settingsPath = path(),
                                           .given = {.sound = &vp.sound,
                                                     .display = &vp.display,
                                                     .screen = &vp.screen,
                                                     .pump = &vp.time,
                                                     .timers = &vp.time,
                                                     .random = &vp.random,
                                                     .links = &vp.links,
                                                     .dialogs = &vp.dialogs,
                                                     .lifetime = &lifetime}});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(game::savePlayerRecord(aRecord().record, aRecord().currentMachine, desktop.platform().settings));
  testing::internal::GetCapturedStderr();
  // EWOULDBLOCK: the lock stayed held, and the wait was cut short as an end was requested.
  EXPECT_EQ(desktop.platform().settings.writeFailure().error, EWOULDBLOCK);
  // The store asked the given lifetime.
  EXPECT_GT(lifetime.asked, 0);
  EXPECT_EQ(contents(path()), "[player1]\nbank=5\n");
}

}  // namespace
