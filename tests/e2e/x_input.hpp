// Real input events on an X display, as a player makes them, through xdotool.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>

namespace e2e {

class XInput {
 public:
  // The display named, or DISPLAY when empty.
  explicit XInput(QByteArray display = {}) : display_(std::move(display)) {}
  // A left click at a point of the screen.
  bool click(QPoint at) const;
  // One key by its X name ("space", "Return").
  bool key(const QString& name) const;
  // Text typed key by key.
  bool type(const QString& text) const;

 private:
  bool run(const QStringList& arguments) const;
  QByteArray display_;
};

}  // namespace e2e
