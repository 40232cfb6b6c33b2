#include "windows/side_window.hpp"

#include "controls/control_builder.hpp"
#include "controls/widgets.hpp"
#include "resources/art/pictures.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace windows {

namespace {

QPixmap pictureOf(SidePicture picture) {
  switch (picture) {
    case SidePicture::None: break;
    case SidePicture::Icon32: return QPixmap::fromImage(art::pictures::icon(32));
  }
  return {};
}

}  // namespace

QIcon programIcon() {
  QIcon icon;
  for (int size : art::kIconSizes) icon.addPixmap(QPixmap::fromImage(art::pictures::icon(size)));
  return icon;
}

SideWindow::SideWindow(const controls::MainContext& context, const QString& name) : c(context) {
  setObjectName(name);
  // The main window waits behind it as behind a dialog: a click there
  // hands the keyboard back here, and a close the desktop asks of it is
  // refused; merely disabled, it took both. Application-wide, since this Qt
  // refuses the close behind a window-modal one but leaves it the keyboard.
  // A message box opened later is modal in its turn and not blocked.
  setWindowModality(Qt::ApplicationModal);
  art::registerFonts();
  setFont(controls::fontOf(kToolkitFont));
}

void SideWindow::build(std::span<const SideControlDef> controls) {
  // Every control gets its colour, so none takes its frame's caption colour.
  controls::ControlBuilder core(*this, *this, {.desktopTextWhereNone = true});
  for (const SideControlDef& def : controls) core.build(def, pictureOf(def.picture), make);
}

QWidget* SideWindow::make(const SideControlDef& def, QWidget* parent, const QPixmap&) {
  const QString text = controls::qstring(def.text);
  switch (def.kind) {
    case SideKind::Frame: {
      auto* frame = new controls::CaptionFrame(parent);
      frame->setCaption(text);
      return frame;
    }
    case SideKind::Label: {
      auto* label = new controls::TextLabel(parent);
      label->setWordWrap(def.wordWrap);
      label->setShrinkToFit(true);
      label->setCaption(text);
      if (def.back != controls::kNoColour) {
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, controls::bgrColor(def.back));
        label->setPalette(p);
      }
      return label;
    }
    case SideKind::TextBox: return new controls::TextBox(parent);
    case SideKind::Option: {
      auto* option = new controls::OptionButton(parent);
      option->setCaption(text);
      return option;
    }
    case SideKind::Button3D: {
      auto* button = new controls::PictureButton(parent);
      button->setCaption(text);
      if (def.fore != controls::kNoColour) button->setTextColor(controls::bgrColor(def.fore));
      return button;
    }
    case SideKind::Button: return new QPushButton(text, parent);
    case SideKind::Picture: {
      auto* box = new controls::PictureBox(parent);
      box->setAutoSize(true);
      return box;
    }
  }
  throw std::logic_error("control kind unknown: " + std::string(def.name));
}

void SideWindow::onClicked(QAbstractButton* button, const char* name, std::function<void()> body) {
  connect(button, &QAbstractButton::clicked, this, [this, name, body = std::move(body)] { handle(name, body); });
}

void SideWindow::setKeyButtons(QAbstractButton* defaultButton, QAbstractButton* cancelButton) {
  default_ = defaultButton;
  cancel_ = cancelButton;
  if (auto* push = qobject_cast<QPushButton*>(defaultButton)) push->setDefault(true);
}

void SideWindow::setOuterHeight(int pixels) {
  const int frame = frameGeometry().height() - height();
  const int client = std::max(1, pixels - frame);
  if (minimumHeight() == maximumHeight())
    setFixedHeight(client);
  else
    resize(width(), client);
}

void SideWindow::setVisible(bool visible) {
  // A transient of the main window, as a desktop's dialogs are: a window
  // manager keeps it above that one, which is disabled meanwhile, and lists
  // it with it rather than on its own. The desktop reads the tie as the
  // window is mapped, so it is made first.
  if (visible && !isVisible()) {
    if (QWindow* owner = c.controls.window->windowHandle()) {
      if (!windowHandle()) create();
      windowHandle()->setTransientParent(owner);
    }
  }
  QWidget::setVisible(visible);
  // Opened from the menu, the focus would stay with the main window.
  if (visible) activateWindow();
}

void SideWindow::closeEvent(QCloseEvent* event) {
  handle("Form_QueryUnload", [this] { Form_QueryUnload(); });
  loaded_ = false;
  event->accept();
}

void SideWindow::keyPressEvent(QKeyEvent* event) {
  QAbstractButton* pressed = nullptr;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A focused push button takes Enter itself; a choice does not.
      QWidget* focused = focusWidget();
      const bool pushButton = qobject_cast<QPushButton*>(focused) || qobject_cast<controls::PictureButton*>(focused);
      pressed = pushButton ? static_cast<QAbstractButton*>(focused) : default_;
      break;
    }
    case Qt::Key_Escape: pressed = cancel_; break;
    default: break;
  }
  if (pressed && pressed->isEnabled()) {
    event->accept();
    pressed->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace windows
