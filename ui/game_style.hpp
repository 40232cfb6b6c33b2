// The toolkit's own look, less one picture: the menu bar's overflow arrow,
// which the fixed-size main window never shows. The toolkit loads it from a
// file whose type it finds by loading every image plugin there is, which
// cost start-up more than anything the window shows.
#pragma once

#include <QProxyStyle>

namespace ui {

class GameStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) return {};
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace ui
