// The double-up panel: opening it stakes the last win, collect pays the
// stake back into the credit.
#pragma once

#include "controls/main_context.hpp"

namespace presentation {
class WinDisplay;
}

namespace gamble {

class GamblePanel {
 public:
  // Registers the close's pay-out: a gamble still holding its stake is
  // collected before the record is saved.
  GamblePanel(const controls::MainContext& context, presentation::WinDisplay& display);

  void doublebutton_Click();
  void cancelbet_Click();

 private:
  void payStake();
  controls::MainContext c;
  presentation::WinDisplay& display_;
};

}  // namespace gamble
