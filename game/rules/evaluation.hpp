// Line and scatter evaluation of base games and free games.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/rules/outcome.hpp"
#include "game/rules/paytable.hpp"

namespace game::rules {

enum class PayColumn : std::uint8_t { None, Three, Four, Five };

// What a line code pays: the pay-table column and the win-shape mark
// (3, 4, 5 from the left, 7 and 8 from the right).
struct CodePay {
  PayColumn column = PayColumn::None;
  std::uint8_t mark = 0;
  friend bool operator==(const CodePay&, const CodePay&) = default;
};

// Codes compare exactly; anything that is not one of the paying codes pays
// nothing, fractions included.
CodePay baseCodePay(double code);
CodePay freeCodePay(double code);

// Where an evaluation writes: the caller's own state. winShape is written for
// paying lines only and never cleared, so a reader looks at it where winLine
// is set.
struct WinRecord {
  std::int32_t& spinWin;
  std::span<std::int16_t, kPaylines + 1> winLine;   // 1..20
  std::span<std::int16_t, kPaylines + 1> winShape;  // 1..20
  int& currentLine;                                 // ends at linesPlayed + 1
};

// A WinRecord's storage for callers without state of their own.
struct Win {
  std::int32_t spinWin = 0;
  std::array<std::int16_t, kPaylines + 1> winLine{};
  std::array<std::int16_t, kPaylines + 1> winShape{};
  int currentLine = 0;

  WinRecord record() { return {spinWin, winLine, winShape, currentLine}; }
};

// Scatters on the total bet, then paylines 1..linesPlayed by the base table.
// linesPlayed is 0..20, betPerLine at least 0.
void evaluateBaseGame(const ReelOutcome& outcome, int betPerLine, int linesPlayed, WinRecord win);

// The free-game codes and table; clams pay nothing and scatterCount is set to 0.
void evaluateFreeGame(ReelOutcome& outcome, int betPerLine, int linesPlayed, WinRecord win);

}  // namespace game::rules
