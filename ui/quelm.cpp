#include "ui/quelm.hpp"

#include "game/startup_shutdown.hpp"
#include "resources/art/pictures.hpp"
#include "ui/main_layout.hpp"
#include "windows/side_windows.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>

quelm::quelm(const platform::Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform(platform), gate(platform.pump, [this] { controls.refresh(); }) {
  art::registerFonts();
  setWindowTitle(QStringLiteral("Quelmar"));
  // A fixed dialog frame: a title bar with the system menu and close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QIcon icon;
  for (int size : art::kIconSizes) icon.addPixmap(QPixmap::fromImage(art::pictures::icon(size)));
  setWindowIcon(icon);
  setFont(ui::fontOf(ui::kWindowFont));

  ui::buildMainControls(*this, controls, platform.timers);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();

  startup_ = std::make_unique<StartupShutdown>(context());
  sideWindows_ = std::make_unique<windows::SideWindows>(context());
  wireHandlers();
}

quelm::~quelm() = default;

MainContext quelm::context() { return MainContext{state, controls, sounds, platform, gate, owed}; }

void quelm::onTriggered(QAction* command, const char* handler, std::function<void()> body) {
  connect(command, &QAction::triggered, this, gate.wrap(handler, std::move(body)));
}

void quelm::wireHandlers() {
  onTriggered(controls.mnuexit, "mnuexit_Click", [this] { startup_->mnuexit_Click(); });
  onTriggered(controls.mnuplayer, "mnuplayer_Click", [this] { sideWindows_->mnuplayer_Click(); });
  onTriggered(controls.mnuptble, "mnuptble_Click", [this] { sideWindows_->mnuptble_Click(); });
  onTriggered(controls.mnuabout, "mnuabout_Click", [this] { sideWindows_->mnuabout_Click(); });
}

void quelm::Form_Load() {
  gate.enter("Form_Load", [this] { startup_->Form_Load(); });
}

void quelm::Form_QueryUnload() {
  gate.enter("Form_QueryUnload", [this] { startup_->Form_QueryUnload(); });
}

void quelm::closeEvent(QCloseEvent* event) {
  // The player cannot cancel the closing.
  Form_QueryUnload();
  event->accept();
}
