// A started main window on virtual time, with a stored record, chosen reel
// stops and the player's buttons.
#pragma once

#include "game/rules/evaluation.hpp"
#include "game/rules/outcome.hpp"
#include "tests/app/window_fixture.hpp"

#include <QAbstractButton>
#include <QString>

#include <array>
#include <map>
#include <string>

class BaseGameTest : public WindowTest {
 protected:
  using Call = platform::RecordingSoundPlayer::Call;

  // Starts the program on a record of machine 1: "bank", "total", "wager",
  // "games", "amountinvested", "reelspeed".
  void start(const std::map<std::string, int>& record) {
    for (const auto& [key, value] : record)
      vp.settings.values.insert(QStringLiteral("player1/") + QString::fromStdString(key), QString::number(value));
    w().Form_Load();
    vp.sound.calls.clear();
  }

  // The reels of the next game stop here.
  void stops(const std::array<int, 5>& next) {
    for (int stop : next) vp.random.script.push_back((stop - 0.5) / 22.0);
  }

  void click(const QString& button) { find<QAbstractButton>(button)->click(); }
  void bet(int i) { click(QStringLiteral("play(%1)").arg(i)); }

  // How many times a sound was started since start-up.
  int played(const QByteArray& wave) const {
    int n = 0;
    for (const Call& call : vp.sound.calls) n += call.kind != Call::Stop && call.wave == wave ? 1 : 0;
    return n;
  }
  // The sounds started, stop sounds and clicks left out.
  std::vector<QByteArray> results() {
    std::vector<QByteArray> waves;
    for (const Call& call : vp.sound.calls)
      if (call.kind != Call::Stop && call.wave != w().sounds.sndWave114 && call.wave != w().sounds.sndWave117)
        waves.push_back(call.wave);
    return waves;
  }

  bool roundEnabled() {
    bool all = c().COINSIN->isEnabled();
    for (int i = 1; i <= 6; ++i) all = all && c().play[i]->isEnabled();
    for (int i = 1; i <= 5; ++i) all = all && c().payline[i]->isEnabled();
    return all;
  }
  bool roundLocked() {
    bool none = !c().COINSIN->isEnabled();
    for (int i = 1; i <= 6; ++i) none = none && !c().play[i]->isEnabled();
    for (int i = 1; i <= 5; ++i) none = none && !c().payline[i]->isEnabled();
    return none;
  }
  bool on(const char* timer) { return c().timer(timer)->isEnabled(); }

  QString saved(const char* key) { return vp.settings.values.value(QStringLiteral("player1/") + QLatin1String(key)); }
};

// One fresh window per row of a table of cases.
template <typename Case>
class BaseGameTable : public BaseGameTest, public ::testing::WithParamInterface<Case> {};

// Stops of known games at 20 lines and 1 coin a line.
inline constexpr std::array<int, 5> kLosing{2, 1, 2, 1, 4};
inline constexpr std::array<int, 5> kFeature{20, 3, 3, 3, 9};  // pays 5, one clam

// The pay of each free game 1..15 of the feature won at these stops, worked
// out with the rules' outcome and evaluation alone.
inline std::array<std::int32_t, 16> freeGamePays(const std::array<int, 5>& stops, int betPerLine = 1,
                                                 int linesPlayed = 20) {
  game::rules::ReelOutcome o;
  std::int16_t trigger = 0;
  game::rules::resolveBaseGame(stops, o, trigger);
  std::array<std::int32_t, 16> pays{};
  for (int n = 1; n <= game::rules::kFreeGames; ++n) {
    game::rules::resolveFreeGame(n, o, trigger);
    game::rules::Win win;
    game::rules::evaluateFreeGame(o, betPerLine, linesPlayed, win.record());
    pays[static_cast<std::size_t>(n)] = win.spinWin;
  }
  return pays;
}

inline std::int32_t sumOf(const std::array<std::int32_t, 16>& pays) {
  std::int32_t sum = 0;
  for (std::int32_t pay : pays) sum += pay;
  return sum;
}
