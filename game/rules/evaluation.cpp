#include "game/rules/evaluation.hpp"

#include <bit>
#include <initializer_list>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <stdexcept>

#include "game/rules/checked.hpp"

namespace game::rules {

namespace {

// Line codes are held in eighths and stay below 154, so they index a table
// directly and the evaluation needs no chain of comparisons.
constexpr int kEighths = kCodeEighths;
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

constexpr int lowestPayingCode(const CodeTable& table) {
  int code = 0;
  while (table[code].column == PayColumn::None) ++code;
  return code;
}

constexpr int kLowestBaseCode = lowestPayingCode(kBaseCodes);
constexpr int kLowestFreeCode = lowestPayingCode(kFreeCodes);

// Bit L set for every payline L on which some symbol's code reaches the
// lowest paying code: no other line can pay. Most lines drop out here, which
// keeps the exact lookups for the few that matter.
std::uint32_t linesThatMayPay(const ReelOutcome& o, int lowest) {
#if defined(__SSE2__)
  // Paylines 1-8, 9-16 and 13-20; the overlap is harmless for a maximum.
  const auto& sums = o.lineSumEighths;
  auto load = [&](int symbol, int first) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&sums[symbol][first]));
  };
  __m128i a = load(0, 1), b = load(0, 9), c = load(0, 13);
  for (int symbol = 1; symbol < kLineSymbols; ++symbol) {
    a = _mm_max_epi16(a, load(symbol, 1));
    b = _mm_max_epi16(b, load(symbol, 9));
    c = _mm_max_epi16(c, load(symbol, 13));
  }
  const __m128i floor = _mm_set1_epi16(static_cast<std::int16_t>(lowest - 1));
  auto bits = [&](__m128i v) {
    // One bit per 16-bit lane from the byte mask.
    const unsigned bytes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi16(v, floor)));
    unsigned lanes = 0;
    for (int lane = 0; lane < 8; ++lane) lanes |= ((bytes >> (2 * lane)) & 1u) << lane;
    return lanes;
  };
  return (bits(a) << 1) | (bits(b) << 9) | (bits(c) << 13);
#else
  std::uint32_t lines = 0;
  for (const auto& sums : o.lineSumEighths) {
    for (int line = 1; line <= kPaylines; ++line) {
      lines |= static_cast<std::uint32_t>(sums[line] >= lowest) << line;
    }
  }
  return lines;
#endif
}

inline CodePay lookupEighths(const CodeTable& table, int eighths) {
  return static_cast<unsigned>(eighths) < static_cast<unsigned>(kTableSize) ? table[eighths] : CodePay{};
}

CodePay lookup(const CodeTable& table, double code) {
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

void evaluateLines(const ReelOutcome& o, const Rules& rules, const CodeTable& codes, int lowest,
                   int betPerLine, int linesPlayed, WinRecord& win) {
  const std::uint32_t played = ((std::uint32_t{1} << (linesPlayed + 1)) - 1) & ~std::uint32_t{1};
  std::uint32_t lines = linesThatMayPay(o, lowest) & played;
  // Ascending lines, each with the symbols in the table's order.
  while (lines != 0) {
    const int line = std::countr_zero(lines);
    lines &= lines - 1;
    for (const LineRule& rule : rules) {
      const CodePay pay = lookupEighths(codes, o.lineSumEighths[rule.symbol][line]);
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

void evaluateBaseGame(const ReelOutcome& o, int betPerLine, int linesPlayed, WinRecord win) {
  static const Rules rules = flatten(basePayTable());
  requireLines(linesPlayed);
  clearWin(win);
  if (o.scatterCount >= 0 && o.scatterCount <= 5) {
    const std::int64_t totalBet = static_cast<std::int64_t>(betPerLine) * linesPlayed;
    checkedAdd(win.spinWin, scatterMultiplier(o.scatterCount) * totalBet);
  }
  evaluateLines(o, rules, kBaseCodes, kLowestBaseCode, betPerLine, linesPlayed, win);
}

void evaluateFreeGame(ReelOutcome& o, int betPerLine, int linesPlayed, WinRecord win) {
  static const Rules rules = flatten(freePayTable());
  requireLines(linesPlayed);
  o.scatterCount = 0;
  clearWin(win);
  evaluateLines(o, rules, kFreeCodes, kLowestFreeCode, betPerLine, linesPlayed, win);
}

}  // namespace game::rules
