// The machine statistics the options window shows, and the figures behind
// them. A figure that cannot be worked out leaves its label as it was.
#pragma once

#include "game/rules/player_figures.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace windows::rules {

// Whole per cent of the wager won back, rounded down: won / wagered first,
// then times 100, each step in double precision, so 29 of 100 gives 28.
// Nothing when nothing was wagered.
std::optional<std::int64_t> returnedPercentage(std::int32_t totalWon, std::int32_t totalWagered);

// bank - amountInvested; nothing when it leaves the 32-bit range.
std::optional<std::int32_t> winningLosing(std::int32_t bank, std::int32_t amountInvested);

// The six statistics labels, top to bottom.
enum StatisticsLine { Games, Wagered, Won, WinLose, Returned, Invested };
inline constexpr int kStatisticsLines = 6;
using StatisticsTexts = std::array<std::optional<std::string>, kStatisticsLines>;

// Each line's caption followed by its figure; nothing for a figure that
// cannot be worked out.
StatisticsTexts statisticsTexts(const game::rules::PlayerFigures& figures);

// The caption of the percentage line alone, as a delete leaves it.
inline constexpr std::string_view kReturnedCaption = "Returned To Player     % ";

// Without games played the lines carry no figures, and the window's load and
// its machine selection word them with different spacing.
const std::array<std::string_view, kStatisticsLines>& bareTextsAtLoad();
const std::array<std::string_view, kStatisticsLines>& bareTextsAtSelection();

}  // namespace windows::rules
