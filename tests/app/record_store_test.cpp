#include "game/player_record.hpp"
#include "game/rules/money.hpp"
#include "game/rules/record_text.hpp"
#include "platform/qt_platform.hpp"
#include "platform/virtual/virtual_platform.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ParseCase {
  const char* text;
  int bits;
  std::optional<std::int32_t> expected;
};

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
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rules::parseRecordNumber(c.text, c.bits), c.expected);
  }
}

TEST(RecordNumberText, UsesTheUsersDecimalPoint) {
  EXPECT_EQ(rules::parseRecordNumber("3,5", 16, ','), 4);
  EXPECT_EQ(rules::parseRecordNumber("3.5", 16, ','), std::nullopt);
}

TEST(RecordNumberText, WritesPlainDigits) {
  EXPECT_EQ(rules::recordNumberText(0), "0");
  EXPECT_EQ(rules::recordNumberText(15), "15");
  EXPECT_EQ(rules::recordNumberText(-150), "-150");
  EXPECT_EQ(rules::recordNumberText(-2147483648LL), "-2147483648");
}

TEST(MoneyDisplay, ShortestDecimalForm) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "$ 0"}, {150, "$ 1.5"}, {1200, "$ 12"}, {5, "$ 0.05"}, {105, "$ 1.05"},
      {-150, "$ -1.5"}, {-5, "$ -0.05"}, {2147483647, "$ 21474836.47"}, {-2147483648LL, "$ -21474836.48"},
  };
  for (const auto& [coins, text] : cases) EXPECT_EQ(rules::moneyDisplay(coins), text) << coins;
}

class PlayerRecordTest : public ::testing::Test {
 protected:
  void store(const char* key, const QString& text) {
    settings.values.insert(QStringLiteral("player1/") + QLatin1String(key), text);
  }
  platform::MemorySettingsStore settings;
  GameState state;
};

TEST_F(PlayerRecordTest, EmptyStoreChangesNothingAndRunsTheFailureActionPerNumber) {
  state.bank = 77;
  state.reelSpeed = 4;
  state.currentPlayer = QStringLiteral("old");
  int failures = 0;
  loadPlayerRecord(state, settings, [&] { ++failures; });
  EXPECT_EQ(failures, 7);
  EXPECT_EQ(state.bank, 77);
  EXPECT_EQ(state.reelSpeed, 4);
  EXPECT_TRUE(state.currentPlayer.isEmpty());
}

TEST_F(PlayerRecordTest, ReadsEachKeyOnItsOwn) {
  store("winroll", "2.5");
  store("reelspeed", "40000");  // beyond 16 bits: keeps its value
  store("amountinvested", " 300 ");
  store("wager", "12x");
  store("total", "-5");
  store("bank", "-150");
  store("games", "9999999999");  // beyond 32 bits
  store("currentplayer", "Mixed Case");
  state.reelSpeed = 8;
  state.totalWagered = 11;
  state.gamesPlayed = 3;
  std::vector<std::int16_t> speedWhenFailing;
  loadPlayerRecord(state, settings, [&] { speedWhenFailing.push_back(state.reelSpeed); });

  EXPECT_EQ(state.winRoll, 2);
  EXPECT_EQ(state.reelSpeed, 8);
  EXPECT_EQ(state.amountInvested, 300);
  EXPECT_EQ(state.totalWagered, 11);
  EXPECT_EQ(state.totalWon, -5);
  EXPECT_EQ(state.bank, -150);
  EXPECT_EQ(state.gamesPlayed, 3);
  EXPECT_EQ(state.currentPlayer, QStringLiteral("Mixed Case"));
  EXPECT_EQ(speedWhenFailing.size(), 3u);  // reelspeed, wager, games
}

TEST_F(PlayerRecordTest, WritesAllEightKeysInOrderAsPlainText) {
  state.currentMachine = QStringLiteral("3");
  state.winRoll = 1;
  state.reelSpeed = 10;
  state.amountInvested = 5000;
  state.totalWagered = 400;
  state.totalWon = 150;
  state.bank = -150;
  state.gamesPlayed = 2;
  state.currentPlayer = QStringLiteral("Ann, the 2nd");
  EXPECT_TRUE(savePlayerRecord(state, settings));
  EXPECT_EQ(settings.writes, (QStringList{"player3/winroll", "player3/reelspeed", "player3/amountinvested",
                                          "player3/wager", "player3/total", "player3/bank", "player3/games",
                                          "player3/currentplayer"}));
  EXPECT_EQ(settings.values.value("player3/bank"), QStringLiteral("-150"));
  EXPECT_EQ(settings.values.value("player3/reelspeed"), QStringLiteral("10"));

  GameState back;
  back.currentMachine = QStringLiteral("3");
  loadPlayerRecord(back, settings);
  EXPECT_EQ(back.bank, -150);
  EXPECT_EQ(back.amountInvested, 5000);
  EXPECT_EQ(back.currentPlayer, state.currentPlayer);
  EXPECT_FALSE(settings.contains("player1", "bank"));
}

TEST_F(PlayerRecordTest, AValueThatFailsToReadIsOverwrittenByTheNextSave) {
  store("bank", "3000000000");
  state.bank = 25;
  loadPlayerRecord(state, settings);
  EXPECT_EQ(state.bank, 25);
  savePlayerRecord(state, settings);
  EXPECT_EQ(settings.values.value("player1/bank"), QStringLiteral("25"));
}

TEST_F(PlayerRecordTest, AFailedSaveIsReported) {
  settings.failWrites = true;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(savePlayerRecord(state, settings));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not save"), std::string::npos);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// The real store on disk.
class IniStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return QDir(dir.path()).filePath("velmora.ini"); }
};

TEST_F(IniStoreTest, KeepsTextBetweenRuns) {
  {
    platform::QtSettingsStore store(path());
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

TEST_F(IniStoreTest, ReadsAFileEditedByHand) {
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[player1]\nbank=  12.5 \nwager=abc\ngames=1,5\ncurrentplayer=Bob\n");
  file.close();
  platform::QtSettingsStore store(path());
  GameState state;
  state.totalWagered = 9;
  state.gamesPlayed = 4;
  loadPlayerRecord(state, store);
  EXPECT_EQ(state.bank, 12);
  EXPECT_EQ(state.totalWagered, 9);
  EXPECT_EQ(state.gamesPlayed, 4);
  EXPECT_EQ(state.currentPlayer, "Bob");
}

TEST_F(IniStoreTest, AnEmptyOrMissingFileReadsAsEmpty) {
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
  EXPECT_FALSE(store.writeSetting("player1", "bank", "10"));
}

}  // namespace
