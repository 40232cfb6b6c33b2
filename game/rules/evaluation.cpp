#include "game/rules/evaluation.hpp"

#include <initializer_list>
#include <stdexcept>

#include "game/rules/checked.hpp"

namespace rules {

namespace {

// Line codes are multiples of 1/8 below 154, so code x 8 indexes a table
// exactly and the evaluation needs no chain of comparisons.
constexpr int kEighths = 8;
constexpr int kTableSize = 154 * kEighths;
using CodeTable = std::array<CodePay, kTableSize>;

struct CodeGroup {
  std::initializer_list<double> codes;
  PayColumn column;
  std::uint8_t mark;
};

// Groups in the order the codes are tested: the first group holding a code
// decides its pay.
constexpr CodeTable makeTable(std::initializer_list<CodeGroup> groups) {
  CodeTable table{};
  for (const CodeGroup& g : groups) {
    for (double code : g.codes) {
      CodePay& slot = table[static_cast<int>(code * kEighths)];
      if (slot.column == PayColumn::None) slot = {g.column, g.mark};
    }
  }
  return table;
}

constexpr CodeTable kBaseCodes = makeTable({
    {{36, 44}, PayColumn::Three, 7},
    {{43}, PayColumn::Four, 8},
    {{21, 41}, PayColumn::Three, 3},
    {{31}, PayColumn::Four, 4},
    {{51}, PayColumn::Five, 5},
});

constexpr CodeTable kFreeCodes = makeTable({
    {{121, 141, 121.5, 141.5, 122.25, 142.25}, PayColumn::Three, 3},
    {{137.25, 145.25, 137.75, 145.75, 138.125, 146.125}, PayColumn::Three, 7},
    {{131, 131.5, 132.25, 132.75}, PayColumn::Four, 4},
    {{143.5, 144.25, 144.75, 145.125}, PayColumn::Four, 8},
    {{151, 151.5, 152.25, 152.75, 153.125}, PayColumn::Five, 5},
});

inline CodePay lookup(const CodeTable& table, double code) {
  const double eighths = code * kEighths;
  if (!(eighths >= 0.0 && eighths < kTableSize)) return {};
  const int index = static_cast<int>(eighths);
  if (index != eighths) return {};
  return table[index];
}

// A pay table flattened for the line loop: the symbol's row of line sums and
// its multiples by column.
struct LineRule {
  int symbol;
  std::array<int, 4> multiple;
};
using Rules = std::array<LineRule, kLineSymbols>;

Rules flatten(std::span<const PayEntry> table) {
  Rules rules{};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const PayEntry& e = table[i];
    rules[i] = {static_cast<int>(e.symbol), {0, e.three, e.four, e.five}};
  }
  return rules;
}

void requireLines(int linesPlayed) {
  if (linesPlayed < 0 || linesPlayed > kPaylines) throw std::out_of_range("lines played outside 0..20");
}

void evaluateLines(const ReelOutcome& o, const Rules& rules, const CodeTable& codes, int betPerLine,
                   int linesPlayed, WinRecord& win) {
  for (int line = 1; line <= linesPlayed; ++line) {
    for (const LineRule& rule : rules) {
      const CodePay pay = lookup(codes, o.lineSum[rule.symbol][line]);
      if (pay.column == PayColumn::None) continue;
      const std::int64_t amount =
          static_cast<std::int64_t>(betPerLine) * rule.multiple[static_cast<int>(pay.column)];
      checkedAdd(win.spinWin, amount);
      win.winLine[line] = static_cast<std::int16_t>(line);
      win.winShape[line] = pay.mark;
    }
  }
  win.currentLine = linesPlayed + 1;
}

void clearWin(WinRecord& win) {
  win.spinWin = 0;
  for (int line = 1; line <= kPaylines; ++line) win.winLine[line] = 0;
}

}  // namespace

CodePay baseCodePay(double code) { return lookup(kBaseCodes, code); }
CodePay freeCodePay(double code) { return lookup(kFreeCodes, code); }

int multipleOf(const PayEntry& entry, PayColumn column) {
  switch (column) {
    case PayColumn::Three: return entry.three;
    case PayColumn::Four: return entry.four;
    case PayColumn::Five: return entry.five;
    case PayColumn::None: break;
  }
  return 0;
}

void evaluateBaseGame(const ReelOutcome& o, int betPerLine, int linesPlayed, WinRecord win) {
  static const Rules rules = flatten(basePayTable());
  requireLines(linesPlayed);
  clearWin(win);
  if (o.scatterCount >= 0 && o.scatterCount <= 5) {
    const std::int64_t totalBet = static_cast<std::int64_t>(betPerLine) * linesPlayed;
    checkedAdd(win.spinWin, scatterMultiplier(o.scatterCount) * totalBet);
  }
  evaluateLines(o, rules, kBaseCodes, betPerLine, linesPlayed, win);
}

void evaluateFreeGame(ReelOutcome& o, int betPerLine, int linesPlayed, WinRecord win) {
  static const Rules rules = flatten(freePayTable());
  requireLines(linesPlayed);
  win.spinWin = 0;
  o.scatterCount = 0;
  clearWin(win);
  evaluateLines(o, rules, kFreeCodes, betPerLine, linesPlayed, win);
}

}  // namespace rules
