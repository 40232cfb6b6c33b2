#include "presentation/win_line_flasher.hpp"

#include "game/rules/payline_drawing.hpp"
#include "presentation/rules/win_line_flash.hpp"

namespace presentation {

namespace {

constexpr int kTickPauseMs = 150;

}  // namespace

WinLineFlasher::WinLineFlasher(const controls::MainContext& context) : c(context) {
  c.controls.Timer1->setHandler(c.gate.wrap("Timer1_Timer", [this] { Timer1_Timer(); }));
}

void WinLineFlasher::Timer1_Timer() {
  namespace pr = presentation::rules;
  state::GameState& s = c.state;

  const int winning = pr::winningPlayedLines(s.winLine, s.linesPlayed);
  // Every tick while the feature is won keeps its driver going, also the
  // tick that finds nothing to show.
  if (s.featureJustWon()) keepFeatureGoing();
  if (winning == 0) {
    stop();
    return;
  }

  const pr::FlashMove move = pr::nextFlash({s.currentLine, s.flashStep, s.flashPhase}, s.winLine, s.linesPlayed);
  s.currentLine = move.counters.currentLine;
  s.flashStep = move.counters.flashStep;
  s.flashPhase = move.counters.flashPhase;
  // Starting the lines again also keeps the driver on; an already running
  // driver keeps its pace.
  if (move.wrapped && s.featureJustWon()) keepFeatureGoing();

  const bool on = s.flashPhase == 1;
  // A line number without a drawing shows nothing and lets nothing run.
  if (const auto row = game::rules::paylineDrawing(s.winLine[s.currentLine])) {
    drawLine(*row, on);
    blinkCells(*row, s.winShape[s.currentLine], on);
    c.gate.letPendingEventsRun();
  }
  c.gate.pause(kTickPauseMs);
}

void WinLineFlasher::start() { c.controls.Timer1->setEnabled(true); }

void WinLineFlasher::stop() { c.controls.Timer1->setEnabled(false); }

bool WinLineFlasher::running() const { return c.controls.Timer1->isEnabled(); }

void WinLineFlasher::clearLines() {
  for (int n = 1; n <= 20; ++n) c.controls.l[n]->show();
  for (int k = 1; k <= 6; ++k) c.controls.Lineflash[k]->setVisible(false);
}

void WinLineFlasher::startFromFirstLine() {
  c.state.flashStep = 0;
  c.state.currentLine = 0;
  c.state.flashPhase = 0;
}

void WinLineFlasher::nextTickOff(std::int16_t phase) { c.state.flashPhase = phase; }

void WinLineFlasher::searchFromLine(int line) { c.state.currentLine = line; }

void WinLineFlasher::ticksLeftOnLine(int ticks) {
  c.state.flashStep = presentation::rules::kFlashTicksPerLine - ticks;
}

void WinLineFlasher::keepFeatureGoing() {
  if (pace_) pace_->resume();
}

void WinLineFlasher::drawLine(const game::rules::PaylineDrawing& row, bool on) {
  controls::MainControls& k = c.controls;
  for (int seg = 1; seg <= 6; ++seg) {
    const game::rules::LineSegment& e = row.segments[static_cast<std::size_t>(seg - 1)];
    k.Lineflash[seg]->setEnds(e.x1, e.y1, e.x2, e.y2);
  }
  for (int seg = 1; seg <= 6; ++seg) {
    k.Lineflash[seg]->setColor(row.colour);
    k.Lineflash[seg]->setVisible(on);
  }
  // The number marker blinks against the line.
  k.l[row.marker]->setVisible(!on);
}

void WinLineFlasher::blinkCells(const game::rules::PaylineDrawing& row, int mark, bool on) {
  for (int cell : presentation::rules::markedCells(row.cells, mark)) {
    c.controls.flasher[cell]->setVisible(on);
    // The walking wild's cell stays covered in both phases.
    if (cell == c.state.freeGameNumber) c.controls.flasher[cell]->setVisible(true);
  }
}

}  // namespace presentation
