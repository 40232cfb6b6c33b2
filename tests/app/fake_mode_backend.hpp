// A display with a fixed list of sizes that records what it was asked.
#pragma once

#include "platform/qt_platform.hpp"

#include <functional>
#include <vector>

class FakeModeBackend : public platform::ModeBackend {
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
    if (afterApply) afterApply();
    return true;
  }
  std::vector<Mode> offered{{1920, 1080, 0}, {800, 600, 1}, {640, 480, 2}};
  Mode now{1920, 1080, 0};
  std::vector<Mode> applied;
  bool refuse = false;
  std::function<void()> afterApply;  // runs once the mode is in force
};
