/*
 * Integer interpolation: frame 20 gives 10 + 4730 * 20 / 40 = 2375.
 */
#include "gamble/rules/result_slide.hpp"

namespace gamble::rules {

int slideTop(int frame) {
  return kSlideFirstTop + (kSlideLastTop - kSlideFirstTop) * frame / (kSlideFrames - 1);
}

}  // namespace gamble::rules
