// The one way into the game: what a failing handler leaves behind, how a
// close that runs nested inside a handler ends it, and the counts of pauses,
// yields and message boxes.
#include "controls/event_gate.hpp"
#include "platform/virtual/virtual_platform.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class EventGateTest : public ::testing::Test {
 protected:
  platform::VirtualTime time;
  std::vector<std::string> shown;  // what the latest picture was, pause by pause
  // The draw callback logs how many sleeps had been made when it ran, so the test can see whether
  // a pause draws before it sleeps.
  controls::EventGate gate{time, [this] { shown.push_back("shown after " + std::to_string(time.sleeps().size())); }};
};

TEST_F(EventGateTest, AFailingHandlerIsReportedAndItsRestSkipped) {
  bool rest = false, next = false;
  ::testing::internal::CaptureStderr();
  gate.enter("play_Click", [&] {
    // The throw ends the handler at once, so rest is never set, and the text from what() goes into
    // the report.
    throw std::out_of_range("reel stop outside 1..22");
    rest = true;
  });
  // A thrown int has no message, so its report says unknown failure.
  gate.enter("COINSIN_Click", [&] { throw 42; });
  const std::string report = ::testing::internal::GetCapturedStderr();
  gate.enter("payline_Click", [&] { next = true; });

  EXPECT_FALSE(rest);
  EXPECT_TRUE(next);
  EXPECT_EQ(report,
            "quelmar: play_Click: reel stop outside 1..22; skipped\n"
            "quelmar: COINSIN_Click: unknown failure; skipped\n");
  // The nesting depth is back at 0 even though both handlers threw.
  EXPECT_EQ(gate.depth(), 0);
}

TEST_F(EventGateTest, ACloseInsideANestedYieldEndsTheOuterHandler) {
  std::vector<std::string> log;
  // The posted close runs only when play_Click yields and pending events are processed.
  time.post([&] {
    gate.enter("Form_QueryUnload", [&] {
      log.push_back("close");
      gate.programEnding();
    });
  });
  auto play = gate.wrap("play_Click", [&] {
    log.push_back("yield");
    gate.letPendingEventsRun();
    log.push_back("went on");
  });
  // The close ends play_Click at its yield, so went on is never logged.
  play();
  // Once the program is ending, the gate runs no further handler, so this tick logs nothing.
  gate.enter("Timer1_Timer", [&] { log.push_back("tick after the end"); });

  EXPECT_EQ(log, (std::vector<std::string>{"yield", "close"}));
  EXPECT_TRUE(gate.ending());
  EXPECT_EQ(gate.depth(), 0);
}

TEST_F(EventGateTest, PausesShowTheLatestPictureFirstAndAreCountedWithYields) {
  gate.enter("play_Click", [&] {
    gate.pause(14);
    gate.letPendingEventsRun();
    gate.pause(3000);
  });
  EXPECT_EQ(gate.pauses(), 2);
  EXPECT_EQ(gate.yields(), 1);
  EXPECT_EQ(time.sleeps(), (std::vector<int>{14, 3000}));
  EXPECT_EQ(time.processEventsCalls(), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"shown after 0", "shown after 1"}));
  // 14 plus 3000: the two pauses alone account for the clock, and the yield adds no time.
  EXPECT_EQ(time.now(), 3014);
}

TEST_F(EventGateTest, AMessageBoxIsANestingPointLikeAPause) {
  struct Case {
    const char* what;
    bool closeWhileShown;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"answered", false, {"shown", "answer yes", "went on"}},
      {"closed while shown", true, {"shown", "close"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A gate of its own for each case, with no draw callback, so its message, pause and yield
    // counts start from zero.
    controls::EventGate own{time, {}};
    std::vector<std::string> log;
    own.enter("Btndeletedetails_Click", [&] {
      // A close inside the box ends the handler, so neither the answer nor the second box is
      // logged in that case.
      const bool yes = own.message([&] {
        log.push_back("shown");
        if (k.closeWhileShown)
          own.enter("Form_QueryUnload", [&] {
            log.push_back("close");
            own.programEnding();
          });
        return true;
      });
      log.push_back(yes ? "answer yes" : "answer no");
      own.message([&] { log.push_back("went on"); });
    });
    EXPECT_EQ(log, k.log);
    EXPECT_EQ(own.messages(), k.closeWhileShown ? 1 : 2);
    EXPECT_EQ(own.depth(), 0);
    // A message box counts as neither a pause nor a yield.
    EXPECT_EQ(own.pauses() + own.yields(), 0);
  }
}

}  // namespace
