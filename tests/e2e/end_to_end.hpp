// What every end-to-end scenario shares: the game's programs, the X screen,
// real input, where the controls lie, and the waits that follow the game
// through what it shows.
#pragma once

#include "tests/e2e/game_run.hpp"
#include "tests/e2e/window_map.hpp"
#include "tests/e2e/x_input.hpp"
#include "tests/e2e/x_screen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace e2e {

using namespace std::chrono_literals;

QString gameBinary();
QString scriptedBinary();
// Photographs land here: <build>/artefacts/e2e.
QString artefacts();

// A draw that gives a reel this stop, and one that gives the gamble this card.
double stopDraw(int stop);
double cardDraw(int card);
// QUELMAR_DRAWS for the scripted program.
QString drawList(std::initializer_list<double> draws);

// A record of machine 1 as the store holds it.
QByteArray recordFile(qint64 winroll, qint64 reelspeed, qint64 invested, qint64 wager, qint64 total, qint64 bank,
                      qint64 games, const QString& player);

// A window of `pid` whose title passes, once it is mapped and in its place.
std::optional<XWindow> waitForPlacedWindow(const XScreen& screen, qint64 pid,
                                           const std::function<bool(const QString&)>& title);

class EndToEnd : public ::testing::Test {
 public:
  // Its widgets go before the application object does.
  static void forgetMap();

 protected:
  static WindowMap& map();

  QPoint at(const XWindow& w, QPoint p) const { return w.geometry.topLeft() + p; }
  void click(const XWindow& main, const QString& control) const;
  void menu(const XWindow& main, const QString& command) const;
  // A control looks enabled: pictures of disabled buttons are drawn grey.
  bool looksEnabled(const XWindow& main, const QString& control) const;
  // Runs `start`, which begins a base game, then waits for the round
  // controls to be locked and given back; false when that did not happen.
  bool playGame(const XWindow& main, const std::function<void()>& start,
                std::chrono::milliseconds limit = 90s) const;
  // A window of `run` with this title, once it is mapped and in its place.
  std::optional<XWindow> waitForWindow(const GameRun& run, const QString& titlePrefix) const;
  bool waitUntilGone(const GameRun& run, const QString& titlePrefix) const;
  // The exact title of the main window, once it reads so.
  bool waitForTitle(const GameRun& run, const QString& title) const;
  // The credit's corner of the main window, once something is drawn in it.
  QImage shownCredit(const XWindow& main) const;
  // Whether the credit's corner comes to show `expected` before the limit.
  bool creditComesToShow(const XWindow& main, const QImage& expected, std::chrono::milliseconds limit = 30s) const;
  // A photograph for people to look at.
  void shot(const QRect& area, const QString& name) const;

  XScreen screen;
  XInput input;
};

}  // namespace e2e
