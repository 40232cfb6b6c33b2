// Evaluates every base outcome (22^5 stop combinations) with the game's own
// outcome and evaluation, and every feature they win with its fifteen free
// games, at one coin per line. Prints the exact return as fractions, and the
// spread of one game's return, from which a run of play can be judged.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "bench/rules/par_table.hpp"
#include "game/rules/outcome.hpp"
#include "game/rules/reels.hpp"

namespace {

std::string fraction(std::int64_t num, std::int64_t den) {
  const std::int64_t g = std::gcd(num, den);
  char text[96];
  std::snprintf(text, sizeof text, "%lld/%lld = %.10f", static_cast<long long>(num / g),
                static_cast<long long>(den / g), static_cast<double>(num) / static_cast<double>(den));
  return text;
}

}  // namespace

// Arguments pick the numbers of lines; 1, 5, 10, 15 and 20 by default.
int main(int argc, char** argv) {
  std::vector<int> lineChoices{1, 5, 10, 15, 20};
  if (argc > 1) {
    lineChoices.clear();
    for (int i = 1; i < argc; ++i) {
      const int lines = std::atoi(argv[i]);
      if (lines < 1 || lines > game::rules::kPaylines) {
        std::fprintf(stderr, "lines must be 1..20: %s\n", argv[i]);
        return 2;
      }
      lineChoices.push_back(lines);
    }
  }
  std::printf("par sheet: every one of 22^5 base outcomes, 1 coin per line, no payout cap\n");
  for (int lines : lineChoices) {
    const par::LineTable s = par::enumerate(lines);
    const std::int64_t n = s.games;
    const std::int64_t stake = n * lines;
    std::printf("\n== %d line%s (total bet %d) ==\n", lines, lines == 1 ? "" : "s", lines);
    std::printf("games                           %lld\n", static_cast<long long>(n));
    std::printf("line pay per game              %s\n", fraction(s.linePay, n).c_str());
    std::printf("scatter pay per game           %s\n", fraction(s.scatterPay, n).c_str());
    std::printf("base return                    %s\n", fraction(s.linePay + s.scatterPay, stake).c_str());
    std::printf("hit frequency                  %s\n", fraction(s.hits, n).c_str());
    std::printf("feature probability            %s\n", fraction(s.features, n).c_str());
    std::printf("free games total per feature   %s\n", fraction(s.freePay, s.features).c_str());
    std::printf("return with the feature        %s\n",
                fraction(s.linePay + s.scatterPay + s.freePay, stake).c_str());
    // One game's return per coin staked: its value over the total bet.
    const par::Moments m = par::moments(s);
    std::printf("return per game: mean %.10f, variance %.6f, standard deviation %.6f\n", m.mean / lines,
                m.variance / (lines * lines), std::sqrt(m.variance) / lines);
    const par::Moments noFeature = par::momentsWithFeaturesUpTo(s, -1);
    std::printf("without features (all replaced, as a capped machine plays): mean %.10f, standard deviation %.6f\n",
                noFeature.mean / lines, std::sqrt(noFeature.variance) / lines);
    const std::int64_t freeGames = s.features * game::rules::kFreeGames;
    std::printf("base games:  %.3f s, %.1f ns per game\n", s.baseSeconds, s.baseSeconds * 1e9 / n);
    std::printf("free games:  %.3f s for %lld, %.1f ns per game\n", s.freeSeconds,
                static_cast<long long>(freeGames), s.freeSeconds * 1e9 / freeGames);
    std::printf("enumeration: %.3f s, %.1f ns per evaluated game\n", s.baseSeconds + s.freeSeconds,
                (s.baseSeconds + s.freeSeconds) * 1e9 / (n + freeGames));
  }
  return 0;
}
