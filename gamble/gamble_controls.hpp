// What the gamble panel and the picks both write: the stake captions, and the
// round controls given back when a gamble ends.
#pragma once

#include "controls/main_context.hpp"

#include <cstdint>

namespace gamble {

// "At Risk  " with the stake, and the prizes of a colour and of a suit pick.
// A prize whose amount overflows keeps its previous text.
void showStake(controls::MainControls& controls, std::int32_t stake);

// The gamble's panel; only these show and hide it. While it shows, the
// gamble is open: that is what the side windows ask. Its opening also locks
// the round, in the Gamble phase.
void showPanel(const controls::MainContext& context);
void hidePanel(const controls::MainContext& context);

// The gamble is over: the panel closes and the round controls come back.
void endGamble(const controls::MainContext& context);

// Ends the gamble on every way out of a scope, a failure included: a panel
// left open with no stake held would take no pick and no collect, and would
// keep the round locked for good. Kept open, the gamble goes on. A failure
// may have come after the stake moved and before the credit showed it.
class GambleEnding {
 public:
  explicit GambleEnding(const controls::MainContext& context) : c_(context) {}
  ~GambleEnding() {
    if (done_) return;
    endGamble(c_);
    c_.controls.showCredit(c_.state.record.bank);
  }
  GambleEnding(const GambleEnding&) = delete;
  GambleEnding& operator=(const GambleEnding&) = delete;

  void endNow() {
    done_ = true;
    endGamble(c_);
  }
  void keepOpen() { done_ = true; }

 private:
  const controls::MainContext& c_;
  bool done_ = false;
};

}  // namespace gamble
