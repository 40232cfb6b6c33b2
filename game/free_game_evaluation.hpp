// One free game of the feature evaluated: only paylines through the walking
// wild pay, by the free-game table, into the feature total; then the walking
// wild and any winning lines are shown.
#pragma once

#include "controls/main_context.hpp"

class WinDisplay;

class FreeGameEvaluation {
 public:
  FreeGameEvaluation(const MainContext& context, WinDisplay& display) : c(context), display_(display) {}

  void walk();

 private:
  MainContext c;
  WinDisplay& display_;
};
