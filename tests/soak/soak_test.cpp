// A short soak: a few thousand base games played through the window's own
// controls in virtual time, the books checked after every action. The long
// run is bench/soak/soak_run.
#include "tests/soak/soak_player.hpp"

#include <gtest/gtest.h>

namespace soak {
namespace {

TEST(Soak, ThousandsOfGamesKeepTheBooksBalanced) {
  Config config;
  config.seed = 20240611;
  config.games = 2000;
  Player player(config);
  const Report r = player.run();
  for (const std::string& f : r.faults) ADD_FAILURE() << f;
  EXPECT_EQ(r.games, config.games);
  // The run reached every kind of action, or it proves little.
  EXPECT_GT(r.refusedBets, 0);
  EXPECT_GT(r.spaceBarGames, 0);
  EXPECT_GT(r.nestedCommands, 0);
  EXPECT_GT(r.coins, 0);
  EXPECT_GT(r.quickCredits, 0);
  EXPECT_GT(r.quickCreditsRefused, 0);
  EXPECT_GT(r.zeroCredits, 0);
  EXPECT_GT(r.paylineChanges, 0);
  EXPECT_GT(r.gambleCollects, 0);
  EXPECT_GT(r.picksWon, 0);
  EXPECT_GT(r.picks, r.picksWon);
  EXPECT_GT(r.machineChanges, 0);
  EXPECT_GT(r.speedChanges, 0);
  EXPECT_GT(r.counterChanges, 0);
  if (config.features) {
    EXPECT_GT(r.features, 0);
    EXPECT_GT(r.replaced, 0);  // the payout cap replaced a feature game
  }
}

}  // namespace
}  // namespace soak
