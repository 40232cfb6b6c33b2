// The long soak run. Plays base games through the real main window on the
// virtual-time platform (tests/soak/soak_player.hpp), with the books checked
// after every action, and then judges the return of the reels against the
// game's exact return: each settled game's expected value and variance come
// from every outcome at its number of lines (bench/rules/par_table.hpp),
// with the features that the payout cap was replacing at that moment left
// out, so the sum of (value - expected) over the run is a sum of
// independent deviations with a known spread.
//
// Usage: soak_run [games=100000] [seed=1] [--show]
//   --show  keeps the window on the (offscreen) screen, painted at every
//           pause, to see what the painting costs.
// Exits 1 on a fault of the books, 2 when the return lies more than four
// standard deviations from what is expected.
#include "bench/rules/par_table.hpp"
#include "tests/soak/soak_player.hpp"

#include <QApplication>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr std::array<int, 5> kLineChoices{1, 5, 10, 15, 20};
constexpr double kMarginSigmas = 3.0;
constexpr double kFailSigmas = 4.0;

struct Yardstick {
  std::map<int, par::LineTable> tables;
  std::map<int, par::Moments> full;
  double valueSum = 0;     // coins the reels paid
  double expectedSum = 0;  // their expectation, game by game
  double varianceSum = 0;
  double parSum = 0;  // the same without the payout cap: the par sheet's return for this mix
  double wagered = 0;
  std::map<int, std::int64_t> gamesAtLines;
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  soak::Config config;
  config.games = 100000;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--show") == 0)
      config.showWindow = true;
    else if (positional++ == 0)
      config.games = std::atoll(argv[i]);
    else
      config.seed = std::strtoull(argv[i], nullptr, 10);
  }

  Yardstick y;
  const auto parStart = std::chrono::steady_clock::now();
  for (int lines : kLineChoices) {
    y.tables[lines] = par::enumerate(lines);
    y.full[lines] = par::moments(y.tables[lines]);
  }
  const double parSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - parStart).count();

  soak::Player player(config);
  player.onSettled = [&y](const soak::Settled& g) {
    const double b = g.betPerLine;
    const par::Moments m = par::momentsWithFeaturesUpTo(y.tables.at(g.lines), g.keepFeaturesUpTo);
    y.valueSum += static_cast<double>(g.pay + g.featurePay);
    y.expectedSum += b * m.mean;
    y.varianceSum += b * b * m.variance;
    y.parSum += b * y.full.at(g.lines).mean;
    y.wagered += b * g.lines;
    ++y.gamesAtLines[g.lines];
  };
  const soak::Report r = player.run();

  std::printf("soak: %lld base games, seed %llu, window %s, features %s\n", static_cast<long long>(r.games),
              static_cast<unsigned long long>(config.seed), config.showWindow ? "shown" : "hidden",
              config.features ? "played" : "not in this game: their outcomes left out of the draws");
  std::printf("  wall time %.2f s, %.0f games per second; virtual time %.1f hours\n", r.wallSeconds,
              static_cast<double>(r.games) / r.wallSeconds, static_cast<double>(r.virtualMs) / 3.6e6);
  std::printf("  (every outcome enumerated for the yardstick beforehand in %.1f s)\n", parSeconds);
  std::printf("  features %lld, feature games replaced by the payout cap %lld, bets refused for credit %lld\n",
              static_cast<long long>(r.features), static_cast<long long>(r.replaced),
              static_cast<long long>(r.refusedBets));
  std::printf("  games by the space bar %lld, menu commands run inside a game %lld\n",
              static_cast<long long>(r.spaceBarGames), static_cast<long long>(r.nestedCommands));
  std::printf("  coins in %lld, quick credits %lld (%lld refused at the limit), collects %lld, payline changes %lld\n",
              static_cast<long long>(r.coins), static_cast<long long>(r.quickCredits),
              static_cast<long long>(r.quickCreditsRefused), static_cast<long long>(r.zeroCredits),
              static_cast<long long>(r.paylineChanges));
  std::printf("  gambles %lld, picks %lld (%lld won), gambles collected %lld\n", static_cast<long long>(r.gambles),
              static_cast<long long>(r.picks), static_cast<long long>(r.picksWon),
              static_cast<long long>(r.gambleCollects));
  std::printf("  options window %lld times: machine changes %lld, reel speeds %lld, win counters %lld\n",
              static_cast<long long>(r.optionVisits), static_cast<long long>(r.machineChanges),
              static_cast<long long>(r.speedChanges), static_cast<long long>(r.counterChanges));
  std::printf("  games by lines played:");
  for (const auto& [lines, n] : y.gamesAtLines) std::printf(" %d: %lld", lines, static_cast<long long>(n));
  std::printf("\n");

  for (const std::string& f : r.faults) std::printf("FAULT %s\n", f.c_str());
  if (!r.faults.empty()) return 1;
  std::printf("  the books balanced after every action\n");

  const double observed = y.valueSum / y.wagered;
  const double expected = y.expectedSum / y.wagered;
  const double sd = std::sqrt(y.varianceSum) / y.wagered;
  const double z = (observed - expected) / sd;
  std::printf("returned to player by the reels: %.6f (%.0f of %.0f coins wagered)\n", observed, y.valueSum,
              y.wagered);
  std::printf("  expected for these games: %.6f; standard deviation of the run's return %.6f\n", expected, sd);
  std::printf("  margin (%.0f standard deviations): %.6f to %.6f; the run lies %.2f standard deviations off\n",
              kMarginSigmas, expected - kMarginSigmas * sd, expected + kMarginSigmas * sd, z);
  std::printf("  par sheet's return for this mix of lines and bets, with no payout cap: %.6f\n",
              y.parSum / y.wagered);
  for (int lines : kLineChoices)
    std::printf("    par at %2d lines: %.6f (standard deviation of one game's return %.4f)\n", lines,
                y.full[lines].mean / lines, std::sqrt(y.full[lines].variance) / lines);
  if (std::fabs(z) > kFailSigmas) {
    std::printf("FAULT the return lies beyond %.0f standard deviations\n", kFailSigmas);
    return 2;
  }
  return 0;
}
