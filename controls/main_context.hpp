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

struct MainContext {
  GameState& state;
  ui::MainControls& controls;
  SoundBank& sounds;
  const platform::Platform& platform;
  ui::EventGate& gate;
  OwedOnClose& owed;
};
