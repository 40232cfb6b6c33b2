// The main window's key preview. While it is on, a character key typed
// anywhere in the window reaches the key handler first, which may change it
// before it goes on to the control with the focus. While it is off the
// handler sees only the keys the window itself receives, when no control of
// it has the focus. While keys are refused, a character key does nothing at
// all in the window: neither the handler nor the focused control gets it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace controls {

class KeyPreview : public QObject {
 public:
  // previewOn and refused are read at every key; handler gets the key's
  // character code.
  KeyPreview(QWidget& window, const bool& previewOn, std::function<bool()> refused,
             std::function<void(int& key)> handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QObject* object);

  QWidget& window_;
  const bool& previewOn_;
  std::function<bool()> refused_;
  std::function<void(int&)> handler_;
  bool forwarding_ = false;
};

}  // namespace controls
