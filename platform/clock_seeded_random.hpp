// The game's pseudo-random draws: a fresh seed from the clock before every
// draw.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.hpp"

namespace platform {

class ClockSeededRandom final : public Random {
 public:
  // Nanoseconds from any fixed origin.
  using Clock = std::function<std::int64_t()>;

  ClockSeededRandom();  // the system clock
  explicit ClockSeededRandom(Clock clock);

  double draw() override;

 private:
  Clock clock_;
  std::uint64_t draws_ = 0;
};

// The mixer used to turn a clock reading and a draw count into a seed.
std::uint64_t splitmix64(std::uint64_t x);

}  // namespace platform
