// Resident memory of the game: idle after start-up, and its peak over play.
// The real window is shown on the display Qt is given and plays its sounds
// on the real output; only time is virtual, so a run of games, a gamble
// and a feature take seconds, with every frame still drawn.
//
// Usage: memory_use [games=60]   on an X display (DISPLAY=:N)
#include "platform/sound_player.hpp"
#include "platform/virtual/virtual_platform.hpp"
#include "tests/soak/soak_player.hpp"
#include "ui/quelm.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

// From here on the peak counts afresh.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Real events for a while: exposes, painting, the sound thread.
void settle(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

  platform::VirtualPlatform vp;
  platform::QtSoundPlayer sound;
  ui::quelm window(vp.platform().with({.sound = &sound}));
  window.Form_Load();
  const bool device = sound.waitForOutput(3000);
  settle(1500);
  const long idle = statusKb("VmRSS");
  resetPeak();

  auto click = [&](const QString& name) {
    if (auto* b = qobject_cast<QAbstractButton*>(window.controls.find(name)); b && b->isEnabled()) b->click();
  };
  auto draws = [&](std::initializer_list<int> stops) {
    for (int s : stops) vp.random.script.push_back((s - 0.5) / 22.0);
  };
  window.findChild<QAction*>(QStringLiteral("mnuquickcredit"))->trigger();
  std::mt19937 pick(1);
  std::uniform_int_distribution<int> stop(1, 22), noWild(1, 18);
  int played = 0;
  for (; played < games; ++played) {
    // Reel 1 never shows its wild here: the feature comes on its own below.
    draws({noWild(pick), stop(pick), stop(pick), stop(pick), stop(pick)});
    click(QStringLiteral("play(%1)").arg(1 + played % 3));
    // The win display and the count-up run out between games.
    vp.time.advance(3000);
    settle(5);
  }
  // A win of ten times the total bet (a clam on every reel), then a gamble.
  draws({1, 9, 1, 5, 7});
  click(QStringLiteral("play(1)"));
  vp.time.advance(500);
  click(QStringLiteral("doublebutton"));
  const bool gambled = !window.controls.pandouble->isHidden();
  const std::int32_t staked = window.state.amountAtRisk;
  for (int i = 0; i < 4; ++i) {
    vp.random.script.push_back(0.1);  // the ace of hearts: red wins
    click(QStringLiteral("betred"));
    settle(5);
  }
  const std::int32_t collected = window.state.amountAtRisk;
  click(QStringLiteral("cancelbet"));
  bool feature = false;
  if constexpr (soak::kGamePlaysFeature) {
    // Enough play for the payout cap to let a feature stand, then one.
    for (int i = 0; i < 100; ++i) {
      draws({2, 1, 2, 1, 4});
      click(QStringLiteral("play(1)"));
    }
    draws({20, 3, 3, 3, 9});
    click(QStringLiteral("play(1)"));
    auto* play = qobject_cast<QAbstractButton*>(window.controls.find(QStringLiteral("play(1)")));
    feature = !play->isEnabled();
    vp.time.runUntil([play] { return play->isEnabled(); }, 30 * 60 * 1000);
  }
  settle(1000);
  std::printf("sound device %s\n", device ? "open" : "none");
  std::printf("resident memory idle after start-up: %ld kB\n", idle);
  if (!gambled) std::printf("the gamble did not open\n");
  std::printf("peak over %d games, a gamble of four won picks (%d coins staked, %d collected)%s: %ld kB "
              "(resident at the end %ld kB)\n",
              played + 1, staked, collected, feature ? " and a feature" : "", statusKb("VmHWM"), statusKb("VmRSS"));
  return 0;
}
