/*
 * Builds the text lines and figures that the options window's statistics labels show.
 * statisticsTexts pairs each caption with one of the record's figures, and uses returnedPercentage
 * and winningLosing for the two figures it derives. The bare-text tables give captions only, for a
 * record with no games played.
 */
#include "windows/rules/statistics.hpp"

#include "game/rules/checked.hpp"

#include <cmath>

namespace windows::rules {

std::optional<std::int64_t> returnedPercentage(std::int32_t totalWon, std::int32_t totalWagered) {
  if (totalWagered == 0) return std::nullopt;
  // Dividing first, in doubles, is what makes 29 of 100 show as 28.
  const double share = static_cast<double>(totalWon) / static_cast<double>(totalWagered);
  return static_cast<std::int64_t>(std::floor(share * 100.0));
}

std::optional<std::int32_t> winningLosing(std::int32_t bank, std::int32_t amountInvested) {
  std::int32_t result = bank;
  // Negating in 64 bits means negating the lowest 32-bit value cannot overflow. A false return
  // from checkedAdd gives no figure. For example, bank 100 with 250 invested gives -150.
  if (!game::rules::checkedAdd(result, -static_cast<std::int64_t>(amountInvested))) return std::nullopt;
  return result;
}

StatisticsTexts statisticsTexts(const game::rules::PlayerFigures& f) {
  auto line = [](std::string_view caption, std::optional<std::int64_t> figure) -> std::optional<std::string> {
    if (!figure) return std::nullopt;
    return std::string(caption) + std::to_string(*figure);
  };
  // Worked out before the list is built, then widened to 64 bits for line.
  const auto winLose = winningLosing(f.bank, f.amountInvested);
  return {
      line("Games Played            ", f.gamesPlayed),
      line("Total Wagered           ", f.totalWagered),
      line("Total Won                   ", f.totalWon),
      line("Winning/Losing           ", winLose ? std::optional<std::int64_t>(*winLose) : std::nullopt),
      line(kReturnedCaption, returnedPercentage(f.totalWon, f.totalWagered)),
      line("Total Invested             ", f.amountInvested),
  };
}

const std::array<std::string_view, kStatisticsLines>& bareTextsAtLoad() {
  // Static, so the returned reference stays valid after the call returns.
  static constexpr std::array<std::string_view, kStatisticsLines> texts{
      "Games Played      ", "Total Wagered     ", "Total Won      ",
      "Winning/Losing     ", "Returned To Player     ", "Total Invested      ",
  };
  return texts;
}

const std::array<std::string_view, kStatisticsLines>& bareTextsAtSelection() {
  static constexpr std::array<std::string_view, kStatisticsLines> texts{
      "Games Played          ", "Total Wagered         ", "Total Won          ",
      "Winning/Losing      ", "Returned To Player ", "Total Invested     ",
  };
  return texts;
}

}  // namespace windows::rules
