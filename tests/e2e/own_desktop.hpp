// A scenario on an X display of its own, bare or under openbox, with a look
// at its windows, real input on it, and the game in a settings folder of
// its own.
#pragma once

#include "tests/e2e/end_to_end.hpp"
#include "tests/e2e/x_desktop.hpp"

#include <memory>
#include <optional>

namespace e2e {

class OnOwnDesktop : public EndToEnd {
 protected:
  // From SetUp: a failure here skips the test.
  void startDesktop(bool windowManager) {
    display = std::make_unique<PrivateDisplay>();
    ASSERT_FALSE(display->name().isEmpty()) << "no Xvfb for a display of our own";
    if (windowManager) {
      wm.emplace(display->name());
      ASSERT_TRUE(wm->running()) << "openbox did not start; tools/setup.sh test installs it";
    }
    x = std::make_unique<XDesktop>(display->name());
    ASSERT_TRUE(x->connected());
    keys = std::make_unique<XInput>(display->name());
  }
  // The game goes first, the display last.
  void TearDown() override {
    game.reset();
    keys.reset();
    x.reset();
    wm.reset();
    display.reset();
  }

  std::unique_ptr<PrivateDisplay> display;
  std::optional<WindowManager> wm;
  std::unique_ptr<XDesktop> x;
  std::unique_ptr<XInput> keys;
  SettingsFolder folder;
  std::unique_ptr<GameRun> game;
};

}  // namespace e2e
