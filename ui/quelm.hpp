// The main window. It assembles the game: the state, the controls, the sound
// bank and the subsystems, and routes the toolkit's events to their handlers
// through one gate. Behaviour lives in the subsystems.
#pragma once

#include "controls/event_gate.hpp"
#include "controls/main_context.hpp"
#include "controls/main_controls.hpp"
#include "platform/platform.hpp"
#include "state/game_state.hpp"
#include "state/owed_on_close.hpp"
#include "state/sound_bank.hpp"

#include <QMainWindow>

#include <memory>

class QAbstractButton;
namespace game {
class FeatureDriver;
class FreeGameEvaluation;
class ReelOutcomeDriver;
class RoundControls;
class Settlement;
class SpinAnimation;
class StartupShutdown;
}
namespace gamble {
class GamblePanel;
class CardPicks;
}
namespace presentation {
class WinDisplay;
}
namespace windows {
class SideWindows;
}

namespace ui {

class quelm : public QMainWindow {
  Q_OBJECT
 public:
  explicit quelm(const platform::Platform& platform, QWidget* parent = nullptr);
  ~quelm() override;

  platform::Platform platform;
  state::GameState state;
  state::SoundBank sounds;
  controls::MainControls controls;
  controls::EventGate gate;
  state::OwedOnClose owed;

  // The context every subsystem is given.
  controls::MainContext context();

  // Start-up, and the ways of ending from outside the window: as by its
  // close box, and by a request of the system that nothing may hold up.
  void Form_Load();
  void Form_QueryUnload();
  void endOnRequest();
  // The window's key handler, as the key preview calls it.
  void Form_KeyPress(int& key);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void wireHandlers();
  // Connects a menu command to its handler through the gate.
  void onTriggered(QAction* command, const char* handler, std::function<void()> body);
  // Connects a button's click to its handler through the gate.
  void onClicked(QAbstractButton* button, const char* handler, std::function<void()> body);

  std::unique_ptr<game::StartupShutdown> startup_;
  std::unique_ptr<presentation::WinDisplay> winDisplay_;
  std::unique_ptr<gamble::GamblePanel> gamblePanel_;
  std::unique_ptr<gamble::CardPicks> cardPicks_;
  std::unique_ptr<windows::SideWindows> sideWindows_;
  std::unique_ptr<game::SpinAnimation> spin_;
  std::unique_ptr<game::ReelOutcomeDriver> reels_;
  std::unique_ptr<game::Settlement> settlement_;
  std::unique_ptr<game::FreeGameEvaluation> walk_;
  std::unique_ptr<game::FeatureDriver> feature_;
  std::unique_ptr<game::RoundControls> round_;
};

}  // namespace ui
