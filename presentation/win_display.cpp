#include "presentation/win_display.hpp"

WinDisplay::WinDisplay(const MainContext& context)
    : flasher_(context), animations_(context), countUp_(context, flasher_) {}

void WinDisplay::setFeaturePace(FeaturePace& pace) {
  flasher_.setFeaturePace(pace);
  countUp_.setFeaturePace(pace);
}

void WinDisplay::stopLinesAndCells() {
  flasher_.stop();
  animations_.stopClams();
  animations_.stopWildWalk();
}

void WinDisplay::stop() {
  stopLinesAndCells();
  countUp_.stop();
}
