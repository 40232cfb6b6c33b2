// What a round under way owes the player if the program ends now. Each
// subsystem that holds the player's money in the middle of a round adds how
// to pay it out; closing runs them all before the record is saved, so ending
// the program never loses a decided win. A round that fails part-way runs
// them too before it gives the round back, so the next bet loses none either.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace state {

class OwedOnClose {
 public:
  // Pay-outs run in the order added: a later one may build on an earlier one.
  void add(std::function<void()> payOut) { payOuts_.push_back(std::move(payOut)); }

  // A pay-out that fails is reported and skipped; the others still run, and
  // the record is still saved after them.
  void payAll() const noexcept {
    for (const auto& payOut : payOuts_) {
      try {
        payOut();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "quelmar: paying out what the round owes: %s; skipped\n", e.what());
      } catch (...) {
        std::fprintf(stderr, "quelmar: paying out what the round owes: unknown failure; skipped\n");
      }
    }
  }

 private:
  std::vector<std::function<void()>> payOuts_;
};

}  // namespace state
