// What the options, pay-table and about windows have in common: built from a
// definition, their handlers entered through the main window's gate, and a
// close that always goes ahead.
#pragma once

#include "controls/main_context.hpp"
#include "state/while_running.hpp"
#include "windows/side_layout.hpp"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <span>
#include <string_view>
#include <utility>

class QAbstractButton;

namespace windows {

class SideWindow : public QWidget {
  Q_OBJECT
 public:
  SideWindow(const controls::MainContext& context, const QString& name);

  // False once the window has closed; it is never shown again.
  bool loaded() const { return loaded_; }
  // One of its handlers is running, perhaps waiting for pending events.
  bool busy() const { return running_ > 0; }

  // The outer height, title bar and border included, as far as the desktop
  // has told us their size.
  void setOuterHeight(int pixels);

  // Shown as a transient of the main window, and given the keyboard.
  void setVisible(bool visible) override;

  // A control by its object name: "machine(3)".
  template <typename T = QWidget>
  T* control(std::string_view name, int index = 0) const {
    return findChild<T*>(controls::controlName(name, index));
  }

 protected:
  void build(std::span<const SideControlDef> controls);
  // The side windows' kinds of control.
  static QWidget* make(const SideControlDef& def, QWidget* parent, const QPixmap& picture);

  // Runs a handler of this window through the gate.
  template <typename Body>
  void handle(const char* name, Body&& body) {
    c.gate.enter(name, [this, &body] {
      const state::WhileRunning running(running_);
      std::forward<Body>(body)();
    });
  }
  // Connects a button's click to its handler through the gate.
  void onClicked(QAbstractButton* button, const char* name, std::function<void()> body);

  // The close event's handler; the close is never cancelled.
  virtual void Form_QueryUnload() = 0;

  // Enter presses the focused button, or else the default one; Esc presses
  // the cancel one. Either may be left out.
  void setKeyButtons(QAbstractButton* defaultButton, QAbstractButton* cancelButton);

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  controls::MainContext c;

 private:
  int running_ = 0;
  bool loaded_ = true;
  QAbstractButton* default_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
};

// The program's icon at every size the desktop may want.
QIcon programIcon();

}  // namespace windows
