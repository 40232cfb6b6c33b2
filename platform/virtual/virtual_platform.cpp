/*
 * Implements the virtual clock and the test doubles. Each VirtualTimer adds itself to its
 * VirtualTime's list when built and leaves it when destroyed, so the clock only ever scans live
 * timers. Timers and posted events take their tie-break order from the one counter nextOrder_.
 * serveOne picks the single earliest item due by a limit, moves now_ forward to it and runs it;
 * processEvents, advance and runUntil are loops over serveOne that differ only in their limit. The
 * doubles record each call in public fields a test reads, and take their answers from fields the
 * test sets.
 */
#include "platform/virtual/virtual_platform.hpp"

#include <algorithm>
#include <limits>

namespace platform {

// ---------------------------------------------------------------- timers

VirtualTimer::VirtualTimer(VirtualTime& time, int intervalMs, std::uint64_t order)
    : time_(time), interval_(intervalMs), order_(order) {
  // The order given here stands until the timer is enabled, which draws a fresh one.
  time_.timers_.push_back(this);
}

// Removing the pointer is what lets serveOne tell, after a handler returns, whether the timer
// still exists.
VirtualTimer::~VirtualTimer() { std::erase(time_.timers_, this); }

void VirtualTimer::setEnabled(bool on) {
  // Enabling a timer that is already on changes nothing, so its due time and pace are kept.
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    // Switching on counts a full interval from the current virtual time: at now 40 with interval
    // 100 the first tick is due at 140.
    due_ = time_.now_ + interval_;
    order_ = time_.nextOrder_++;
  }
}

void VirtualTimer::setInterval(int ms) {
  // A running timer restarts its countdown from now with the new interval; a stopped one only
  // keeps the value for when it is switched on.
  interval_ = ms;
  if (enabled_) {
    due_ = time_.now_ + ms;
    order_ = time_.nextOrder_++;
  }
}

// ---------------------------------------------------------------- clock

void VirtualTime::forgetHistory() {
  sleeps_.clear();
  processEventsCalls_ = 0;
}

void VirtualTime::sleep(int ms) {
  // The hook sees the pause before it is recorded and before the clock moves.
  if (onSleep) onSleep(ms);
  sleeps_.push_back(ms);
  // A zero or negative pause is recorded but leaves the clock where it is.
  if (ms > 0) now_ += ms;
}

std::unique_ptr<Timer> VirtualTime::createTimer(int intervalMs) {
  return std::make_unique<VirtualTimer>(*this, intervalMs, nextOrder_++);
}

void VirtualTime::post(std::function<void()> event, std::int64_t delayMs) {
  // Negative delays count as zero; the shared order counter makes events due at the same time run
  // in posting order, and breaks ties with timers the same way.
  posted_.push_back(Posted{now_ + std::max<std::int64_t>(0, delayMs), nextOrder_++, std::move(event)});
}

bool VirtualTime::serveOne(std::int64_t limit) {
  VirtualTimer* timer = nullptr;
  auto postedIt = posted_.end();
  std::int64_t bestDue = std::numeric_limits<std::int64_t>::max();
  std::uint64_t bestOrder = std::numeric_limits<std::uint64_t>::max();
  // Earlier due wins; at equal due the lower order wins, whichever kind of item holds it: a timer
  // due 100 with order 5 loses to an event due 100 with order 3.
  auto better = [&](std::int64_t due, std::uint64_t order) {
    return due < bestDue || (due == bestDue && order < bestOrder);
  };
  for (VirtualTimer* t : timers_) {
    // Like the toolkit's, a timer whose handler is still running is not re-entered.
    if (!t->enabled_ || t->running_ || t->due_ > limit || !better(t->due_, t->order_)) continue;
    timer = t;
    bestDue = t->due_;
    bestOrder = t->order_;
  }
  // Replaces the choice with the latest-due of the timers due before now; giving it the smallest
  // possible due keeps any posted event below from taking its place.
  if (overdueLatestFirst) {
    VirtualTimer* latest = nullptr;
    for (VirtualTimer* t : timers_) {
      if (!t->enabled_ || t->running_ || t->due_ >= now_) continue;
      if (!latest || t->due_ > latest->due_) latest = t;
    }
    if (latest) {
      timer = latest;
      bestDue = std::numeric_limits<std::int64_t>::min();  // ahead of any posted event
    }
  }
  // Posted events are weighed against whatever timer was chosen above; one that wins clears the
  // timer choice.
  for (auto it = posted_.begin(); it != posted_.end(); ++it) {
    if (it->due > limit || !better(it->due, it->order)) continue;
    postedIt = it;
    timer = nullptr;
    bestDue = it->due;
    bestOrder = it->order;
  }
  if (postedIt != posted_.end()) {
    // The clock never moves back: an event due earlier than now runs at now.
    now_ = std::max(now_, postedIt->due);
    // The event leaves the queue before it runs, so it may post more events, even at delay zero,
    // without disturbing this iteration.
    auto event = std::move(postedIt->event);
    posted_.erase(postedIt);
    event();
    return true;
  }
  if (!timer) return false;
  now_ = std::max(now_, timer->due_);
  // Rescheduled before the handler runs; a timer that fell behind starts afresh.
  timer->due_ += timer->interval_;
  // Example: interval 100, due 100, clock 350 after a long pause: due becomes 200, still behind,
  // so it is set to 450 instead of firing for 200, 300 and 400 in a row.
  if (timer->due_ < now_) timer->due_ = now_ + timer->interval_;
  timer->order_ = nextOrder_++;
  // While set, the scans above skip this timer, so a handler that lets events run does not fire it
  // again.
  timer->running_ = true;
  timer->fire();
  // The handler may have destroyed nothing of ours, but it may have switched
  // the timer off and on again; only the running mark is ours to clear.
  if (std::find(timers_.begin(), timers_.end(), timer) != timers_.end()) timer->running_ = false;
  return true;
}

