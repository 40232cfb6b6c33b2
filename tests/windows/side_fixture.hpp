// The main window on the virtual-time platform, with the side windows it
// opens found as the player sees them: by name among the shown windows.
#pragma once

#include "tests/app/window_fixture.hpp"
#include "windows/aboutquelm.hpp"
#include "windows/frmquelmoptions.hpp"
#include "windows/quelmpays.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

class SideWindowTest : public WindowTest {
 protected:
  // The shown top-level window of that name, or null.
  template <typename T>
  static T* shown(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<T*>(w);
    return nullptr;
  }
  windows::frmquelmoptions* options() { return shown<windows::frmquelmoptions>("frmquelmoptions"); }
  windows::quelmpays* pays() { return shown<windows::quelmpays>("quelmpays"); }
  windows::aboutquelm* about() { return shown<windows::aboutquelm>("aboutquelm"); }

  // A key as the desktop delivers it: to the focused control, passed on to
  // its parents while none takes it.
  static void key(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
  }
  static void type(QWidget* target, const QString& text) {
    // One key per character, a character outside the basic plane included.
    for (uint codePoint : text.toUcs4()) key(target, 0, QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
  }
  static void enter(QWidget* target) { key(target, Qt::Key_Return, QStringLiteral("\r")); }

  void store(int machine, const char* key, const QString& text) {
    vp.settings.values.insert(QStringLiteral("player%1/").arg(machine) + QLatin1String(key), text);
  }
  QString stored(int machine, const char* key) {
    return vp.settings.values.value(QStringLiteral("player%1/").arg(machine) + QLatin1String(key));
  }

  // Started as the player starts it, with the sounds of start-up forgotten.
  void start() {
    w().Form_Load();
    vp.sound.calls.clear();
  }
  windows::frmquelmoptions* openOptions() {
    c().mnuplayer->trigger();
    return options();
  }
};
