// The main window's controls, timers, picture lists and menu commands, by the
// names the game gives them, built from the window's definition. Arrays count
// from 1; element 0 is unused.
#pragma once

#include "controls/control_builder.hpp"
#include "controls/image_list.hpp"
#include "controls/main_layout.hpp"
#include "controls/main_surface.hpp"
#include "controls/widgets.hpp"
#include "platform/platform.hpp"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <string_view>

class QAction;
class QMainWindow;

namespace controls {

struct MainControls {
  QMainWindow* window = nullptr;
  MainSurface* surface = nullptr;

  TextLabel* PANELBANK = nullptr;
  TextLabel* Lblcredit = nullptr;
  TextLabel* LABWIN = nullptr;
  TextLabel* lblwin = nullptr;
  TextLabel* LABLAST = nullptr;
  TextLabel* lbllast = nullptr;
  std::array<ImageControl*, 6> reel{};  // reel1 .. reel5
  std::array<PictureBox*, 16> flasher{};
  std::array<ImageControl*, 21> l{};
  std::array<LineControl*, 7> Lineflash{};
  std::array<PictureButton*, 6> payline{};
  std::array<PictureButton*, 7> play{};
  PictureButton* COINSIN = nullptr;
  PictureButton* doublebutton = nullptr;
  Panel3D* pannomoney = nullptr;
  PictureBox* pandouble = nullptr;
  TextLabel* risklab = nullptr;
  TextLabel* lblsuit = nullptr;
  TextLabel* lblblackred = nullptr;
  TextLabel* Lblpasthistory = nullptr;
  std::array<PictureButton*, 5> suitbet{};
  ImageControl* piccardholder = nullptr;
  PictureButton* betred = nullptr;
  PictureButton* cancelbet = nullptr;
  PictureButton* betblack = nullptr;
  std::array<PictureButton*, 6> historypic{};
  ImageControl* gamblewin = nullptr;
  ImageControl* gamblelose = nullptr;

  std::unique_ptr<platform::Timer> Timer1;
  std::unique_ptr<platform::Timer> Timer2;
  std::unique_ptr<platform::Timer> Timer4;
  std::unique_ptr<platform::Timer> Timerwincounter;
  std::unique_ptr<platform::Timer> Timerfeature;

  ImageList ImageList1;
  ImageList ImageList2;
  ImageList linepics;
  ImageList imagelistcards;
  ImageList ImageList3;

  QAction* mnuabout = nullptr;
  QAction* mnuzerocredit = nullptr;
  QAction* mnuptble = nullptr;
  QAction* mnuplayer = nullptr;
  QAction* mnuquickcredit = nullptr;
  QAction* mnuexit = nullptr;

  // Whoever had the keyboard when a side window opened.
  QPointer<QWidget> focusBehindSideWindow;

  // A control by its object name: "PANELBANK", "play(3)".
  QWidget* find(const QString& objectName) const;
  // A timer by its name; null for an unknown one.
  platform::Timer* timer(std::string_view name) const;

  // Shows the credit in coins and in dollars.
  void showCredit(std::int32_t bank);
  // Leaves both credit labels empty, not zero, until the credit next shows.
  void clearCredit();
  // The window waits, disabled, behind a side window, and takes input again
  // when that closes. Disabling drops the keyboard focus, and enabling gives
  // it to the first control in the tab order: the space bar would then press
  // whichever bet that is. It goes back to the control that had it.
  void waitBehindSideWindow();
  void returnFromSideWindow();

  // Repaints the window and its controls at once.
  void refresh();
  // Paints what changed since the last picture and hands it to the screen
  // at once, so it shows while the thread sleeps.
  void showLatest();
};

// Builds the menu, the controls and the timers of the main window into it.
void buildMainControls(QMainWindow& window, MainControls& controls, platform::TimerFactory& timers);

}  // namespace controls
