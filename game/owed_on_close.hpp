// What a round under way owes the player if the program ends now. Each
// subsystem that holds the player's money in the middle of a round adds how
// to pay it out; closing runs them all before the record is saved, so ending
// the program never loses a decided win.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class OwedOnClose {
 public:
  void add(std::function<void()> payOut) { payOuts_.push_back(std::move(payOut)); }
  void payAll() const {
    for (const auto& payOut : payOuts_) payOut();
  }

 private:
  std::vector<std::function<void()>> payOuts_;
};
