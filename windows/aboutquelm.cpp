#include "windows/aboutquelm.hpp"

#include "windows/url.hpp"

#include <QMainWindow>

namespace windows {

aboutquelm::aboutquelm(const controls::MainContext& context) : SideWindow(context, QStringLiteral("aboutquelm")) {
  setWindowIcon(programIcon());
  // A fixed dialog frame: no resizing, no minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(controls::px(kAboutClientWidth), controls::px(kAboutOuterHeight));
  // Its place is asked for before it is first shown: otherwise a window
  // manager puts it where it likes while we still believe it in the corner,
  // and centreform's move there changes nothing.
  move(0, 0);

  build(aboutWindowControls());
  cmdOK = control<QPushButton>("cmdOK");
  cmdpelgrin = control<controls::PictureButton>("cmdpelgrin");
  onClicked(cmdOK, "cmdOK_Click", [this] { cmdOK_Click(); });
  onClicked(cmdpelgrin, "cmdpelgrin_Click", [this] { cmdpelgrin_Click(); });
  setKeyButtons(cmdOK, cmdOK);
  setFocusProxy(cmdOK);
}

void aboutquelm::Form_Load() {
  setWindowTitle(QStringLiteral("About ") + QLatin1String(kApplicationTitle));
}

void aboutquelm::centreform(QWidget& frm) {
  // The main window's state decides, not frm's.
  if (c.controls.window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  frm.move(0, 0);
}

void aboutquelm::cmdpelgrin_Click() { executeLink(c.platform, c.gate, QLatin1String(kBrandLink), this); }

void aboutquelm::cmdOK_Click() {
  close();
  c.controls.returnFromSideWindow();
}

void aboutquelm::Form_QueryUnload() { c.controls.returnFromSideWindow(); }

}  // namespace windows
