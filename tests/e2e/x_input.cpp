/*
 * Runs xdotool once for each input and waits for it, with DISPLAY set to the display named, so the
 * events come from the X server as a player's would.
 */
#include "tests/e2e/x_input.hpp"

#include <QProcess>

namespace e2e {

bool XInput::run(const QStringList& arguments) const {
  QProcess xdotool;
  // An empty name leaves the environment as it is, so xdotool uses the test process's own DISPLAY.
  if (!display_.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display_));
    xdotool.setProcessEnvironment(env);
  }
  // xdotool's errors appear in the test's own error output, which shows why an input failed.
  xdotool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  xdotool.start(QStringLiteral("xdotool"), arguments);
  // Success needs xdotool to end within ten seconds, normally, with exit code 0.
  return xdotool.waitForFinished(10000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool XInput::click(QPoint at) const {
  // One connection: the server takes the move before the click.
  return run({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

bool XInput::key(const QString& name) const { return run({"key", name}); }

// A 30 ms pause between keys lets the program take each key before the next one comes.
bool XInput::type(const QString& text) const { return run({"type", "--delay", "30", text}); }

}  // namespace e2e
