// What a subsystem of the main window works with: the state, the controls,
// the sounds, the platform, the gate every handler and pause goes through,
// and the close's list of what a round owes the player.
#pragma once

#include "controls/event_gate.hpp"
#include "controls/main_controls.hpp"
#include "platform/platform.hpp"
#include "state/game_state.hpp"
#include "state/owed_on_close.hpp"
#include "state/sound_bank.hpp"

namespace controls {

struct MainContext {
  state::GameState& state;
  controls::MainControls& controls;
  state::SoundBank& sounds;
  const platform::Platform& platform;
  controls::EventGate& gate;
  state::OwedOnClose& owed;
};

}  // namespace controls
