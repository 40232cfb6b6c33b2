#include "windows/url.hpp"

namespace windows {

namespace {

// The arrow comes back however the hand-over ends.
class BusyPointer {
 public:
  explicit BusyPointer(platform::Screen& screen) : screen_(screen) { screen_.setBusyPointer(true); }
  ~BusyPointer() { screen_.setBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  platform::Screen& screen_;
};

}  // namespace

void executeLink(const platform::Platform& platform, controls::EventGate& gate, const QString& link, QWidget* parent) {
  const BusyPointer busy(platform.screen);
  if (platform.links.openLink(link)) return;
  const int error = platform.links.lastError();
  // Not an hourglass over a box that waits for the player.
  platform.screen.setBusyPointer(false);
  gate.message([&] {
    platform.dialogs.plain(parent, QStringLiteral("ExecuteLink"),
                           QStringLiteral("error Opening Link to ") + link + QStringLiteral("\r\n\r\n") +
                               QString::number(error));
  });
}

}  // namespace windows
