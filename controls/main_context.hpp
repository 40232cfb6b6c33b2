// What a subsystem of the main window works with: the state, the controls,
// the sounds, the platform, the gate every handler and pause goes through,
// and the close's list of what a round owes the player.
#pragma once

#include "game/game_state.hpp"
#include "game/owed_on_close.hpp"
#include "game/sound_bank.hpp"
#include "platform/platform.hpp"
#include "ui/event_gate.hpp"
#include "ui/main_controls.hpp"

struct MainContext {
  GameState& state;
  ui::MainControls& controls;
  SoundBank& sounds;
  const platform::Platform& platform;
  ui::EventGate& gate;
  OwedOnClose& owed;
};
