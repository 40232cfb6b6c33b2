// What the game asks of its timers and its event pump, checked against the
// toolkit's own and against the virtual ones the other tests run on. Every
// case is told by the order of ticks, never by how long anything took: a
// blocking sleep makes the timers overdue, and overdue timers are served in
// the order they fell due.
#include "platform/qt_platform.hpp"
#include "platform/virtual/virtual_platform.hpp"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class QtClock {
 public:
  std::unique_ptr<platform::Timer> timer(int ms) { return factory_.createTimer(ms); }
  platform::EventPump& pump() { return pump_; }
  // The toolkit's event loop, until done holds; gives up after a while so a
  // broken case fails instead of hanging.
  bool serveUntil(const std::function<bool()>& done) {
    if (done()) return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
  }

 private:
  platform::QtTimerFactory factory_;
  platform::RealEventPump pump_;
};

class VirtualClock {
 public:
  std::unique_ptr<platform::Timer> timer(int ms) { return time_.createTimer(ms); }
  platform::EventPump& pump() { return time_; }
  bool serveUntil(const std::function<bool()>& done) { return time_.runUntil(done, 5000); }

 private:
  platform::VirtualTime time_;
};

template <typename Clock>
class TimerContract : public ::testing::Test {
 protected:
  // A timer whose ticks are written to the shared log under its name.
  std::unique_ptr<platform::Timer> logged(const std::string& name, int ms) {
    auto t = clock.timer(ms);
    t->setHandler([this, name] { log.push_back(name); });
    return t;
  }
  std::vector<std::string> firstTicks(std::size_t n) {
    EXPECT_TRUE(clock.serveUntil([&] { return log.size() >= n; }));
    return {log.begin(), log.begin() + static_cast<std::ptrdiff_t>(std::min(n, log.size()))};
  }

  Clock clock;
  std::vector<std::string> log;
};

using Clocks = ::testing::Types<QtClock, VirtualClock>;
class ClockNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, QtClock> ? "Qt" : "Virtual";
  }
};
TYPED_TEST_SUITE(TimerContract, Clocks, ClockNames);

// The win display and the feature switch timers on from every tick; a timer
// that is already on must keep its pace.
TYPED_TEST(TimerContract, SwitchingOnARunningTimerKeepsItsPace) {
  auto running = this->logged("running", 100);
  auto reference = this->logged("reference", 50);
  running->setEnabled(true);
  this->clock.pump().sleep(60);
  // Due 50 ms from here: after the running timer if it kept its pace, before
  // it if switching on started its count again.
  reference->setEnabled(true);
  running->setEnabled(true);
  this->clock.pump().sleep(200);
  EXPECT_EQ(this->firstTicks(2), (std::vector<std::string>{"running", "reference"}));
  EXPECT_TRUE(running->isEnabled());
  EXPECT_EQ(running->interval(), 100);
}

TYPED_TEST(TimerContract, ChangingTheIntervalRestartsTheCount) {
  for (int newInterval : {100, 300}) {
    SCOPED_TRACE(newInterval);
    this->log.clear();
    auto changed = this->logged("changed", 100);
    auto reference = this->logged("reference", 50);
    changed->setEnabled(true);
    this->clock.pump().sleep(60);
    reference->setEnabled(true);
    // Kept, the old count would fall due before the reference.
    changed->setInterval(newInterval);
    this->clock.pump().sleep(400);
    EXPECT_EQ(this->firstTicks(2), (std::vector<std::string>{"reference", "changed"}));
    EXPECT_EQ(changed->interval(), newInterval);
  }
}

// A tick that lets pending events run sees the other timers served there,
// never itself.
TYPED_TEST(TimerContract, ATickDoesNotReenterItself) {
  auto self = this->clock.timer(20);
  auto other = this->clock.timer(20);
  int depth = 0, deepest = 0, selfTicks = 0, otherInside = 0;
  self->setHandler([&] {
    ++depth;
    deepest = std::max(deepest, depth);
    if (++selfTicks == 1) {
      this->clock.pump().sleep(70);  // overdue, itself included
      this->clock.pump().processEvents();
      this->clock.pump().processEvents();
    }
    --depth;
  });
  other->setHandler([&] { otherInside += depth > 0 ? 1 : 0; });
  self->setEnabled(true);
  other->setEnabled(true);
  EXPECT_TRUE(this->clock.serveUntil([&] { return selfTicks >= 2; }));
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(otherInside, 1);
}

TYPED_TEST(TimerContract, TimersDueTogetherAreServedInTheOrderTheyFellDue) {
  struct Case {
    const char* what;
    int firstInterval, secondInterval;
    bool secondSwitchedOnFirst;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"the one due earlier first, whatever was made first", 30, 20, false, {"second", "first"}},
      {"equal intervals: the one switched on first", 20, 20, true, {"second", "first"}},
      {"equal intervals, switched on in the order made", 20, 20, false, {"first", "second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The switch-ons must come closer together than the intervals differ. A
    // loaded machine may stall the test between them; then the case is made
    // again, until a deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool together = false;
    while (!together) {
      this->log.clear();
      auto first = this->logged("first", c.firstInterval);
      auto second = this->logged("second", c.secondInterval);
      const auto start = std::chrono::steady_clock::now();
      if (c.secondSwitchedOnFirst) second->setEnabled(true);
      first->setEnabled(true);
      second->setEnabled(true);
      together = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3);
      if (!together && std::chrono::steady_clock::now() < deadline) continue;
      ASSERT_TRUE(together) << "the two timers were never switched on within 3 ms of each other";
      this->clock.pump().sleep(100);
      EXPECT_EQ(this->firstTicks(2), c.order);
    }
  }
}

}  // namespace
