// The real platform assembled in one place: the program, and every tool that
// runs the game on the desktop, take its parts from here.
#pragma once

#include "platform/platform.hpp"

#include <QString>

#include <memory>

namespace platform {

class QtSettingsStore;
class QtSoundPlayer;
class XRandrBackend;
class ModeSwitcher;
class QtScreen;
class RealEventPump;
class QtTimerFactory;
class ClockSeededRandom;
class DesktopLinkOpener;
class MessageBoxDialogs;
class ProcessLifetime;

class DesktopPlatform {
 public:
  struct Options {
    // The settings file; empty for the player's own store.
    QString settingsPath = {};
    // Parts the caller gives in place of the real ones (a timed pump, its
    // own draws, a display left alone); a real part is made only where none
    // is given.
    Parts given;
  };

  DesktopPlatform();
  explicit DesktopPlatform(Options options);
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  Platform platform() const { return platform_; }
  operator Platform() const { return platform_; }

  // The real sound player; null when the caller gave its own.
  QtSoundPlayer* realSound() const { return sound_.get(); }

 private:
  DisplayMode& realDisplay();

  std::unique_ptr<QtSettingsStore> settings_;
  std::unique_ptr<QtSoundPlayer> sound_;
  std::unique_ptr<XRandrBackend> modes_;
  std::unique_ptr<ModeSwitcher> display_;
  std::unique_ptr<QtScreen> screen_;
  std::unique_ptr<RealEventPump> pump_;
  std::unique_ptr<QtTimerFactory> timers_;
  std::unique_ptr<ClockSeededRandom> random_;
  std::unique_ptr<DesktopLinkOpener> links_;
  std::unique_ptr<MessageBoxDialogs> dialogs_;
  std::unique_ptr<ProcessLifetime> lifetime_;
  Platform platform_;
};

}  // namespace platform
