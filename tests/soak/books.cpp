#include "tests/soak/books.hpp"

#include "tests/support/plain_rules.hpp"

#include <cmath>
#include <limits>
#include <sstream>

namespace soak {

namespace {

constexpr std::int64_t kCoinsPerClick = 15;
constexpr std::int64_t kQuickCredit = 5000;
constexpr std::int64_t kQuickCreditLimit = 50000;
constexpr std::int64_t kCapCoinsPerBet = 800;
constexpr int kFreeGames = 15;

}  // namespace

int stopOf(double u) { return static_cast<int>(std::floor(22.0 * u)) + 1; }
int cardOf(double u) { return static_cast<int>(std::floor(4.0 * u)) + 1; }

bool winsFeature(const std::array<int, 5>& stops) { return plain::winsFeature(plain::gridOf(stops)); }

void Books::coinsIn() {
  rec().bank += kCoinsPerClick;
  rec().invested += kCoinsPerClick;
}

bool Books::quickCredit() {
  if (rec().bank + kQuickCredit > kQuickCreditLimit) return false;
  rec().bank += kQuickCredit;
  rec().invested += kQuickCredit;
  return true;
}

void Books::collect() {
  rec().invested -= rec().bank;
  rec().bank = 0;
}

bool Books::betRefused(int betPerLine) const { return betPerLine * lines_ > record().bank; }

std::int64_t Books::capKeepLimit(int betPerLine, int totalBet) const {
  // A feature game with base pay w is replaced when
  // (won + w + 800 b) / (wagered + bet) x 100 > 150, the totals holding the
  // game: 2 (won + w + 800 b) > 3 (wagered + bet). It stays while
  // 2 b w1 <= room, w1 being its pay at one coin a line.
  const std::int64_t room =
      3 * (record().wagered + totalBet) - 2 * (record().won + kCapCoinsPerBet * betPerLine);
  return room < 0 ? -1 : room / (2 * betPerLine);
}

int Books::bet(int betPerLine, std::span<const double> draws) {
  if (betRefused(betPerLine)) {
    lastFeatureWin_ = 0;
    lastPay_ = 0;
    return 0;
  }
  return settleBet(betPerLine, draws);
}

int Books::settleBet(int betPerLine, std::span<const double> draws) {
  lastFeatureWin_ = 0;
  lastPay_ = 0;
  const int totalBet = betPerLine * lines_;
  Settled game;
  game.betPerLine = betPerLine;
  game.lines = lines_;
  game.keepFeaturesUpTo = features_ ? capKeepLimit(betPerLine, totalBet) : -1;
  int used = 0;
  for (;;) {
    // A run of replacements longer than the draws on offer is the player's
    // mistake, not the game's.
    if (used + kDrawsPerGame > static_cast<int>(draws.size())) return -1;
    for (int r = 0; r < 5; ++r) game.stops[static_cast<std::size_t>(r)] = stopOf(draws[static_cast<std::size_t>(used + r)]);
    used += kDrawsPerGame;
    const plain::Grid grid = plain::gridOf(game.stops);
    game.pay = plain::pay(grid, betPerLine, lines_, false).spinWin;
    game.feature = plain::winsFeature(grid);
    if (game.feature && game.pay / betPerLine > game.keepFeaturesUpTo) {
      ++game.discarded;
      continue;
    }
    break;
  }
  Record& r = rec();
  r.won += game.pay;
  r.wagered += totalBet;
  r.games += 1;
  r.bank -= totalBet;
  if (game.feature) {
    for (int n = 1; n <= kFreeGames; ++n)
      game.featurePay += plain::pay(plain::gridOf(game.stops, n), betPerLine, lines_, true).spinWin;
    pendingFeature_ = Feature{game.pay, game.featurePay};
  } else {
    r.bank += game.pay;
    lastPay_ = game.pay;
  }
  if (onSettled) onSettled(game);
  return used;
}

void Books::featureClosed() {
  if (!pendingFeature_) return;
  const std::int64_t total = pendingFeature_->basePay + pendingFeature_->freePay;
  rec().bank += total;
  // The winning game's own pay was counted as won at its settlement.
  rec().won += pendingFeature_->freePay;
  lastFeatureWin_ = total;
  lastPay_ = 0;
  pendingFeature_.reset();
}

void Books::gambleOpened() {
  stake_ = lastFeatureWin_ > 0 ? lastFeatureWin_ : lastPay_;
  staked_ = stake_;
  lastFeatureWin_ = 0;
  rec().bank -= stake_;
  gambleOpen_ = true;
}

bool Books::pick(Pick choice, double draw) {
  const int card = cardOf(draw);
  const bool red = card == 1 || card == 3;
  bool wins = false;
  int factor = 4;
  switch (choice) {
    case Pick::Red: wins = red, factor = 2; break;
    case Pick::Black: wins = !red, factor = 2; break;
    case Pick::Hearts: wins = card == 1; break;
    case Pick::Clubs: wins = card == 2; break;
    case Pick::Diamonds: wins = card == 3; break;
    case Pick::Spades: wins = card == 4; break;
  }
  if (wins) {
    stake_ *= factor;
  } else {
    rec().stakesLost += staked_;
    stake_ = 0;
    staked_ = 0;
    gambleOpen_ = false;
  }
  return wins;
}

void Books::gambleCollected() {
  rec().bank += stake_;
  rec().won += stake_ - staked_;
  stake_ = 0;
  staked_ = 0;
  gambleOpen_ = false;
}

std::string Books::check(const GameFigures& game) const {
  std::ostringstream out;
  const Record& r = record();
  auto same = [&](const char* name, std::int64_t books, std::int64_t shown) {
    if (books != shown) out << name << ": books " << books << ", game " << shown << "; ";
    // The game keeps 32-bit sums: one past their range would have wrapped or been skipped.
    if (books < std::numeric_limits<std::int32_t>::min() || books > std::numeric_limits<std::int32_t>::max())
      out << name << " " << books << " is beyond 32 bits; ";
  };
  same("bank", r.bank, game.bank);
  same("amountInvested", r.invested, game.invested);
  same("totalWon", r.won, game.won);
  same("totalWagered", r.wagered, game.wagered);
  same("gamesPlayed", r.games, game.games);
  // The balance of the game's own figures: the credit is what was put in,
  // plus what was won, less what was wagered and what is staked or was lost
  // in the gamble, less a feature's first pay not yet credited.
  const std::int64_t outstanding = r.stakesLost + (gambleOpen_ ? staked_ : 0) +
                                   (pendingFeature_ ? pendingFeature_->basePay : 0);
  const std::int64_t balance = game.invested + game.won - game.wagered - outstanding;
  if (game.bank != balance)
    out << "the books do not balance: bank " << game.bank << ", invested + won - wagered - staked " << balance << "; ";
  return out.str();
}

}  // namespace soak
