#include "windows/side_windows.hpp"

#include "game/round_controls.hpp"
#include "windows/aboutquelm.hpp"
#include "windows/frmquelmoptions.hpp"
#include "windows/quelmpays.hpp"

#include <QMainWindow>

#include <algorithm>

namespace windows {

SideWindows::SideWindows(const controls::MainContext& context) : c(context) {}

SideWindows::~SideWindows() = default;

template <typename Window>
Window& SideWindows::load(std::unique_ptr<Window>& slot, bool& fresh) {
  std::erase_if(retired_, [](const std::unique_ptr<SideWindow>& w) { return !w->busy(); });
  fresh = !slot || !slot->loaded();
  if (fresh) {
    if (slot && slot->busy()) retired_.push_back(std::move(slot));
    slot = std::make_unique<Window>(c);
  }
  return *slot;
}

void SideWindows::mnuplayer_Click() {
  const state::GameState& s = c.state;
  if (s.freeGameNumber > 0) return;
  // Whatever phase the round is said to be in, a gamble whose panel shows
  // holds a stake that belongs to this machine.
  if (!c.controls.pandouble->isHidden()) return;
  // Nor in the middle of a base game: a machine chosen now would replace the
  // record the game is about to settle.
  if (s.baseGameUnderWay()) return;
  // Nor from the game that wins a feature until its close: the feature's
  // total belongs to the machine that bet.
  if (s.featureWon()) return;
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  // A gamble not yet taken is given up.
  game::withdrawGamble(c);
  c.controls.waitBehindSideWindow();
  bool fresh = false;
  frmquelmoptions& options = load(options_, fresh);
  if (fresh) options.Form_Load();
  options.move(controls::px(350), controls::px(1500));
}

void SideWindows::mnuptble_Click() {
  if (c.state.freeGameNumber > 0) return;
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  game::hideNoCreditPanel(c);
  c.controls.waitBehindSideWindow();
  bool fresh = false;
  quelmpays& pays = load(pays_, fresh);
  pays.show();
  pays.btnunloadpays->setFocus();
  pays.CenterForm(pays);
}

void SideWindows::mnuabout_Click() {
  if (c.state.freeGameNumber > 0) return;
  c.platform.sound.play(c.sounds.wave(state::Sound::Click));
  c.controls.waitBehindSideWindow();
  bool fresh = false;
  aboutquelm& about = load(about_, fresh);
  if (fresh) about.Form_Load();
  about.show();
  about.cmdOK->setFocus();
  about.setOuterHeight(controls::px(kAboutOuterHeight));
  about.centreform(about);
}

}  // namespace windows