void VirtualTime::processEvents() {
  ++processEventsCalls_;
  if (onProcessEvents) onProcessEvents();
  // The limit is fixed at entry: events posted at delay zero during the loop still run, but a
  // timer rescheduled ahead of now waits for a later call.
  const std::int64_t limit = now_;
  while (serveOne(limit)) {
  }
}

void VirtualTime::advance(std::int64_t ms) {
  // Example: at 0 with a 100 ms timer, advance(250) fires it at 100 and 200 and leaves the clock
  // at 250 with the next tick due at 300.
  const std::int64_t target = now_ + ms;
  while (serveOne(target)) {
  }
  now_ = std::max(now_, target);
}

bool VirtualTime::runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
  const std::int64_t end = now_ + limitMs;
  // done() is checked before each item, so if it already holds this returns at once without
  // serving anything or moving the clock.
  while (!done()) {
    if (!serveOne(end)) {
      now_ = std::max(now_, end);
      // Once nothing more is due by the end, the clock jumps to the end and done() gets a last
      // look.
      return done();
    }
  }
  return true;
}

// ---------------------------------------------------------------- doubles

QString MemorySettingsStore::readSetting(const QString& section, const QString& key) {
  return values.value(section + u'/' + key);
}

std::vector<bool> MemorySettingsStore::writeSettings(const QString& section, const std::vector<Write>& batch) {
  // Counted and announced before any key is tried, so a batch that wholly fails still counts as
  // one change.
  ++changes;
  if (onChange) onChange();
  std::vector<bool> stored;
  bool all = true;
  for (const Write& w : batch) {
    const QString path = section + u'/' + w.key;
    // Each key succeeds or fails on its own, so one batch can store some keys and refuse others;
    // refused keys keep their old values.
    const bool ok = !failWrites && !failingKeys.contains(path);
    if (ok) {
      values.insert(path, w.text);
      writes.append(path);
    }
    all = all && ok;
    stored.push_back(ok);
  }
  // The failure report reflects only the latest batch: full success, an empty batch included,
  // clears it.
  failure_ = all ? WriteFailure{} : WriteFailure{failWith, file, failReason};
  return stored;
}

bool MemorySettingsStore::contains(const QString& section, const QString& key) const {
  return values.contains(section + u'/' + key);
}

// Like the real player, a sound that cannot play still ends the one playing.
void RecordingSoundPlayer::play(const QByteArray& wave) {
  // onPlay runs before anything is recorded, so a throw from it leaves calls and the playing state
  // unchanged.
  if (onPlay) onPlay(wave);
  calls.push_back({Call::Play, wave});
  playing = wave;
  looping = false;
}

void RecordingSoundPlayer::playLooping(const QByteArray& wave) {
  if (onPlay) onPlay(wave);
  calls.push_back({Call::Loop, wave});
  playing = wave;
  // An empty wave still replaces what was playing but never counts as looping.
  looping = !wave.isEmpty();
}

void RecordingSoundPlayer::stop() {
  calls.push_back({Call::Stop, {}});
  playing.clear();
  looping = false;
}

void RecordingDisplayMode::changeDisplayMode(int width, int height) {
  // For example, 800 by 600 is recorded as "change 800x600".
  calls.append(QStringLiteral("change %1x%2").arg(width).arg(height));
}

void RecordingDisplayMode::restoreDisplayMode() { calls.append(QStringLiteral("restore")); }

double ScriptedRandom::draw() {
  ++draws;
  // Scripted values are returned unchecked and used up in order; draws counts both kinds of draw.
  if (!script.empty()) {
    const double u = script.front();
    script.pop_front();
    return u;
  }
  // Once the script runs out, the fixed seed makes the rest of the sequence repeatable from run to
  // run.
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

bool RecordingLinkOpener::openLink(const QString& url) {
  opened.append(url);
  return succeed;
}

void RecordingDialogs::show(Shown::Kind kind, const QString& title, const QString& text) {
  shown.push_back({kind, title, text});
  // The hook runs after the box is recorded, so it already finds it in shown.
  if (onShown) onShown(shown.back());
}

void RecordingDialogs::information(QWidget*, const QString& title, const QString& text) {
  show(Shown::Information, title, text);
}

void RecordingDialogs::plain(QWidget*, const QString& title, const QString& text) { show(Shown::Plain, title, text); }

bool RecordingDialogs::askYesNo(QWidget*, const QString& title, const QString& text) {
  show(Shown::Question, title, text);
  return answerYes;
}

bool RecordingDialogs::askTryAgain(QWidget*, const QString& title, const QString& text) {
  show(Shown::TryAgain, title, text);
  // Running out of answers gives false, the same as choosing to quit.
  if (tryAgain.empty()) return false;
  const bool again = tryAgain.front();
  tryAgain.pop_front();
  return again;
}

}  // namespace platform
