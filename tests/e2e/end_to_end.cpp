/*
 * Holds the shared helpers behind the EndToEnd scenarios: the paths of the built programs, the
 * draw values and record text fed to the scripted game, and waits that follow the game only
 * through what the X screen shows. Controls are found through one WindowMap, built on first use
 * and kept for the whole run until forgetMap drops it. Clicks add the map's offsets to the main
 * window's top-left corner. Each wait hands a condition and a time limit to waitFor, and the
 * picture checks compare grabbed pixels rather than the game's state.
 */
#include "tests/e2e/end_to_end.hpp"

#include "game/rules/reels.hpp"

#include <QColor>
#include <QDir>

namespace e2e {

QString gameBinary() { return QStringLiteral(QUELMAR_BINARY); }
QString scriptedBinary() { return QStringLiteral(QUELMAR_SCRIPTED_BINARY); }
QString artefacts() { return QStringLiteral(QUELMAR_ARTEFACTS); }

// Gives the centre of the stop's slice of [0,1) when stops count from 1, so the draw sits far from
// either edge of the slice.
double stopDraw(int stop) { return (stop - 0.5) / game::rules::kStops; }
// Works the same way over four cards: card 1 gives 0.125 and card 4 gives 0.875.
double cardDraw(int card) { return (card - 0.5) / 4.0; }

QString drawList(std::initializer_list<double> draws) {
  QStringList items;
  // Seventeen significant digits let each double be read back exactly.
  for (double u : draws) items.append(QString::number(u, 'g', 17));
  return items.join(u' ');
}

QByteArray recordFile(qint64 winroll, qint64 reelspeed, qint64 invested, qint64 wager, qint64 total, qint64 bank,
                      qint64 games, const QString& player) {
  return QStringLiteral("[player1]\nwinroll=%1\nreelspeed=%2\namountinvested=%3\nwager=%4\ntotal=%5\nbank=%6\n"
                        "games=%7\ncurrentplayer=%8\n")
      .arg(winroll)
      .arg(reelspeed)
      .arg(invested)
      .arg(wager)
      .arg(total)
      .arg(bank)
      .arg(games)
      .arg(player)
      .toUtf8();
}

namespace {

// A function-local static lets every fixture share one map. The static itself would only be
// destroyed at program exit, after QApplication, so main empties it first through forgetMap.
std::unique_ptr<WindowMap>& builtMap() {
  static std::unique_ptr<WindowMap> built;
  return built;
}

}  // namespace

WindowMap& EndToEnd::map() {
  // The map is built lazily, by which time main has already created the QApplication that its
  // widgets need.
  if (!builtMap()) builtMap() = std::make_unique<WindowMap>();
  return *builtMap();
}

void EndToEnd::forgetMap() { builtMap().reset(); }

void EndToEnd::click(const XWindow& main, const QString& control) const {
  // ASSERT_TRUE returns only from this helper, and the calling test carries on after a failed
  // click.
  ASSERT_TRUE(input.click(at(main, map().main(control)))) << control.toStdString();
}

void EndToEnd::menu(const XWindow& main, const QString& command) const {
  ASSERT_TRUE(input.click(at(main, map().menu(command)))) << command.toStdString();
}

bool EndToEnd::looksEnabled(const XWindow& main, const QString& control) const {
  // mainRect is relative to the main window, so it is shifted into screen coordinates.
  const QImage image = screen.grab(map().mainRect(control).translated(main.geometry.topLeft()));
  if (image.isNull()) return false;
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) coloured += QColor(image.pixel(x, y)).hsvSaturation() > 80;
  // More than a tenth of the pixels must be coloured: a 40×20 button needs at least 81.
  return coloured * 10 > image.width() * image.height();
}

bool EndToEnd::playGame(const XWindow& main, const std::function<void()>& start,
                        std::chrono::milliseconds limit) const {
  start();
  // The bet locks the round before the reels move; the spin lasts about a
  // second, so the grey buttons are seen.
  if (!waitFor([&] { return !looksEnabled(main, "play(1)"); }, 5s)) return false;
  return waitFor([&] { return looksEnabled(main, "play(1)"); }, limit);
}

std::optional<XWindow> waitForPlacedWindow(const XScreen& screen, qint64 pid,
                                           const std::function<bool(const QString&)>& title) {
  // A window may be moved to its place after it is shown: it is taken once
  // it has stood still for a moment.
  std::optional<XWindow> found;
  QRect last;
  int still = 0;
  waitFor(
      [&] {
        found = screen.find(pid, title);
        // still counts consecutive polls that see the same geometry, and it drops to 0 whenever
        // the window is missing or has moved.
        still = found && found->geometry == last ? still + 1 : 0;
        if (found) last = found->geometry;
        return still >= 10;
      },
      30s);
  // A window that is found but still moving when the 30 s run out counts as not found.
  return still >= 10 ? found : std::nullopt;
}

std::optional<XWindow> EndToEnd::waitForWindow(const GameRun& run, const QString& titlePrefix) const {
  return waitForPlacedWindow(screen, run.pid(), [&](const QString& t) { return t.startsWith(titlePrefix); });
}

bool EndToEnd::waitUntilGone(const GameRun& run, const QString& titlePrefix) const {
  return waitFor(
      [&] { return !screen.find(run.pid(), [&](const QString& t) { return t.startsWith(titlePrefix); }); }, 30s);
}

bool EndToEnd::waitForTitle(const GameRun& run, const QString& title) const {
  return waitFor([&] { return screen.find(run.pid(), [&](const QString& t) { return t == title; }).has_value(); },
                 30s);
}

namespace {

// The labels size themselves to their text, to the right, up to the win's.
QRect creditCorner(const WindowMap& map, const XWindow& main) {
  // The area runs from the bank panel's left edge and the credit label's top to one pixel before
  // the win label, and down to the bank panel's bottom.
  const QRect bank = map.mainRect("PANELBANK"), dollars = map.mainRect("Lblcredit");
  return QRect(QPoint(bank.left(), dollars.top()), QPoint(map.mainRect("LABWIN").left() - 1, bank.bottom()))
      .translated(main.geometry.topLeft());
}

bool hasDrawing(const QImage& image) {
  if (image.isNull()) return false;
  // A uniform area means nothing is painted yet, so any pixel that differs from the top-left one
  // counts as drawing.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != image.pixel(0, 0)) return true;
  return false;
}

}  // namespace

QImage EndToEnd::shownCredit(const XWindow& main) const {
  QImage now;
  // On timeout the last grab is returned, which may be blank or null.
  waitFor([&] { return hasDrawing(now = screen.grab(creditCorner(map(), main))); }, 30s);
  return now;
}

bool EndToEnd::creditComesToShow(const XWindow& main, const QImage& expected, std::chrono::milliseconds limit) const {
  // Equality is exact per pixel, so expected must come from the same window place and size.
  return waitFor([&] { return screen.grab(creditCorner(map(), main)) == expected; }, limit);
}

void EndToEnd::shot(const QRect& area, const QString& name) const {
  const QString folder = artefacts();
  QDir().mkpath(folder);
  screen.grab(area).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace e2e
