#include "ui/quelm.hpp"

#include "controls/key_preview.hpp"
#include "controls/main_layout.hpp"
#include "gamble/card_picks.hpp"
#include "gamble/gamble_panel.hpp"
#include "game/feature_driver.hpp"
#include "game/free_game_evaluation.hpp"
#include "game/reel_outcome_driver.hpp"
#include "game/round_controls.hpp"
#include "game/settlement.hpp"
#include "game/spin_animation.hpp"
#include "game/startup_shutdown.hpp"
#include "presentation/win_display.hpp"
#include "resources/art/pictures.hpp"
#include "windows/side_windows.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QLayout>

namespace ui {

quelm::quelm(const platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform(platform), gate(platform.pump, [this] { controls.showLatest(); }) {
  art::registerFonts();
  setWindowTitle(QStringLiteral("Quelmar"));
  // A fixed dialog frame: a title bar with the system menu and close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QIcon icon;
  for (int size : art::kIconSizes) icon.addPixmap(QPixmap::fromImage(art::pictures::icon(size)));
  setWindowIcon(icon);
  setFont(controls::fontOf(controls::kWindowFont));

  controls::buildMainControls(*this, controls, platform.timers);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();

  startup_ = std::make_unique<game::StartupShutdown>(context());
  // Its parts take over the ticks of their own timers.
  winDisplay_ = std::make_unique<presentation::WinDisplay>(context());
  gamblePanel_ = std::make_unique<gamble::GamblePanel>(context(), *winDisplay_);
  cardPicks_ = std::make_unique<gamble::CardPicks>(context(), winDisplay_->countUp());
  sideWindows_ = std::make_unique<windows::SideWindows>(context());
  spin_ = std::make_unique<game::SpinAnimation>(context());
  reels_ = std::make_unique<game::ReelOutcomeDriver>(context(), *winDisplay_);
  settlement_ = std::make_unique<game::Settlement>(context(), *reels_, *spin_, *winDisplay_);
  // After settlement: on a close, settlement first keeps a won game's pay
  // for the feature, then the feature credits its whole total.
  walk_ = std::make_unique<game::FreeGameEvaluation>(context(), *winDisplay_);
  feature_ = std::make_unique<game::FeatureDriver>(context(), *reels_, *winDisplay_);
  winDisplay_->setFeaturePace(*feature_);
  round_ = std::make_unique<game::RoundControls>(context(), *reels_, *winDisplay_, *feature_);
  wireHandlers();
}

quelm::~quelm() = default;

controls::MainContext quelm::context() { return controls::MainContext{state, controls, sounds, platform, gate, owed}; }

void quelm::onTriggered(QAction* command, const char* handler, std::function<void()> body) {
  connect(command, &QAction::triggered, this, gate.wrap(handler, std::move(body)));
}

void quelm::onClicked(QAbstractButton* button, const char* handler, std::function<void()> body) {
  connect(button, &QAbstractButton::clicked, this, gate.wrap(handler, std::move(body)));
}

void quelm::wireHandlers() {
  onTriggered(controls.mnuexit, "mnuexit_Click", [this] { startup_->mnuexit_Click(); });

  onClicked(controls.doublebutton, "doublebutton_Click", [this] { gamblePanel_->doublebutton_Click(); });
  onClicked(controls.cancelbet, "cancelbet_Click", [this] { gamblePanel_->cancelbet_Click(); });
  onClicked(controls.betred, "betred_Click", [this] { cardPicks_->betred_Click(); });
  onClicked(controls.betblack, "betblack_Click", [this] { cardPicks_->betblack_Click(); });
  for (int i = 1; i <= 4; ++i)
    onClicked(controls.suitbet[i], "suitbet_Click", [this, i] { cardPicks_->suitbet_Click(i); });
  onTriggered(controls.mnuplayer, "mnuplayer_Click", [this] { sideWindows_->mnuplayer_Click(); });
  onTriggered(controls.mnuptble, "mnuptble_Click", [this] { sideWindows_->mnuptble_Click(); });
  onTriggered(controls.mnuabout, "mnuabout_Click", [this] { sideWindows_->mnuabout_Click(); });
  reels_->setSettleSpin([this] { settlement_->settleSpin(); });
  reels_->setWalk([this] { walk_->walk(); });
  onClicked(controls.COINSIN, "COINSIN_Click", [this] { round_->COINSIN_Click(); });
  onTriggered(controls.mnuquickcredit, "mnuquickcredit_Click", [this] { round_->mnuquickcredit_Click(); });
  onTriggered(controls.mnuzerocredit, "mnuzerocredit_Click", [this] { round_->mnuzerocredit_Click(); });
  for (int i = 1; i <= 5; ++i) onClicked(controls.payline[i], "payline_Click", [this, i] { round_->payline_Click(i); });
  for (int i = 1; i <= 6; ++i) onClicked(controls.play[i], "play_Click", [this, i] { round_->play_Click(i); });
  // While the round is locked no key reaches the key handler, nor a focused
  // gamble button: a space meant for the next bet must not make a pick.
  new controls::KeyPreview(
      *this, state.keyShortcutOn, [this] { return state.roundLocked(); }, [this](int& key) { Form_KeyPress(key); });
}

void quelm::Form_Load() {
  gate.enter("Form_Load", [this] { startup_->Form_Load(); });
}

void quelm::Form_QueryUnload() {
  gate.enter("Form_QueryUnload", [this] { startup_->Form_QueryUnload(); });
}

void quelm::endOnRequest() {
  // Once the program is ending no handler starts; a request that comes then
  // comes while the close asks the player, and must not wait for the answer.
  if (gate.ending()) {
    startup_->endOnRequest();
    return;
  }
  gate.enter("Form_QueryUnload", [this] { startup_->endOnRequest(); });
}

void quelm::Form_KeyPress(int& key) {
  gate.enter("Form_KeyPress", [&] { round_->Form_KeyPress(key); });
}

void quelm::closeEvent(QCloseEvent* event) {
  // The player cannot cancel the closing.
  Form_QueryUnload();
  event->accept();
}

}  // namespace ui
