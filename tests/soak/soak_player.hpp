// An automated player for long runs of play: the real main window on the
// virtual-time platform, driven through its own buttons, keys, menu commands
// and options window, with time let pass so the spin, the win display, the
// count-up, the feature and the gamble run as they do for a player. After
// every action the game's figures are held against the player's own books.
#pragma once

#include "tests/soak/books.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QAbstractButton;
class QString;
class QAction;
namespace ui {
class quelm;
}
namespace platform {
struct VirtualPlatform;
}
namespace windows {
class frmquelmoptions;
}

namespace soak {

// Whether this game has the free-game feature to play.
inline constexpr bool kGamePlaysFeature = true;

struct Config {
  std::uint64_t seed = 1;
  std::int64_t games = 3000;  // settled base games to play
  // The game plays the free-game feature; when it does not, no draw the
  // player supplies wins it.
  bool features = kGamePlaysFeature;
  // Leave the window on the screen, repainted at every pause as a player
  // sees it; hidden, the same handlers run without the painting.
  bool showWindow = false;
};

struct Report {
  std::int64_t games = 0;
  std::int64_t replaced = 0;  // feature games the payout cap replaced
  std::int64_t features = 0;
  std::int64_t refusedBets = 0;
  std::int64_t spaceBarGames = 0;
  std::int64_t nestedCommands = 0;  // menu commands run inside a game
  std::int64_t coins = 0;
  std::int64_t quickCredits = 0;
  std::int64_t quickCreditsRefused = 0;
  std::int64_t zeroCredits = 0;
  std::int64_t paylineChanges = 0;
  std::int64_t gambles = 0;
  std::int64_t picks = 0;
  std::int64_t picksWon = 0;
  std::int64_t gambleCollects = 0;
  std::int64_t optionVisits = 0;
  std::int64_t machineChanges = 0;
  std::int64_t speedChanges = 0;
  std::int64_t counterChanges = 0;
  std::int64_t wagered = 0;  // by settled games
  std::int64_t value = 0;    // their pays and their features' pays
  std::int64_t virtualMs = 0;
  double wallSeconds = 0;
  // What went wrong, with the action that showed it; the run stops at the first.
  std::vector<std::string> faults;
};

class Player {
 public:
  explicit Player(const Config& config);
  ~Player();

  // Called for every settled base game, as the books reckon it.
  std::function<void(const Settled&)> onSettled;

  Report run();

 private:
  void step();
  void readyStep();
  void gambleStep();
  void optionsStep();
  void waitOutFeature();

  void bet(int button, bool bySpaceBar);
  void betWithCommandInside();
  void openGamble();
  void pick(Pick choice);
  void openOptions();
  void waitAWhile();

  // A control of the main window by object name, and a menu command.
  QAbstractButton* button(const QString& name) const;
  QAction* command(const char* name) const;
  windows::frmquelmoptions* optionsWindow() const;

  // The draws the next action may take: they are the only ones it finds.
  void offerDraws(const std::vector<double>& draws);
  // The draws the last action took.
  std::vector<double> drawsTaken() const;
  std::vector<double> gameDraws(int games);
  double uniform();
  int below(int n);

  // Holds the game's figures against the books after an action.
  void check(const std::string& action);
  // The bet, payline and coin buttons and the space bar all work.
  bool roundBack() const;
  // After a played game begun at startedAt.
  void checkRoundAfterGame(const std::string& action, std::int64_t startedAt);
  void fault(const std::string& text);
  void keepHidden();

  Config config_;
  Report report_;
  Books books_;
  std::mt19937_64 rng_;
  std::unique_ptr<platform::VirtualPlatform> vp_;
  std::unique_ptr<ui::quelm> window_;
  std::vector<double> offered_;
  int drawsBefore_ = 0;
  int lastBetPerLine_ = 0;
};

}  // namespace soak
