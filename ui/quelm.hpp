// The main window: owns the controls, the timers, the picture lists and the
// game state, and routes their events to the subsystems' handlers.
#pragma once

#include "game/game_state.hpp"
#include "game/sound_bank.hpp"
#include "platform/platform.hpp"
#include "ui/image_list.hpp"
#include "ui/main_surface.hpp"
#include "ui/widgets.hpp"

#include <QMainWindow>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QAction;
namespace ui {
struct ControlDef;
}
class StartupShutdown;

class quelm : public QMainWindow {
  Q_OBJECT
 public:
  explicit quelm(const platform::Platform& platform, QWidget* parent = nullptr);
  ~quelm() override;

  platform::Platform platform;
  GameState state;
  SoundBank sounds;

  // Controls, by the names the game gives them; arrays count from 1.
  ui::MainSurface* surface = nullptr;
  ui::TextLabel* PANELBANK = nullptr;
  ui::TextLabel* Lblcredit = nullptr;
  ui::TextLabel* LABWIN = nullptr;
  ui::TextLabel* lblwin = nullptr;
  ui::TextLabel* LABLAST = nullptr;
  ui::TextLabel* lbllast = nullptr;
  std::array<ui::ImageControl*, 6> reel{};  // reel1 .. reel5
  std::array<ui::PictureBox*, 16> flasher{};
  std::array<ui::ImageControl*, 21> l{};
  std::array<ui::LineControl*, 7> Lineflash{};
  std::array<ui::PictureButton*, 6> payline{};
  std::array<ui::PictureButton*, 7> play{};
  ui::PictureButton* COINSIN = nullptr;
  ui::PictureButton* doublebutton = nullptr;
  ui::Panel3D* pannomoney = nullptr;
  ui::PictureBox* pandouble = nullptr;
  ui::TextLabel* risklab = nullptr;
  ui::TextLabel* lblsuit = nullptr;
  ui::TextLabel* lblblackred = nullptr;
  ui::TextLabel* Lblpasthistory = nullptr;
  std::array<ui::PictureButton*, 5> suitbet{};
  ui::ImageControl* piccardholder = nullptr;
  ui::PictureButton* betred = nullptr;
  ui::PictureButton* cancelbet = nullptr;
  ui::PictureButton* betblack = nullptr;
  std::array<ui::PictureButton*, 6> historypic{};
  ui::ImageControl* gamblewin = nullptr;
  ui::ImageControl* gamblelose = nullptr;

  std::unique_ptr<platform::Timer> Timer1;
  std::unique_ptr<platform::Timer> Timer2;
  std::unique_ptr<platform::Timer> Timer4;
  std::unique_ptr<platform::Timer> Timerwincounter;
  std::unique_ptr<platform::Timer> Timerfeature;

  ui::ImageList ImageList1;
  ui::ImageList ImageList2;
  ui::ImageList linepics;
  ui::ImageList imagelistcards;
  ui::ImageList ImageList3;

  QAction* mnuabout = nullptr;
  QAction* mnuzerocredit = nullptr;
  QAction* mnuptble = nullptr;
  QAction* mnuplayer = nullptr;
  QAction* mnuquickcredit = nullptr;
  QAction* mnuexit = nullptr;

  // Key preview: while on, the window's key handler sees every key first.
  bool keyShortcutOn = false;
  // Repaints the window and its controls at once.
  void refreshMainWindow();

  // Looks a control up by name and array index (0 for a single control).
  QWidget* control(std::string_view name, int index = 0) const;
  platform::Timer* timer(std::string_view name) const;
  QAction* menuCommand(std::string_view name) const;

  // Start-up and shutdown.
  void Form_Load();
  void Form_QueryUnload();
  void mnuexit_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  QPixmap pictureOf(const ui::ControlDef& def) const;
  void buildMenu();
  void buildTimers();
  void bindControls();

  std::map<std::pair<std::string, int>, QWidget*> controls_;
  std::map<std::string, platform::Timer*, std::less<>> timers_;
  std::map<std::string, QAction*, std::less<>> menu_;
  std::unique_ptr<StartupShutdown> startup_;
};
