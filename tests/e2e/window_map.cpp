/*
 * Builds the game's main window and its options, pay table and about windows on a virtual
 * platform, lays each one out without putting it on the screen, and answers where a named control
 * lies in its window's own pixels. The windows live together in Built, made once in the
 * constructor, so every query reads geometry that is already laid out. Names go through controlIn,
 * which throws when a window has no such control, so a mistyped name fails the test instead of
 * giving a point at the origin.
 */
#include "tests/e2e/window_map.hpp"

#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"
#include "windows/aboutquelm.hpp"
#include "windows/frmquelmoptions.hpp"
#include "windows/quelmpays.hpp"

#include <QAction>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <stdexcept>

namespace e2e {

namespace {

// Laid out and polished as on the screen, but never mapped there.
void layOut(QWidget& window) {
  window.setAttribute(Qt::WA_DontShowOnScreen);
  window.show();
}

const QWidget& controlIn(const QWidget& top, const QString& name) {
  // findChild searches every level below the window, so a control inside a frame or a group box is
  // found as well.
  const auto* widget = top.findChild<QWidget*>(name);
  if (!widget) throw std::runtime_error("no control " + name.toStdString());
  return *widget;
}

QRect rectIn(const QWidget& top, const QString& name) {
  const QWidget& widget = controlIn(top, name);
  // mapTo adds up the offsets of all parents between the control and the window, so the rectangle
  // is in the window's pixels however deep the control sits.
  return QRect(widget.mapTo(&top, QPoint(0, 0)), widget.size());
}

// Where a player clicks a control: an option button by its round mark, which
// is all of it that takes a click while it has no caption.
QPoint clickPointIn(const QWidget& top, const QString& name) {
  const QWidget& widget = controlIn(top, name);
  if (qobject_cast<const QRadioButton*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(&widget);
    // The indicator rectangle is in the button's own coordinates; it is mapped to the window
    // below, the same way rectIn maps a whole control.
    const QRect mark = widget.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &widget);
    return widget.mapTo(&top, mark.center());
  }
  return rectIn(top, name).center();
}

}  // namespace

struct WindowMap::Built {
  // Members are built in the order they are declared: the main window needs vp's platform, and the
  // side windows need the main window's context, so this order must be kept; they are destroyed in
  // the reverse order.
  platform::VirtualPlatform vp;
  ui::quelm window{vp.platform()};
  windows::frmquelmoptions options{window.context()};
  windows::quelmpays pays{window.context()};
  windows::aboutquelm about{window.context()};
};

WindowMap::WindowMap() : built_(std::make_unique<Built>()) {
  layOut(built_->window);
  layOut(built_->options);
  layOut(built_->pays);
  layOut(built_->about);
}

WindowMap::~WindowMap() = default;

QSize WindowMap::mainSize() const { return built_->window.size(); }

QRect WindowMap::mainRect(const QString& name) const { return rectIn(built_->window, name); }

QPoint WindowMap::menu(const QString& name) const {
  QMenuBar* bar = built_->window.menuBar();
  for (QAction* action : bar->actions())
    if (action->objectName() == name) return bar->mapTo(&built_->window, bar->actionGeometry(action).center());
  throw std::runtime_error("no menu command " + name.toStdString());
}

QPoint WindowMap::options(const QString& name) const { return clickPointIn(built_->options, name); }
QPoint WindowMap::payTable(const QString& name) const { return clickPointIn(built_->pays, name); }
QPoint WindowMap::about(const QString& name) const { return clickPointIn(built_->about, name); }

}  // namespace e2e
