// The real main window on the virtual-time platform.
#pragma once

#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <gtest/gtest.h>

#include <memory>

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { window = std::make_unique<quelm>(vp.platform()); }
  void TearDown() override { window.reset(); }

  quelm& w() { return *window; }

  platform::VirtualPlatform vp;
  std::unique_ptr<quelm> window;
};
