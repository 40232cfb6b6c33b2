// The about window: names the program and offers its maker's web page.
#pragma once

#include "controls/widgets.hpp"
#include "windows/side_window.hpp"

#include <QPushButton>

namespace windows {

// The page the brand button opens: fixed here, never built from input.
inline constexpr char kBrandLink[] = "https://quelmar.example/more-slots";

// The application's title as the about window names it.
inline constexpr char kApplicationTitle[] = "quelmar";

class aboutquelm : public SideWindow {
  Q_OBJECT
 public:
  explicit aboutquelm(const controls::MainContext& context);

  void Form_Load();
  // Puts a window at the screen's top-left corner while the main window is
  // in its normal state.
  void centreform(QWidget& frm);
  void cmdpelgrin_Click();
  void cmdOK_Click();

  QPushButton* cmdOK = nullptr;
  controls::PictureButton* cmdpelgrin = nullptr;

 protected:
  void Form_QueryUnload() override;
};

}  // namespace windows
