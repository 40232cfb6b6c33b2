/*
 * Tests the options window's rules: the statistics figures and their caption lines, the
 * player-name length check, and the mapping from a stored reel speed to a choice index.
 * returnedPercentage and winningLosing return an empty optional when a figure cannot be worked
 * out, meaning no wager or a difference outside int32. statisticsTexts then leaves only that line
 * empty while the other lines keep their text.
 */
#include "windows/rules/player_name.hpp"
#include "windows/rules/reel_speed.hpp"
#include "windows/rules/statistics.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// Int32 bounds for the rows where the win/lose difference just fits or just overflows.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(ReturnedPercentage, DividesFirstAndRoundsDown) {
  struct Case {
    std::int32_t won, wagered;
    std::optional<std::int64_t> shown;
  };
  // The expected values follow won / wagered taken as a double, then scaled by 100 and floored,
  // which is why 29 and 57 come out one low while 7 does not. kMax over 1 needs the 64-bit result,
  // and a zero wager gives no figure at all.
  const Case cases[] = {
      {29, 100, 28},  // 0.29 * 100 lands just under 29
      {57, 100, 56},
      {7, 100, 7},    // 0.07 * 100 lands just over 7
      {1, 3, 33},
      {2, 3, 66},
      {0, 500, 0},
      {100, 100, 100},
      {250, 100, 250},
      {-1, 3, -34},   // down, not towards zero
      {kMax, 1, std::int64_t{kMax} * 100},
      {0, 0, std::nullopt},
      {40, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.wagered));
    EXPECT_EQ(windows::rules::returnedPercentage(c.won, c.wagered), c.shown);
  }
}

TEST(WinningLosing, StaysInside32Bits) {
  struct Case {
    std::int32_t bank, invested;
    std::optional<std::int32_t> shown;
  };
  // The figure is bank minus invested: -1 - kMax is exactly kMin and fits, while kMin - 1, kMax +
  // 1 and 0 - kMin fall outside int32 and give nothing.
  const Case cases[] = {
      {150, 100, 50},
      {0, 500, -500},
      {-1, kMax, kMin},
      {kMin, 1, std::nullopt},
      {kMax, -1, std::nullopt},
      {0, kMin, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bank) + " - " + std::to_string(c.invested));
    EXPECT_EQ(windows::rules::winningLosing(c.bank, c.invested), c.shown);
  }
}

TEST(StatisticsTexts, EachCaptionWithItsFigure) {
  // Captions carry fixed runs of spaces, so the strings must match exactly. Winning/Losing is -150
  // - 2000 = -2150, and Returned is 29 of 100, floored to 28.
  const auto texts = windows::rules::statisticsTexts(
      {.gamesPlayed = 12, .totalWagered = 100, .totalWon = 29, .bank = -150, .amountInvested = 2000});
  EXPECT_EQ(texts[windows::rules::Games], "Games Played            12");
  EXPECT_EQ(texts[windows::rules::Wagered], "Total Wagered           100");
  EXPECT_EQ(texts[windows::rules::Won], "Total Won                   29");
  EXPECT_EQ(texts[windows::rules::WinLose], "Winning/Losing           -2150");
  EXPECT_EQ(texts[windows::rules::Returned], "Returned To Player     % 28");
  EXPECT_EQ(texts[windows::rules::Invested], "Total Invested             2000");
}

TEST(StatisticsTexts, AFigureThatCannotBeWorkedOutLeavesOnlyItsLine) {
  // Games by hand without a wager, and a credit far below what went in.
  const auto texts = windows::rules::statisticsTexts({.gamesPlayed = 3, .totalWagered = 0, .totalWon = 5, .bank = kMin,
                                             .amountInvested = 10});
  // The zero wager empties Returned and kMin - 10 overflows Winning/Losing, yet Games and Won keep
  // their lines.
  EXPECT_EQ(texts[windows::rules::Returned], std::nullopt);
  EXPECT_EQ(texts[windows::rules::WinLose], std::nullopt);
  EXPECT_EQ(texts[windows::rules::Games], "Games Played            3");
  EXPECT_EQ(texts[windows::rules::Won], "Total Won                   5");
}

TEST(PlayerName, FromOneToTwentyOneCharactersAsTyped) {
  // Length is counted in characters, not UTF-16 units: 21 emoji take 42 units yet are accepted,
  // and 20 letters plus one emoji make 21 characters.
  const std::u16string emoji = u"\U0001F41F";  // two UTF-16 units, one character
  auto times = [](const std::u16string& s, int n) {
    std::u16string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  struct Case {
    std::u16string name;
    windows::rules::NameVerdict verdict;
  };
  // Only the empty string counts as nothing entered; names of spaces alone pass, and 21 characters
  // is the inclusive limit.
  const Case cases[] = {
      {u"", windows::rules::NameVerdict::NothingEntered},
      {u" ", windows::rules::NameVerdict::Accepted},
      {u"     ", windows::rules::NameVerdict::Accepted},
      {u"x", windows::rules::NameVerdict::Accepted},
      {times(u"a", 21), windows::rules::NameVerdict::Accepted},
      {times(u"a", 22), windows::rules::NameVerdict::TooLong},
      {times(u"\u00e9", 21), windows::rules::NameVerdict::Accepted},
      {times(emoji, 21), windows::rules::NameVerdict::Accepted},
      {times(emoji, 22), windows::rules::NameVerdict::TooLong},
      {times(u"a", 20) + emoji, windows::rules::NameVerdict::Accepted},
  };
  for (const Case& c : cases) {
    // Traces the UTF-16 unit count, which differs from the character count in the emoji rows.
    SCOPED_TRACE(c.name.size());
    EXPECT_EQ(windows::rules::judgeName(c.name), c.verdict);
  }
}

TEST(ReelSpeedChoice, OnlyTheFiveOfferedSpeedsHaveAChoice) {
  // The five offered speeds map to choices 0 to 4, and kReelSpeedChoices maps each choice back to
  // its speed.
  const std::pair<std::int16_t, int> offered[] = {{1, 0}, {2, 1}, {4, 2}, {8, 3}, {10, 4}};
  for (const auto& [speed, choice] : offered) {
    EXPECT_EQ(windows::rules::reelSpeedChoice(speed), choice) << speed;
    EXPECT_EQ(windows::rules::kReelSpeedChoices[choice], speed) << choice;
  }
  // Speeds between or outside the offered ones, zero and negatives included, have no choice.
  for (std::int16_t other : {0, -1, 3, 5, 9, 11})
    EXPECT_EQ(windows::rules::reelSpeedChoice(other), std::nullopt) << other;
}

}  // namespace
