#include "platform/qt_platform.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Mode = platform::ModeBackend::Mode;

// A display with a fixed list of sizes that records what it was asked.
class FakeBackend : public platform::ModeBackend {
 public:
  std::optional<Mode> current() override { return now; }
  std::optional<Mode> find(int width, int height) override {
    for (const Mode& m : offered)
      if (m.width == width && m.height == height) return m;
    return std::nullopt;
  }
  bool apply(const Mode& mode) override {
    applied.push_back(mode);
    if (refuse) return false;
    now = mode;
    return true;
  }
  std::vector<Mode> offered{{1920, 1080, 0}, {800, 600, 1}, {640, 480, 2}};
  Mode now{1920, 1080, 0};
  std::vector<Mode> applied;
  bool refuse = false;
};

TEST(ModeSwitcher, RestoresTheModeInForceBeforeTheFirstChange) {
  FakeBackend display;
  platform::ModeSwitcher switcher(display);
  switcher.changeDisplayMode(800, 600);
  switcher.changeDisplayMode(640, 480);
  EXPECT_EQ(display.now, (Mode{640, 480, 2}));
  switcher.restoreDisplayMode();
  EXPECT_EQ(display.now, (Mode{1920, 1080, 0}));
  // Restoring again has nothing left to do.
  const auto applies = display.applied.size();
  switcher.restoreDisplayMode();
  EXPECT_EQ(display.applied.size(), applies);
}

TEST(ModeSwitcher, AModeTheDisplayLacksOrRefusesChangesNothing) {
  FakeBackend display;
  platform::ModeSwitcher switcher(display);
  switcher.changeDisplayMode(1024, 768);  // not offered
  EXPECT_TRUE(display.applied.empty());
  display.refuse = true;
  switcher.changeDisplayMode(800, 600);
  EXPECT_EQ(display.now, (Mode{1920, 1080, 0}));
  display.refuse = false;
  display.applied.clear();
  switcher.restoreDisplayMode();  // nothing was changed, so nothing to put back
  EXPECT_TRUE(display.applied.empty());
}

TEST(ModeSwitcher, AlreadyInTheModeRecordsNothing) {
  FakeBackend display;
  display.now = {800, 600, 1};
  platform::ModeSwitcher switcher(display);
  switcher.changeDisplayMode(800, 600);
  switcher.restoreDisplayMode();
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
