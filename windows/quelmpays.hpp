// The pay-table window: the pay table as one picture, and a close button.
#pragma once

#include "controls/widgets.hpp"
#include "windows/side_window.hpp"

#include <QPixmap>

namespace windows {

class quelmpays : public SideWindow {
  Q_OBJECT
 public:
  explicit quelmpays(const controls::MainContext& context);

  // Puts a window in its normal state at the screen's top-left corner.
  void CenterForm(QWidget& frm);
  void btnunloadpays_Click();

  controls::PictureButton* btnunloadpays = nullptr;

 protected:
  void Form_QueryUnload() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace windows
