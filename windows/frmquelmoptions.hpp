// The options window: the six machines, the current player's name and
// statistics, and the reel speed, win counter and screen size. It keeps no
// state of its own: everything comes from and goes to the game state and the
// current machine's record.
#pragma once

#include "controls/widgets.hpp"
#include "windows/rules/statistics.hpp"
#include "windows/side_window.hpp"

#include <array>
#include <cstdint>
#include <functional>

namespace windows {

class frmquelmoptions : public SideWindow {
  Q_OBJECT
 public:
  explicit frmquelmoptions(const controls::MainContext& context);

  void Form_Load();
  void btnokplayer_Click();
  void Btndeletedetails_Click();
  void machine_Click(int i);
  void player1_KeyPress(std::uint16_t& keyAscii);
  void setspeed_Click(int i);
  void wincounter_Click(int i);
  void SSOption1_Click();
  void SSOption2_Click();

  controls::CaptionFrame* Framemain = nullptr;
  controls::TextLabel* lblplayername = nullptr;
  controls::TextBox* player1 = nullptr;
  controls::TextLabel* lblcurrentplayer = nullptr;
  std::array<controls::OptionButton*, 7> machine{};  // 1..6
  std::array<controls::TextLabel*, windows::rules::kStatisticsLines> statistics{};  // lblgames .. lblinvested
  controls::PictureButton* Btndeletedetails = nullptr;
  controls::PictureButton* btnokplayer = nullptr;
  std::array<controls::OptionButton*, 3> wincounter{};  // 1..2
  controls::OptionButton* SSOption1 = nullptr;
  controls::OptionButton* SSOption2 = nullptr;
  std::array<controls::OptionButton*, 5> setspeed{};  // 0..4
  controls::TextLabel* speedlab = nullptr;

 protected:
  void Form_QueryUnload() override;

 private:
  QString upperName() const;
  void showCurrentPlayer(const char* prefix);
  void writeDeleteCaption();
  void showMainWindowCaption();
  // The figures of the record; a figure that cannot be worked out leaves its
  // label alone and runs onFailure.
  void showStatistics(const std::function<void()>& onFailure);
  void showBareTexts(const std::array<std::string_view, windows::rules::kStatisticsLines>& texts);
  void selectWinCounter();
  void selectReelSpeed();
  void changeScreenSize(int width, int height);
};

}  // namespace windows
