// The soak player's books: they must reckon a game as the rules pay it, and
// their check must see a coin out of place in any figure.
#include "tests/soak/books.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace soak {
namespace {

// The draws that stop the reels at these stops.
std::vector<double> drawsFor(std::initializer_list<std::array<int, 5>> games) {
  std::vector<double> u;
  for (const auto& stops : games)
    for (int stop : stops) u.push_back((stop - 0.5) / 22.0);
  return u;
}

GameFigures figuresOf(const Record& r) { return {r.bank, r.invested, r.won, r.wagered, r.games}; }

constexpr std::array<int, 5> kLosing{2, 1, 2, 1, 4};
constexpr std::array<int, 5> kFeature{20, 3, 3, 3, 9};  // pays 5 at one coin on twenty lines

TEST(Books, SettleAGameFromItsStops) {
  Books books(false);
  books.quickCredit();
  std::vector<Settled> settled;
  books.onSettled = [&](const Settled& g) { settled.push_back(g); };
  // Stops 1, 9, 1, 5, 7: a clam on every reel, ten times the total bet.
  const auto draws = drawsFor({{1, 9, 1, 5, 7}});
  EXPECT_EQ(books.bet(2, draws), 5);
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled[0].pay, books.record().won);
  EXPECT_GE(settled[0].pay, 10 * 2 * 20);
  EXPECT_EQ(books.record().bank, 5000 - 40 + settled[0].pay);
  EXPECT_EQ(books.record().wagered, 40);
  EXPECT_EQ(books.record().games, 1);
  EXPECT_EQ(books.check(figuresOf(books.record())), "");
}

TEST(Books, ARefusedBetTakesNoDrawAndClearsTheWinOnOffer) {
  Books books(false);
  books.coinsIn();  // 15 coins: 20 lines at 1 coin is too much
  EXPECT_TRUE(books.betRefused(1));
  EXPECT_EQ(books.bet(1, drawsFor({kLosing})), 0);
  books.choosePaylines(15);
  EXPECT_FALSE(books.betRefused(1));
  EXPECT_EQ(books.bet(1, drawsFor({kLosing})), 5);
  EXPECT_EQ(books.record().bank, 0);
}

// On a machine whose totals are zero the first feature is always replaced.
TEST(Books, ThePayoutCapReplacesAFeatureGameWithTheNextDraws) {
  Books books(true);
  books.quickCredit();
  std::vector<Settled> settled;
  books.onSettled = [&](const Settled& g) { settled.push_back(g); };
  EXPECT_EQ(books.bet(1, drawsFor({kFeature, kLosing})), 10);
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled[0].discarded, 1);
  EXPECT_FALSE(settled[0].feature);
  EXPECT_EQ(settled[0].keepFeaturesUpTo, -1);
  EXPECT_EQ(books.record().games, 1);
  // Not enough draws on offer for the replacement: the player's mistake.
  EXPECT_EQ(books.bet(1, drawsFor({kFeature})), -1);
}

TEST(Books, AFeatureIsCreditedAtItsCloseAndItsFirstPayWonOnce) {
  Books books(true);
  books.quickCredit();
  // Enough play that the cap lets a feature stand: 2 (won + 800) <= 3 wagered.
  for (int i = 0; i < 40; ++i) books.bet(1, drawsFor({kLosing}));
  std::vector<Settled> settled;
  books.onSettled = [&](const Settled& g) { settled.push_back(g); };
  const Record before = books.record();
  EXPECT_EQ(books.bet(1, drawsFor({kFeature})), 5);
  ASSERT_TRUE(books.featurePending());
  ASSERT_TRUE(settled[0].feature);
  EXPECT_EQ(settled[0].pay, 5);
  EXPECT_GT(settled[0].featurePay, 0);
  EXPECT_EQ(books.record().bank, before.bank - 20);
  EXPECT_EQ(books.check(figuresOf(books.record())), "");
  books.featureClosed();
  EXPECT_EQ(books.record().bank, before.bank - 20 + 5 + settled[0].featurePay);
  EXPECT_EQ(books.record().won, before.won + 5 + settled[0].featurePay);
  EXPECT_EQ(books.check(figuresOf(books.record())), "");
  // The gamble then stakes the feature's whole total.
  books.gambleOpened();
  EXPECT_EQ(books.stake(), 5 + settled[0].featurePay);
}

