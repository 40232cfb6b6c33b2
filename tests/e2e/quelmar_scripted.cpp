// The game as shipped, except that its first draws are given: the end-to-end
// tests reach a feature or a known win without waiting on luck. The draws are
// read from QUELMAR_DRAWS, numbers in [0, 1) separated by blanks or commas;
// once they are used up the clock-seeded draws take over.
#include "platform/clock_seeded_random.hpp"
#include "ui/run_on_desktop.hpp"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>

namespace {

class ScriptedDraws final : public platform::Random {
 public:
  explicit ScriptedDraws(std::deque<double> script) : script_(std::move(script)) {}
  double draw() override {
    if (script_.empty()) return clock_.draw();
    const double u = script_.front();
    script_.pop_front();
    return u;
  }

 private:
  std::deque<double> script_;
  platform::ClockSeededRandom clock_;
};

bool parseDraws(const char* text, std::deque<double>& draws) {
  std::string list = text ? text : "";
  for (char& ch : list)
    if (ch == ',') ch = ' ';
  std::istringstream in(list);
  std::string item;
  while (in >> item) {
    char* end = nullptr;
    const double u = std::strtod(item.c_str(), &end);
    if (*end != '\0' || !(u >= 0.0 && u < 1.0)) {
      std::fprintf(stderr, "quelmar_scripted: not a draw in [0, 1): %s\n", item.c_str());
      return false;
    }
    draws.push_back(u);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::deque<double> draws;
  if (!parseDraws(std::getenv("QUELMAR_DRAWS"), draws)) return 2;
  ScriptedDraws random(std::move(draws));
  return ui::runOnDesktop(argc, argv, random);
}
