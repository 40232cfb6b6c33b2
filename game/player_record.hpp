// The player record of the current machine, moved between the game state
// and the settings store.
#pragma once

#include "controls/event_gate.hpp"
#include "platform/platform.hpp"
#include "state/game_state.hpp"

#include <functional>

namespace game {

// "player1" .. "player6"
QString playerSection(int machine);

// Reads the eight keys of the machine's record in their fixed order. A number
// that is missing or does not read keeps its value, and failureAction (when
// given) runs once for it before the next key is read. A store that could not
// be read is reported on standard error, once.
void loadPlayerRecord(state::PlayerRecord& record, int machine, platform::SettingsStore& store,
                      const std::function<void()>& failureAction = {});

// Writes all eight keys in their order as one change to the store; a key that
// fails does not stop the others. Returns false when any key was not stored;
// that is also reported on standard error with the store's reason, once per
// save, so the player's data never vanishes unnoticed.
bool savePlayerRecord(const state::PlayerRecord& record, int machine, platform::SettingsStore& store);

// The current machine's record, read into the state; noted there when the
// store could not be read.
void loadRecord(state::GameState& state, platform::SettingsStore& store,
                const std::function<void()>& failureAction = {});
// Tells the player, the first time in the session, that the store could not
// be read and that the record will not be saved.
void tellOfUnreadStore(state::GameState& state, const platform::Platform& platform, controls::EventGate& gate,
                       QWidget* parent);

// The current machine's record saved, noting in the state whether the record in memory is now
// the only whole copy. A record that could not be read is never saved (the
// stored one stays the player's): nothing is written, and nothing is owed.
bool saveRecord(state::GameState& state, platform::SettingsStore& store);
// Tells the player in a message box that the last save failed, the first
// time this kind of failure happens in the session.
void tellOfFailedSave(state::GameState& state, const platform::Platform& platform, controls::EventGate& gate,
                      QWidget* parent);
// Both, for a save the player should hear about.
bool saveAndTell(state::GameState& state, const platform::Platform& platform, controls::EventGate& gate,
                 QWidget* parent);

// The title of the game's messages about the record.
inline const QString kRecordMessageTitle = QStringLiteral("Quelmar");
// What the player reads of a failed save: the settings file and the reason.
QString failedSaveText(const platform::SettingsStore::WriteFailure& failure);
// What the player reads of a store that could not be read.
QString unreadStoreText(const QString& readError);
// The question at the end of the game when the last save failed.
QString unsavedAtExitText(const platform::SettingsStore::WriteFailure& failure);

}  // namespace game
