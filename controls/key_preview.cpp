#include "controls/key_preview.hpp"

#include <QAbstractButton>
#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace controls {

namespace {

constexpr int kSpace = 32;

int qtKeyOf(int character) {
  if (character == kSpace) return Qt::Key_Space;
  const QChar c(character);
  return c.isPrint() ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown);
}

}  // namespace

KeyPreview::KeyPreview(QWidget& window, const bool& previewOn, std::function<bool()> refused,
                       std::function<void(int& key)> handler)
    : QObject(&window),
      window_(window),
      previewOn_(previewOn),
      refused_(std::move(refused)),
      handler_(std::move(handler)) {
  watch(&window);
}

void KeyPreview::watch(QObject* object) {
  if (!object->isWidgetType()) return;
  object->installEventFilter(this);
  for (QObject* child : object->children()) watch(child);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  // Controls added later are watched too.
  if (event->type() == QEvent::ChildAdded) {
    watch(static_cast<QChildEvent*>(event)->child());
    return false;
  }
  if (event->type() != QEvent::KeyPress || forwarding_) return false;
  auto* press = static_cast<QKeyEvent*>(event);
  if (press->text().size() != 1) return false;  // not a character key

  // Only where the key lands first; a control that ignores it passes it on
  // to its parents, and they must not see it again.
  QWidget* first = window_.focusWidget() ? window_.focusWidget() : &window_;
  if (watched != first) return false;
  // Dropped, not kept for later.
  if (refused_()) return true;
  if (!previewOn_ && first != &window_) return false;

  const int typed = press->text().at(0).unicode();
  int key = typed;
  QPointer<QWidget> target = first;
  handler_(key);
  if (!target) return true;
  // One press plays one game: a space never also clicks the focused button.
  if (key == 0 || (key == kSpace && qobject_cast<QAbstractButton*>(target.data()))) return true;
  if (key == typed) return false;

  QKeyEvent changed(QEvent::KeyPress, qtKeyOf(key), press->modifiers(), QString(QChar(key)), press->isAutoRepeat());
  forwarding_ = true;
  QCoreApplication::sendEvent(target.data(), &changed);
  forwarding_ = false;
  return true;
}

}  // namespace controls
