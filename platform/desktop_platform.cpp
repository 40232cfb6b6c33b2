/*
 * Fills each slot of the Platform with the part the caller gave, or with a real one made here.
 * givenOr returns the given part, or else builds the real type into its owned pointer, so that
 * pointer stays null wherever a part was given. The real display is the one part built apart, in
 * realDisplay.
 */
#include "platform/desktop_platform.hpp"

#include "platform/clock_seeded_random.hpp"
#include "platform/qt_platform.hpp"
#include "platform/sound_player.hpp"

#include <functional>

namespace platform {

namespace {

// The given part, or else a real one made into `owned`.
template <typename Real, typename Part, typename... Args>
Part& givenOr(Part* given, std::unique_ptr<Real>& owned, Args&&... args) {
  if (given) return *given;
  owned = std::make_unique<Real>(std::forward<Args>(args)...);
  return *owned;
}

}  // namespace

DesktopPlatform::DesktopPlatform() : DesktopPlatform(Options{}) {}

DesktopPlatform::DesktopPlatform(Options o)
    : platform_{
          givenOr(o.given.settings, settings_,
                  o.settingsPath.isEmpty() ? QtSettingsStore::defaultPath(QStringLiteral("velmora")) : o.settingsPath,
                  QtSettingsStore::kLockWaitMs,
                  // Asked only once a save waits, when the parts are all in place.
                  std::function<bool()>([this] { return platform_.lifetime.endRequested(); })),
          givenOr(o.given.sound, sound_),
          o.given.display ? *o.given.display : realDisplay(),
          givenOr(o.given.screen, screen_),
          givenOr(o.given.pump, pump_),
          givenOr(o.given.timers, timers_),
          givenOr(o.given.random, random_),
          givenOr(o.given.links, links_),
          givenOr(o.given.dialogs, dialogs_),
          givenOr(o.given.lifetime, lifetime_)} {}

// Defaulted here, where the part types are complete, as unique_ptr's deleter needs.
DesktopPlatform::~DesktopPlatform() = default;

DisplayMode& DesktopPlatform::realDisplay() {
  // The backend is made first because the switcher is built from it; this object owns both.
  modes_ = std::make_unique<XRandrBackend>();
  display_ = std::make_unique<ModeSwitcher>(*modes_);
  return *display_;
}

}  // namespace platform
