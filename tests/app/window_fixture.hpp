// The real main window on the virtual-time platform.
#pragma once

#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <gtest/gtest.h>

#include <memory>

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { window = std::make_unique<ui::quelm>(vp.platform()); }
  void TearDown() override { window.reset(); }

  ui::quelm& w() { return *window; }
  controls::MainControls& c() { return window->controls; }
  state::GameState& s() { return window->state; }
  // A control by its object name, "play(3)", as the player's tools see it.
  template <typename T = QWidget>
  T* find(const QString& objectName) {
    return qobject_cast<T*>(c().find(objectName));
  }

  platform::VirtualPlatform vp;
  std::unique_ptr<ui::quelm> window;
};
