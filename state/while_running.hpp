// Marks a scope as running for as long as it runs: a flag is set on entry and
// cleared on every way out, a failure included; a count goes up on entry and
// down again on the way out, so nested scopes can be seen.
#pragma once

#include <type_traits>

namespace state {

template <typename Mark>
class WhileRunning {
  static_assert(std::is_same_v<Mark, bool> || std::is_integral_v<Mark>, "a flag or a count");

 public:
  explicit WhileRunning(Mark& mark) : mark_(mark) {
    if constexpr (std::is_same_v<Mark, bool>)
      mark_ = true;
    else
      ++mark_;
  }
  ~WhileRunning() {
    if constexpr (std::is_same_v<Mark, bool>)
      mark_ = false;
    else
      --mark_;
  }
  WhileRunning(const WhileRunning&) = delete;
  WhileRunning& operator=(const WhileRunning&) = delete;

 private:
  Mark& mark_;
};

}  // namespace state
