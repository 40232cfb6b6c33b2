/*
 * Turns one control definition into a placed widget. containerOf picks the parent, the window's
 * own make function creates the widget there, and place applies the settings every kind shares.
 * The free helpers convert definition values into Qt ones: a font from one of three faces, a
 * colour from 0x00BBGGRR or a system value, and an object name carrying an array index.
 */
#include "controls/control_builder.hpp"

#include "controls/widgets.hpp"
#include "resources/art/pictures.hpp"

#include <QColor>
#include <QPalette>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace controls {

ControlBuilder::ControlBuilder(QWidget& root, QWidget& clientArea, Options options)
    : root_(root), clientArea_(clientArea), options_(options) {}

QWidget* ControlBuilder::containerOf(std::string_view name) const {
  if (name.empty()) return &clientArea_;
  // findChild searches every descendant of root, so a container must already be built, that is
  // defined earlier in the table, or this throws.
  auto* container = root_.findChild<QWidget*>(qstring(name));
  if (!container) throw std::logic_error("container missing: " + std::string(name));
  if (auto* box = qobject_cast<PictureBox*>(container)) return box->client();
  return container;
}

void ControlBuilder::place(QWidget& widget, const Common& def, const QPixmap& picture) const {
  widget.setObjectName(controlName(def.name, def.index));
  widget.setFont(fontOf(def.font));
  // WindowText and ButtonText are both set so the colour reaches labels and buttons alike. Without
  // a colour and without the option, the widget keeps the palette it inherits.
  if (def.fore != kNoColour || options_.desktopTextWhereNone) {
    const QColor fore =
        def.fore != kNoColour ? colourOf(def.fore, widget.palette()) : QPalette().color(QPalette::WindowText);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, fore);
    palette.setColor(QPalette::ButtonText, fore);
    widget.setPalette(palette);
  }
  // ClickFocus keeps the control focusable by mouse but takes it out of the Tab chain.
  if (!def.tabStop) widget.setFocusPolicy(Qt::ClickFocus);
  widget.setGeometry(px(def.left), px(def.top), px(def.width), px(def.height));
  // A box sized to its picture keeps only the corner it was given.
  if (auto* box = qobject_cast<PictureBox*>(&widget); box && !picture.isNull()) box->setPicture(picture);
  widget.setEnabled(def.enabled);
  widget.setVisible(def.visible);
}

QFont fontOf(const FontDef& def) {
  QString family;
  switch (def.face) {
    case Face::Comic: family = art::comicFamily(); break;
    case Face::Sans: family = art::sansFamily(); break;
    case Face::Serif: family = art::serifFamily(); break;
  }
  QFont font(family);
  font.setPointSizeF(def.points);
  font.setBold(def.bold);
  return font;
}

QColor colourOf(std::uint32_t value, const QPalette& palette) {
  // System colours carry the top bit: window background and window text.
  if (value == 0x80000005u) return palette.color(QPalette::Base);
  if (value == 0x80000008u) return palette.color(QPalette::Text);
  return bgrColor(value);
}

QString controlName(std::string_view name, int index) {
  return qstring(name) + (index ? QStringLiteral("(%1)").arg(index) : QString());
}

// The explicit length lets a string_view that is not null-terminated convert correctly.
QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace controls
