// The steps every control of a definition goes through, whichever window it
// belongs to: found its container, made by its window for its kind, then
// named, given its font, colours and place, enabled and shown as defined.
#pragma once

#include "controls/control_def.hpp"

#include <QFont>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <string_view>

class QColor;
class QPalette;
class QWidget;

namespace controls {

class ControlBuilder {
 public:
  struct Options {
    // Controls that name no text colour take the desktop's own rather than
    // their container's (a frame's caption colour, say).
    bool desktopTextWhereNone = false;
  };

  // Controls that name no container go on `clientArea`; containers are
  // found by name below `root`.
  ControlBuilder(QWidget& root, QWidget& clientArea, Options options);

  // `make(def, parent, picture)` makes the widget for the definition's kind.
  template <typename Def, typename Make>
  QWidget* build(const Def& def, const QPixmap& picture, Make&& make) {
    QWidget* widget = make(def, containerOf(def.container), picture);
    place(*widget, {def.name, def.index, def.left, def.top, def.width, def.height, def.font, def.fore, def.visible,
                    def.enabled, def.tabStop},
          picture);
    return widget;
  }

 private:
  struct Common {
    std::string_view name;
    int index;
    int left, top, width, height;
    FontDef font;
    std::uint32_t fore;
    bool visible, enabled, tabStop;
  };

  // A picture box holds its controls in its client area.
  QWidget* containerOf(std::string_view name) const;
  void place(QWidget& widget, const Common& def, const QPixmap& picture) const;

  QWidget& root_;
  QWidget& clientArea_;
  Options options_;
};

// The font a definition names.
QFont fontOf(const FontDef& def);

// A definition's colour: 0x00BBGGRR, or one of the system colours (window
// background and window text) taken from `palette`.
QColor colourOf(std::uint32_t value, const QPalette& palette);

// Object name of a control: "flasher(3)" for an array element, the bare name otherwise.
QString controlName(std::string_view name, int index = 0);

QString qstring(std::string_view text);

}  // namespace controls
