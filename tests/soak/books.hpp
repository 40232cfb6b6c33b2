// The soak player's own books: every coin put in, wagered, won, staked and
// credited, kept apart from the game's sums and reckoned from the draws the
// player supplied, with the rules read plainly from the symbols in view.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace soak {

// One machine's player record as the books have it.
struct Record {
  std::int64_t bank = 0;
  std::int64_t invested = 0;
  std::int64_t won = 0;
  std::int64_t wagered = 0;
  std::int64_t games = 0;
  // Original stakes of lost gambles: they left the credit without ever
  // being counted as won.
  std::int64_t stakesLost = 0;
};

// What the game itself shows, to be compared with the books.
struct GameFigures {
  std::int64_t bank = 0;
  std::int64_t invested = 0;
  std::int64_t won = 0;
  std::int64_t wagered = 0;
  std::int64_t games = 0;
};

// One settled base game.
struct Settled {
  std::array<int, 5> stops{};
  int betPerLine = 0;
  int lines = 0;
  std::int64_t pay = 0;         // the base game's own pay
  std::int64_t featurePay = 0;  // its fifteen free games, when it won the feature
  bool feature = false;
  int discarded = 0;  // feature games the payout cap replaced before it
  // The payout cap as it stood: feature outcomes whose base pay at one coin
  // a line is above this were replaced (negative: every one).
  std::int64_t keepFeaturesUpTo = 0;
};

// The gamble's picks: a colour, or one of the suits of cards 1 to 4.
enum class Pick { Red, Black, Hearts, Clubs, Diamonds, Spades };

class Books {
 public:
  // features: the game plays the free-game feature (when it does not, the
  // player never supplies a feature-winning draw).
  explicit Books(bool features) : features_(features) {}

  static constexpr int kDrawsPerGame = 5;

  // Called for every settled base game.
  std::function<void(const Settled&)> onSettled;

  void coinsIn();
  // False when the limit refused it.
  bool quickCredit();
  void collect();
  void choosePaylines(int lines) { lines_ = lines; }
  int lines() const { return lines_; }

  // Whether a bet of betPerLine on the lines played is refused for credit.
  bool betRefused(int betPerLine) const;
  // A bet with these draws on offer (each in [0, 1), five a game); returns
  // how many of them the game must take: five for the game, five more for
  // each game the payout cap replaces. The pay is reckoned from the stops.
  int bet(int betPerLine, std::span<const double> draws);
  // The same once the credit test has passed: something run inside the game
  // may change the credit before the bet is taken.
  int settleBet(int betPerLine, std::span<const double> draws);
  // The feature that the last bet won has closed: its total is credited.
  void featureClosed();
  bool featurePending() const { return pendingFeature_.has_value(); }

  void gambleOpened();
  // A pick with the draw of its card; true when it won.
  bool pick(Pick choice, double draw);
  void gambleCollected();
  bool gambleOpen() const { return gambleOpen_; }
  std::int64_t stake() const { return stake_; }

  void switchMachine(int machine) { current_ = machine; }
  int machine() const { return current_; }
  const Record& record() const { return machines_[static_cast<std::size_t>(current_)]; }
  const Record& record(int machine) const { return machines_[static_cast<std::size_t>(machine)]; }

  // Empty when the game's figures agree with the books; otherwise what differs.
  std::string check(const GameFigures& game) const;

 private:
  Record& rec() { return machines_[static_cast<std::size_t>(current_)]; }
  // The payout cap's keep limit for this game (see Settled).
  std::int64_t capKeepLimit(int betPerLine, int totalBet) const;

  bool features_;
  std::array<Record, 7> machines_{};  // 1..6
  int current_ = 1;
  int lines_ = 20;
  std::int64_t lastPay_ = 0;
  std::int64_t lastFeatureWin_ = 0;
  struct Feature {
    std::int64_t basePay;
    std::int64_t freePay;
  };
  std::optional<Feature> pendingFeature_;
  bool gambleOpen_ = false;
  std::int64_t stake_ = 0;
  std::int64_t staked_ = 0;
};

// Int(22 u) + 1 and Int(4 u) + 1, reckoned here and not taken from the game.
int stopOf(double u);
int cardOf(double u);
// Whether the stops show the reel-1 wild and an orca on reel 5.
bool winsFeature(const std::array<int, 5>& stops);

}  // namespace soak
