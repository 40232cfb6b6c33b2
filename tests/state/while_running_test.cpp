#include "state/while_running.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void runThenFail(bool& flag, bool& seenInside) {
  state::WhileRunning running(flag);
  seenInside = flag;
  throw std::runtime_error("failed");
}

}  // namespace

// A flag is set only while the scope runs, and a failure clears it too: a
// flag left set would refuse every later pick or keep a count-up waiting.
TEST(WhileRunning, AFlagIsSetInsideAndClearedOnEveryWayOut) {
  bool flag = false;
  {
    state::WhileRunning running(flag);
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);

  bool seenInside = false;
  EXPECT_THROW(runThenFail(flag, seenInside), std::runtime_error);
  EXPECT_TRUE(seenInside);
  EXPECT_FALSE(flag);
}

// A count tells nested scopes apart, and each one takes back only its own.
TEST(WhileRunning, ACountGoesUpPerScopeAndBackDown) {
  int count = 0;
  {
    state::WhileRunning outer(count);
    EXPECT_EQ(count, 1);
    try {
      state::WhileRunning inner(count);
      EXPECT_EQ(count, 2);
      throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(count, 1);
  }
  EXPECT_EQ(count, 0);
}
