// The main window's three commands that open a side window, and the side
// windows while they live. Each window is built afresh when its command
// opens it; while it is open the main window takes no input.
#pragma once

#include "controls/main_context.hpp"

#include <memory>
#include <vector>

namespace windows {

class SideWindow;
class frmquelmoptions;
class quelmpays;
class aboutquelm;

class SideWindows {
 public:
  explicit SideWindows(const controls::MainContext& context);
  ~SideWindows();

  void mnuplayer_Click();
  void mnuptble_Click();
  void mnuabout_Click();

 private:
  // The loaded window of a slot, or a new one in place of a closed one.
  template <typename Window>
  Window& load(std::unique_ptr<Window>& slot, bool& fresh);

  controls::MainContext c;
  std::unique_ptr<frmquelmoptions> options_;
  std::unique_ptr<quelmpays> pays_;
  std::unique_ptr<aboutquelm> about_;
  // Closed windows with a handler still on the stack, kept until it returns.
  std::vector<std::unique_ptr<SideWindow>> retired_;
};

}  // namespace windows
