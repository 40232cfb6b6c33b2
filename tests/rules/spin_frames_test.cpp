#include "game/rules/spin_frames.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::rules::ReelTops;
using game::rules::SpinFrame;

struct Spin {
  std::vector<SpinFrame> frames;
  std::vector<int> landed;           // reels in the order they landed
  std::vector<std::size_t> landedAt;  // frames drawn before each landing
  // Where each reel stands after each frame (0 until it first moves).
  std::vector<ReelTops> after;
};

Spin spin(const ReelTops& target, int speed) {
  Spin s;
  ReelTops now{};
  game::rules::spinFrames(
      target, speed,
      [&](const SpinFrame& f) {
        s.frames.push_back(f);
        for (int r = 1; r <= game::rules::kReels; ++r)
          if (f.moves(r)) now[r] = f.top[r];
        s.after.push_back(now);
      },
      [&](int reel) {
        s.landed.push_back(reel);
        s.landedAt.push_back(s.frames.size());
      });
  return s;
}

ReelTops tops(int s1, int s2, int s3, int s4, int s5) {
  return {0,
          game::rules::targetTop(s1),
          game::rules::targetTop(s2),
          game::rules::targetTop(s3),
          game::rules::targetTop(s4),
          game::rules::targetTop(s5)};
}

TEST(SpinFrames, ASpeedOutsideTheFiveIsTheNearestOfThem) {
  const std::pair<int, int> cases[] = {{-7, 1}, {0, 1},  {1, 1},  {2, 2},  {3, 2},   {4, 4},     {5, 4},
                                       {6, 4},  {7, 8},  {8, 8},  {9, 8},  {10, 10}, {11, 10}, {32767, 10}};
  for (auto [stored, used] : cases) EXPECT_EQ(game::rules::allowedReelSpeed(stored), used) << stored;
}

TEST(SpinFrames, PhasesHaveTheirFramesAndPausesAtEverySpeed) {
  struct Case {
    int speed, stoppingPhaseFrames;
  };
  const Case cases[] = {{1, 10}, {2, 12}, {4, 14}, {8, 22}, {10, 42}};
  const ReelTops target = tops(5, 13, 1, 22, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const Spin s = spin(target, c.speed);
    const int phase1 = (target[1] - game::rules::kSpinStart) / game::rules::spinStep(c.speed) + 1;
    ASSERT_EQ(s.landed, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<std::size_t> expectedLandings;
    for (int k = 0; k < 5; ++k) expectedLandings.push_back(static_cast<std::size_t>(phase1 + k * c.stoppingPhaseFrames));
    EXPECT_EQ(s.landedAt, expectedLandings);
    ASSERT_EQ(s.frames.size(), static_cast<std::size_t>(phase1 + 4 * c.stoppingPhaseFrames + 13));

    // Each frame's pause is its phase's base plus the speed.
    const int bases[] = {13, 15, 17, 18, 19};
    for (std::size_t i = 0; i < s.frames.size(); ++i) {
      int phase = 0;
      while (phase < 5 && i >= s.landedAt[static_cast<std::size_t>(phase)]) ++phase;
      const int base = phase < 5 ? bases[phase] : 9;
      ASSERT_EQ(s.frames[i].pauseMs, base + c.speed) << "frame " << i;
    }
    // Every reel ends exactly at its target.
    EXPECT_EQ(s.after.back(), target);
  }
}

TEST(SpinFrames, AllReelsRunTogetherFromTheTopUntilReelOneLands) {
  struct Case {
    int stop, speed;
    int frames;
    int firstReel1, lastReel1;
  };
  const Case cases[] = {
      {21, 1, 1, -31800, -31800},
      {22, 1, 0, 0, 0},  // already past the target: no frame at all
      {1, 1, 31, -31800, -1800},
      {1, 10, 155, -31800, -1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stop << " speed " << c.speed);
    const Spin s = spin(tops(c.stop, 7, 7, 7, 7), c.speed);
    ASSERT_EQ(s.landedAt.front(), static_cast<std::size_t>(c.frames));
    if (c.frames == 0) continue;
    EXPECT_EQ(s.frames.front().top[1], c.firstReel1);
    EXPECT_EQ(s.frames[static_cast<std::size_t>(c.frames - 1)].top[1], c.lastReel1);
    for (int i = 0; i < c.frames; ++i) {
      const SpinFrame& f = s.frames[static_cast<std::size_t>(i)];
      EXPECT_EQ(f.moved, 0b111110);
      for (int r = 2; r <= 5; ++r) EXPECT_EQ(f.top[r], f.top[1] - 600);
    }
  }
}

TEST(SpinFrames, AReelLandsBelowItsPlaceAndCreepsBackDuringTheNextPhase) {
  const ReelTops target = tops(4, 10, 16, 22, 3);
  const Spin s = spin(target, 1);
  for (int k = 2; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const std::size_t start = s.landedAt[static_cast<std::size_t>(k - 2)];
    const std::size_t end = s.landedAt[static_cast<std::size_t>(k - 1)];
    // Reel k's last frame of its phase is 550 twips below its place; the
    // reels after it run 600 above it.
    EXPECT_EQ(s.after[end - 1][k], target[k] + 550);
    if (k < 5) {
      EXPECT_EQ(s.after[end - 1][k + 1], target[k] - 50);
    }
    // The reel before it creeps up 60 twips a frame for ten frames, then rests.
    for (std::size_t i = start; i < end; ++i) {
      const int crept = static_cast<int>(std::min<std::size_t>(i - start + 1, 10)) * 60;
      EXPECT_EQ(s.after[i][k - 1], target[k - 1] + 600 - crept) << "frame " << i;
      EXPECT_EQ(s.frames[i].moves(k - 1), i - start < 10);
    }
  }
  // The final creep brings reel 5 from its landing to its place in 13 frames.
  const std::size_t creep = s.landedAt.back();
  ASSERT_EQ(s.frames.size() - creep, 13u);
  EXPECT_EQ(s.frames[creep].top[5], target[5] + 600);
  EXPECT_EQ(s.frames.back().top[5], target[5]);
  for (std::size_t i = creep; i < s.frames.size(); ++i) EXPECT_EQ(s.frames[i].moved, 1u << 5);
}

TEST(SpinFrames, AStoredSpeedOutsideTheFiveRunsAsItsNearest) {
  const ReelTops target = tops(9, 2, 18, 11, 20);
  EXPECT_EQ(spin(target, 3).after, spin(target, 2).after);
  EXPECT_EQ(spin(target, 0).after, spin(target, 1).after);
  EXPECT_EQ(spin(target, 500).after, spin(target, 10).after);
  EXPECT_EQ(game::rules::spinPauseTotal(target, 500), game::rules::spinPauseTotal(target, 10));
}

TEST(SpinFrames, PauseTotalIsTheSumOfTheFramePauses) {
  // Stop 1 at speed 1: 31 frames of 14 ms, ten each of 16, 18, 19 and 20 ms,
  // thirteen of 10 ms.
  EXPECT_EQ(game::rules::spinPauseTotal(tops(1, 1, 1, 1, 1), 1), 31 * 14 + 10 * (16 + 18 + 19 + 20) + 13 * 10);
}

}  // namespace
