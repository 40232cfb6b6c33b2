/*
 * Drives ModeSwitcher against a fake display to check that restore brings back the mode in force
 * before the first change, and does so only once. It also checks that a mode the display lacks,
 * refuses or already shows leaves nothing to restore, and that the XRandr backend finds nothing
 * offscreen.
 */
#include "fake_mode_backend.hpp"
#include "platform/qt_platform.hpp"

#include <gtest/gtest.h>

namespace {

using Mode = platform::ModeBackend::Mode;

TEST(ModeSwitcher, RestoresTheModeInForceBeforeTheFirstChange) {
  FakeModeBackend display;
  platform::ModeSwitcher switcher(display);
  switcher.changeDisplayMode(800, 600);
  switcher.changeDisplayMode(640, 480);
  EXPECT_EQ(display.now, (Mode{640, 480, 2}));
  switcher.restoreDisplayMode();
  // Restore goes back past both changes to the starting 1920 by 1080, not to the first change's
  // 800 by 600.
  EXPECT_EQ(display.now, (Mode{1920, 1080, 0}));
  // Restoring again has nothing left to do.
  const auto applies = display.applied.size();
  switcher.restoreDisplayMode();
  EXPECT_EQ(display.applied.size(), applies);
}

TEST(ModeSwitcher, AModeTheDisplayLacksOrRefusesChangesNothing) {
  FakeModeBackend display;
  platform::ModeSwitcher switcher(display);
  switcher.changeDisplayMode(1024, 768);  // not offered
  EXPECT_TRUE(display.applied.empty());
  display.refuse = true;
  switcher.changeDisplayMode(800, 600);
  // A refused apply must not count as a change, or the later restore would apply something.
  EXPECT_EQ(display.now, (Mode{1920, 1080, 0}));
  display.refuse = false;
  display.applied.clear();
  switcher.restoreDisplayMode();  // nothing was changed, so nothing to put back
  EXPECT_TRUE(display.applied.empty());
}

TEST(ModeSwitcher, AlreadyInTheModeRecordsNothing) {
  FakeModeBackend display;
  display.now = {800, 600, 1};
  platform::ModeSwitcher switcher(display);
  switcher.changeDisplayMode(800, 600);
  switcher.restoreDisplayMode();
  // Changing to the mode already in force applies nothing, so restore has nothing to put back.
  EXPECT_TRUE(display.applied.empty());
}

TEST(XRandrBackend, OffersNothingWithoutAnXServer) {
  // The tests run on the offscreen platform: no mode is found or applied.
  platform::XRandrBackend backend;
  EXPECT_FALSE(backend.find(800, 600).has_value());
  EXPECT_FALSE(backend.current().has_value());
  EXPECT_FALSE(backend.apply(Mode{800, 600, 0}));
}

}  // namespace
