#include "windows/quelmpays.hpp"

#include "resources/art/pictures.hpp"

#include <QMainWindow>
#include <QPainter>

namespace windows {

quelmpays::quelmpays(const controls::MainContext& context)
    : SideWindow(context, QStringLiteral("quelmpays")), picture_(QPixmap::fromImage(art::pictures::payTable())) {
  setWindowTitle(QStringLiteral("QUELM PAYTABLE"));
  setWindowIcon(programIcon());
  // A fixed single frame: a title bar with the system menu and close box
  // only. A dialog, as only a dialog is a transient of another window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(controls::px(kPayTableClientWidth), controls::px(kPayTableClientHeight));
  // Its place is asked for before it is first shown: a window manager
  // places a window that names none by rules of its own, and CenterForm's
  // move to where we believe it already is would change nothing.
  move(0, 0);

  build(payTableControls());
  btnunloadpays = control<controls::PictureButton>("btnunloadpays");
  onClicked(btnunloadpays, "btnunloadpays_Click", [this] { btnunloadpays_Click(); });
  // Esc closes the picture too, as a player expects of a window with one button.
  setKeyButtons(btnunloadpays, btnunloadpays);
  setFocusProxy(btnunloadpays);
}

void quelmpays::CenterForm(QWidget& frm) {
  if (frm.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  frm.move(0, 0);
}

void quelmpays::btnunloadpays_Click() {
  close();
  c.controls.returnFromSideWindow();
}

void quelmpays::Form_QueryUnload() { c.controls.returnFromSideWindow(); }

void quelmpays::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

}  // namespace windows
