#include "gamble/rules/result_slide.hpp"

namespace rules {

int slideTop(int frame) {
  return kSlideFirstTop + (kSlideLastTop - kSlideFirstTop) * frame / (kSlideFrames - 1);
}

}  // namespace rules
