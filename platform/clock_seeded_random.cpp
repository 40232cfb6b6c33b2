#include "platform/clock_seeded_random.hpp"

#include <chrono>
#include <random>
#include <utility>

namespace platform {

std::uint64_t splitmix64(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

namespace {

std::int64_t systemNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ClockSeededRandom::ClockSeededRandom() : ClockSeededRandom(systemNanoseconds) {}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) {}

double ClockSeededRandom::draw() {
  // Draws can follow one another within one clock tick. Mixing in the draw
  // count keeps every seed new, so a reseed never returns to a state already
  // drawn from while the clock stands still; splitmix64 is a bijection, so
  // distinct inputs stay distinct seeds.
  const auto reading = static_cast<std::uint64_t>(clock_());
  const std::uint64_t seed = splitmix64(splitmix64(reading) + ++draws_ * 0xd1342543de82ef95ULL);
  std::mt19937_64 engine(seed);
  // 53 random bits scaled into [0, 1); never 1.
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace platform
