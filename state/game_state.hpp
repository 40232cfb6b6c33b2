// The game state shared by the main window's handlers: one value each for
// the whole run. Amounts are whole coins (one coin is one cent).
#pragma once

#include "game/rules/outcome.hpp"
#include "state/player_record.hpp"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace state {

// What the round is doing. The bet, payline and coin buttons are locked in
// every phase but Idle, and only the round controls' lock and giving back
// move between them.
enum class RoundPhase : std::uint8_t {
  Idle,
  // A base game: from the bet's lock until the round comes back or the game
  // hands it to the feature it won.
  BaseGame,
  // A won feature: from that hand-over until its close gives the round back.
  Feature,
  // The gamble: from its opening until its panel closes.
  Gamble,
};

struct GameState {
  // The current machine, 1 to 6, and its player record.
  int currentMachine = 1;
  PlayerRecord record;
  // The last save of the current machine's record failed: the record in
  // memory is the only whole copy until a save succeeds.
  bool recordUnsaved = false;
  // The kinds of failed save (the system's error numbers) the player has
  // been told of in this session.
  QList<int> saveFailuresTold;
  // The store was there but could not be read when the current machine's
  // record was loaded: the record in memory is not the player's, and no save
  // may put it over theirs.
  bool recordUnread = false;
  // The player has been told that the store could not be read.
  bool readFailureTold = false;

  std::int16_t featureTrigger = 0;
  std::int16_t freeGameNumber = 0;
  // The orcas in view on reels 1 and 5: 2 when a base game wins the feature;
  // the free games go on counting from there (3, 4, 5 in the first three).
  // A feature has been won and not yet closed: from the reels of the game
  // that wins it, through the lead-in and the fifteen free games, until its
  // close credits the total.
  bool featureWon() const { return featureTrigger >= 2; }
  // The reels just played have won the feature, which is about to run: from
  // the winning game's reels until the first free game's reels count on. The
  // reels of a later free game can read the same (a wild on a held reel
  // counts the trigger from 1 again) and are taken the same way.
  bool featureJustWon() const { return featureTrigger == 2; }
  std::int32_t screenDpi = 0;

  // Round state of the main window.
  std::int16_t linesPlayed = 0;
  std::int16_t betPerLine = 0;
  std::int32_t spinWin = 0;
  std::int32_t featureTotal = 0;
  // The winning base game's pay inside featureTotal that totalWon already
  // counted at its settlement; the close counts only the rest.
  std::int32_t featurePayCounted = 0;
  // How many free games' pays featureTotal holds, 0 to 15.
  std::int16_t freeGamesInTotal = 0;
  // A free game is being played, from its tick's start until walk has
  // added its pay: its count-up waits for that pay. One handler's run inside
  // the Feature phase, not a phase of its own.
  bool freeGameUnderWay = false;
  std::int32_t lastFeatureWin = 0;
  std::int32_t amountAtRisk = 0;
  // The stake as the gamble opened: only the growth beyond it is newly won.
  std::int32_t amountStaked = 0;
  // The gamble holds amountAtRisk out of the credit: from the opening until
  // collect or a lost pick. Money, not a phase: a lost stake is gone while
  // the Gamble phase runs on through the lost pick's pause.
  bool stakeHeld = false;
  std::array<std::int16_t, 21> winLine{};   // index 1..20
  std::array<std::int16_t, 21> winShape{};  // index 1..20
  // Stops, target tops, line sums, clams and the walking wild of the last
  // game or free game.
  game::rules::ReelOutcome outcome;

  RoundPhase phase = RoundPhase::Idle;
  bool roundLocked() const { return phase != RoundPhase::Idle; }
  bool baseGameUnderWay() const { return phase == RoundPhase::BaseGame; }

  // The flasher's counters: the line in hand, its tick and its blink phase.
  // The evaluation leaves currentLine past the played lines, so the first
  // tick starts from line 1; others steer the next tick by the flasher's calls.
  int currentLine = 0;
  int flashStep = 0;
  std::int16_t flashPhase = 0;

  std::int16_t winCountStep = 0;
  std::int32_t winCountShown = 0;

  // The space bar: its re-entry guard, and the window's key preview, which
  // lets the key handler see every key first while on. The guard counts
  // presses in any phase, so it is no phase itself.
  std::int16_t keyBusy = 0;
  bool keyShortcutOn = false;

  std::int16_t cardHistoryPos = 0;
  // A gamble pick is running: another pick or collect clicked meanwhile is
  // ignored, so no stake is ever left in a closed panel. One handler's run
  // inside the Gamble phase, not a phase of its own.
  bool pickUnderWay = false;
  int scatterAnimFrame = 0;
  int wildAnimFrame = 0;
};

}  // namespace state
