// Where the game's controls lie in its windows, taken from the windows the
// game builds from its own definitions: the same classes, built here on the
// virtual platform and laid out without being put on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

namespace e2e {

class WindowMap {
 public:
  // Needs the application object, on the display the game runs on so that
  // fonts and style match.
  WindowMap();
  ~WindowMap();

  QSize mainSize() const;
  // A control of the main window by object name ("play(3)"), in the main
  // window's own pixels.
  QRect mainRect(const QString& name) const;
  QPoint main(const QString& name) const { return mainRect(name).center(); }
  // A command on the menu bar ("mnuexit").
  QPoint menu(const QString& name) const;
  // Controls of the side windows, in each window's own pixels.
  QPoint options(const QString& name) const;
  QPoint payTable(const QString& name) const;
  QPoint about(const QString& name) const;

 private:
  struct Built;
  std::unique_ptr<Built> built_;
};

}  // namespace e2e