TEST(Books, GambleGrowthIsWonOnceAndALostStakeIsGone) {
  Books books(false);
  books.quickCredit();
  books.bet(1, drawsFor({{1, 9, 1, 5, 7}}));
  const Record won = books.record();
  const std::int64_t pay = won.won;
  books.gambleOpened();
  EXPECT_EQ(books.record().bank, won.bank - pay);
  EXPECT_TRUE(books.pick(Pick::Red, 0.1));     // card 1, hearts
  EXPECT_TRUE(books.pick(Pick::Spades, 0.9));  // card 4
  EXPECT_EQ(books.check(figuresOf(books.record())), "");
  books.gambleCollected();
  EXPECT_EQ(books.record().bank, won.bank - pay + pay * 8);
  EXPECT_EQ(books.record().won, pay * 8);

  books.bet(1, drawsFor({{1, 9, 1, 5, 7}}));
  books.gambleOpened();
  EXPECT_TRUE(books.pick(Pick::Black, 0.3));      // card 2, clubs
  EXPECT_FALSE(books.pick(Pick::Diamonds, 0.3));  // card 2 again
  EXPECT_FALSE(books.gambleOpen());
  EXPECT_EQ(books.record().stakesLost, pay);
  EXPECT_EQ(books.check(figuresOf(books.record())), "");
}

TEST(Books, EachMachineKeepsItsOwnRecord) {
  Books books(false);
  books.quickCredit();
  books.switchMachine(4);
  EXPECT_EQ(books.record().bank, 0);
  books.coinsIn();
  books.switchMachine(1);
  EXPECT_EQ(books.record().bank, 5000);
  EXPECT_EQ(books.record(4).bank, 15);
  books.collect();
  EXPECT_EQ(books.record().bank, 0);
  EXPECT_EQ(books.record().invested, 0);
}

// Every figure one coin off, and a balance that does not hold although each
// figure agrees with itself, is reported.
TEST(Books, TheCheckSeesACoinOutOfPlace) {
  Books books(false);
  books.quickCredit();
  books.bet(1, drawsFor({{1, 9, 1, 5, 7}}));
  const GameFigures right = figuresOf(books.record());
  ASSERT_EQ(books.check(right), "");
  struct Case {
    const char* name;
    std::int64_t GameFigures::*figure;
  };
  for (const Case& c : {Case{"bank", &GameFigures::bank}, Case{"amountInvested", &GameFigures::invested},
                        Case{"totalWon", &GameFigures::won}, Case{"totalWagered", &GameFigures::wagered},
                        Case{"gamesPlayed", &GameFigures::games}}) {
    GameFigures off = right;
    off.*c.figure += 1;
    EXPECT_NE(books.check(off).find(c.name), std::string::npos) << c.name;
  }
  GameFigures wrapped = right;
  wrapped.bank = right.bank - 4294967296LL;
  EXPECT_NE(books.check(wrapped), "");
}

TEST(Books, StopsAndCardsFromDraws) {
  struct Case {
    double u;
    int stop;
    int card;
  };
  for (const Case& c : {Case{0.0, 1, 1}, Case{0.2499, 6, 1}, Case{0.25, 6, 2}, Case{0.5, 12, 3},
                        Case{0.999999, 22, 4}}) {
    EXPECT_EQ(stopOf(c.u), c.stop) << c.u;
    EXPECT_EQ(cardOf(c.u), c.card) << c.u;
  }
  EXPECT_TRUE(winsFeature(kFeature));
  EXPECT_FALSE(winsFeature({20, 3, 3, 3, 3}));
  EXPECT_FALSE(winsFeature({18, 3, 3, 3, 9}));
}

}  // namespace
}  // namespace soak
