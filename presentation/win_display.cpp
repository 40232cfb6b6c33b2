/*
 * Builds the flasher, the cell animations and the count-up from one context, hands the feature
 * pace to the two that take it, and stops them together.
 */
#include "presentation/win_display.hpp"

namespace presentation {

WinDisplay::WinDisplay(const controls::MainContext& context)
    : flasher_(context), animations_(context), countUp_(context, flasher_) {}

void WinDisplay::setFeaturePace(controls::FeaturePace& pace) {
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

}  // namespace presentation
