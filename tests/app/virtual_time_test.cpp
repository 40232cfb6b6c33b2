/*
 * Checks the virtual clock's timers, sleeps, event processing and posted events, and the scripted
 * random source. Each test drives its own VirtualTime forward with advance, sleep or runUntil, has
 * the handlers record the virtual time they ran at, and compares that record with an exact list.
 * Any change to firing order, catch-up after a pause or restart rules therefore shows up as a
 * changed list.
 */
#include "platform/virtual/virtual_platform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::VirtualTime;

TEST(VirtualTime, TimersTickAtTheirIntervalOnlyWhileOn) {
  VirtualTime time;
  auto timer = time.createTimer(250);
  std::vector<std::int64_t> ticks;
  timer->setHandler([&] { ticks.push_back(time.now()); });
  time.advance(1000);
  EXPECT_TRUE(ticks.empty());
  timer->setEnabled(true);
  time.advance(1000);
  // Enabled at 1000 with a 250 ms interval, the timer ticks at 1250, 1500, 1750 and 2000. The
  // first advance added nothing because a disabled timer does not tick.
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1250, 1500, 1750, 2000}));
  timer->setEnabled(false);
  time.advance(1000);
  EXPECT_EQ(ticks.size(), 4u);
}

TEST(VirtualTime, SwitchingOnARunningTimerKeepsItsPace) {
  VirtualTime time;
  auto feature = time.createTimer(1000);
  auto rearm = time.createTimer(250);
  std::vector<std::int64_t> ticks;
  feature->setHandler([&] { ticks.push_back(time.now()); });
  // The rearm handler enables an already running timer every 250 ms. The expected ticks at 1000
  // and 2000 show that enabling it again does not restart its countdown.
  rearm->setHandler([&] { feature->setEnabled(true); });
  feature->setEnabled(true);
  rearm->setEnabled(true);
  time.advance(2000);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000}));
}

TEST(VirtualTime, ChangingTheIntervalOfARunningTimerRestartsIt) {
  VirtualTime time;
  auto timer = time.createTimer(200);
  std::vector<std::int64_t> ticks;
  timer->setHandler([&] {
    ticks.push_back(time.now());
    // The size is read after the push, so the first tick at 200 sees 1 and sets 500, giving the
    // tick at 700. The second tick sets 50, giving 750 and 800.
    timer->setInterval(ticks.size() < 2 ? 500 : 50);
  });
  timer->setEnabled(true);
  time.advance(800);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{200, 700, 750, 800}));
}

TEST(VirtualTime, ASleepBlocksAndOverdueTimersFireInDueOrderAfterwards) {
  VirtualTime time;
  auto slow = time.createTimer(1000);
  auto fast = time.createTimer(50);
  std::vector<std::string> log;
  bool slept = false;
  slow->setHandler([&] {
    log.push_back("slow@" + std::to_string(time.now()));
    if (!slept) {
      slept = true;
      fast->setEnabled(true);  // due at 1050
      time.sleep(2000);        // nothing runs until 3000
    }
  });
  fast->setHandler([&] {
    log.push_back("fast@" + std::to_string(time.now()));
    fast->setEnabled(false);
  });
  slow->setEnabled(true);
  time.advance(3000);
  // Both fell due during the pause and run in due order; the slow timer, a
  // whole interval behind, catches up once before it is back on its pace.
  EXPECT_EQ(log, (std::vector<std::string>{"slow@1000", "fast@3000", "slow@3000", "slow@3000"}));
  EXPECT_EQ(time.now(), 3000);
  // Only the handler's sleep is listed here; the advance of 3000 is not recorded as a sleep.
  EXPECT_EQ(time.sleeps(), std::vector<int>{2000});
}

TEST(VirtualTime, OverdueTimersCanBeServedLatestDueFirst) {
  VirtualTime time;
  time.overdueLatestFirst = true;
  auto slow = time.createTimer(1000);
  auto fast = time.createTimer(50);
  std::vector<std::string> log;
  slow->setHandler([&] {
    log.push_back("slow@" + std::to_string(time.now()));
    // This is true only on the first slow tick, so the sleep happens once, as the slept flag does
    // above.
    if (log.size() == 1) {
      fast->setEnabled(true);  // due at 1050
      time.sleep(2000);
    }
  });
  fast->setHandler([&] {
    log.push_back("fast@" + std::to_string(time.now()));
    fast->setEnabled(false);
  });
  slow->setEnabled(true);
  time.advance(3000);
  // The slow timer, due at 2000, now goes before the fast one due at 1050;
  // timers on time keep their order.
  EXPECT_EQ(log, (std::vector<std::string>{"slow@1000", "slow@3000", "fast@3000", "slow@3000"}));
}

TEST(VirtualTime, ProcessEventsRunsOnlyWhatIsDueAndNeverReentersARunningTimer) {
  VirtualTime time;
  auto outer = time.createTimer(100);
  auto other = time.createTimer(100);
  int outerTicks = 0;
  int otherTicks = 0;
  outer->setHandler([&] {
    ++outerTicks;
    time.sleep(500);
    time.processEvents();  // other is overdue and runs here; outer does not re-enter
  });
  other->setHandler([&] { ++otherTicks; });
  outer->setEnabled(true);
  other->setEnabled(true);
  time.advance(100);
  EXPECT_EQ(outerTicks, 1);
  EXPECT_EQ(otherTicks, 1);
  // Only the handler's own call is counted; the advance serves its timers without adding to this
  // count.
  EXPECT_EQ(time.processEventsCalls(), 1);
}

TEST(VirtualTime, PostedEventsRunAtTheirTimeAndInsideAYield) {
  VirtualTime time;
  std::vector<std::string> log;
  time.post([&] { log.push_back("click"); });
  // The second argument is a delay in ms, so this event is due at 300, while the first is due at
  // once and runs in the next processEvents.
  time.post([&] { log.push_back("later"); }, 300);
  time.processEvents();
  EXPECT_EQ(log, std::vector<std::string>{"click"});
  // runUntil moves time forward until the predicate holds or the limit passes. Here "later" runs
  // at 300 and the call returns true.
  EXPECT_TRUE(time.runUntil([&] { return log.size() == 2; }, 1000));
  EXPECT_EQ(time.now(), 300);
  // A predicate that never holds uses the whole 100 ms, taking time from 300 to 400, and yields
  // false.
  EXPECT_FALSE(time.runUntil([] { return false; }, 100));
  EXPECT_EQ(time.now(), 400);
}

TEST(ScriptedRandom, ScriptFirstThenSeeded) {
  platform::ScriptedRandom random;
  // Scripted values are served first, in order. The third draw comes from the generator and must
  // lie in [0, 1), and draws counts all three.
  random.script = {0.25, 0.75};
  EXPECT_EQ(random.draw(), 0.25);
  EXPECT_EQ(random.draw(), 0.75);
  const double next = random.draw();
  EXPECT_GE(next, 0.0);
  EXPECT_LT(next, 1.0);
  EXPECT_EQ(random.draws, 3);
}

}  // namespace
