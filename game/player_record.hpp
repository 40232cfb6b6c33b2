// The player record of the current machine, moved between the game state
// and the settings store.
#pragma once

#include "platform/platform.hpp"
#include "state/game_state.hpp"

#include <functional>

inline const QString kSettingsApplication = QStringLiteral("velmora");

// "player1" .. "player6"
QString playerSection(const QString& machine);

// Reads the eight keys of the current machine in their fixed order. A number
// that is missing or does not read keeps its value, and failureAction (when
// given) runs once for it before the next key is read. A store that could not
// be read is reported on standard error, once.
void loadPlayerRecord(GameState& state, platform::SettingsStore& store,
                      const std::function<void()>& failureAction = {});

// Writes all eight keys in their order as one change to the store; a key that
// fails does not stop the others. Returns false when any key was not stored;
// that is also reported on standard error, once per save, so the player's
// data never vanishes unnoticed.
bool savePlayerRecord(const GameState& state, platform::SettingsStore& store);
