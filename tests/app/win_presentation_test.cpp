// The win presentation in virtual time, through the timer ticks of the real
// window: the lines a player sees flashing, the clams and the walking wild in
// their cells, and the win counted up in the labels. Each display starts from
// a real bet through the window's buttons, with chosen reel stops.
#include "game/rules/money.hpp"
#include "game/rules/payline_drawing.hpp"
#include "presentation/win_line_flasher.hpp"
#include "tests/game/base_game_fixture.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Stops = std::array<int, 5>;

// Stops found with the rules for each kind of result, 20 lines, 1 coin a line.
constexpr Stops kLine7Only{1, 1, 2, 1, 11};       // line 7, three from the right: 5 coins
constexpr Stops kLines2And9Of10{1, 1, 3, 22, 4};  // with 10 lines: lines 2 and 9
constexpr Stops kLines3And18{1, 1, 20, 19, 6};    // line 3 from the left, 18 from the right
constexpr Stops kClamsOnly{1, 1, 1, 1, 7};        // three clams, no line: 60 coins
constexpr Stops kFeatureNoPay{19, 1, 1, 1, 1};    // feature won, nothing paid

// What the buttons play(i) and payline(i) choose.
constexpr std::array<int, 7> kCoinsOf{0, 1, 2, 3, 5, 10, 20};
constexpr std::array<int, 6> kLinesOf{0, 1, 5, 10, 15, 20};
template <std::size_t N>
int buttonFor(const std::array<int, N>& table, int value) {
  return static_cast<int>(std::find(table.begin() + 1, table.end(), value) - table.begin());
}

// What the flasher shows after one tick: the traced line, "+" or "-" for
// the segments, the hidden markers and the covered cells.
struct Seen {
  int line;
  std::string phase;
  std::vector<int> hiddenMarkers;
  std::vector<int> cells;
};

class WinPresentationTest : public BaseGameTest {
 protected:
  void SetUp() override {
    BaseGameTest::SetUp();
    // The count-up on (a new record has it off), and a history long enough
    // that the payout cap lets a won feature stand.
    start({{"bank", 1000}, {"winroll", 1}, {"total", 50000}, {"wager", 100000}, {"games", 1000}});
  }

  // A bet of `coins` a line on `lines` paylines, by the window's buttons,
  // whose reels stop at `at`; the flasher pauses are counted from its end.
  void betOn(const Stops& at, int coins = 1, int lines = 20) {
    choosePaylines(lines);
    stops(at);
    const int button = buttonFor(kCoinsOf, coins);
    ASSERT_LT(button, static_cast<int>(kCoinsOf.size())) << "no bet button for " << coins << " coins";
    bet(button);
    ASSERT_EQ(vp.random.script.size(), 0u) << "the bet did not draw its stops";
    pausesBefore = flasherPauses();
  }
  // A game that wins nothing: the round's clearing of the last result,
  // before a display is set up by hand.
  void clearedByALosingBet() { betOn(kLosing); }

  void choosePaylines(int lines) {
    const int button = buttonFor(kLinesOf, lines);
    ASSERT_LT(button, static_cast<int>(kLinesOf.size())) << "no payline button for " << lines << " lines";
    click(QStringLiteral("payline(%1)").arg(button));
  }

  // "+" when all six segments show, "-" when none does.
  std::string segments() {
    int shown = 0;
    for (int k = 1; k <= 6; ++k) shown += c().Lineflash[k]->isVisible() ? 1 : 0;
    return shown == 6 ? "+" : shown == 0 ? "-" : "?";
  }
  // The payline whose drawing the six segments trace now, 0 for none.
  int tracedLine() {
    for (int line = 1; line <= 20; ++line) {
      const auto row = game::rules::paylineDrawing(line);
      bool all = true;
      for (int k = 1; k <= 6; ++k) {
        const auto& e = row->segments[static_cast<std::size_t>(k - 1)];
        const controls::LineControl& seg = *c().Lineflash[k];
        all = all && seg.x1() == e.x1 && seg.y1() == e.y1 && seg.x2() == e.x2 && seg.y2() == e.y2 &&
              seg.color() == row->colour;
      }
      if (all) return line;
    }
    return 0;
  }
  std::vector<int> coveredCells() {
    std::vector<int> cells;
    for (int n = 1; n <= 15; ++n)
      if (c().flasher[n]->isVisible()) cells.push_back(n);
    return cells;
  }
  std::vector<int> hiddenMarkers() {
    std::vector<int> lines;
    for (int n = 1; n <= 20; ++n)
      if (!c().l[n]->isVisible()) lines.push_back(n);
    return lines;
  }
  int flasherPauses() { return static_cast<int>(std::count(vp.time.sleeps().begin(), vp.time.sleeps().end(), 150)); }
  int pausesBefore = 0;

  // What a player sees after each of the next n flasher ticks, sampled
  // between one tick's pause and the next tick.
  std::vector<Seen> flashTicks(int n, bool first) {
    std::vector<Seen> seen;
    for (int i = 0; i < n; ++i) {
      vp.time.advance(i == 0 && first ? 400 : 250);
      seen.push_back({tracedLine(), segments(), hiddenMarkers(), coveredCells()});
    }
    return seen;
  }

  // The win labels each time they change over ms of virtual time; a check
  // runs after every event served.
  std::vector<QString> winCaptions(std::int64_t ms, const std::function<void()>& check = {}) {
    std::vector<QString> captions;
    QString last = c().LABWIN->caption();
    vp.time.runUntil(
        [&] {
          if (check) check();
          if (c().LABWIN->caption() != last) captions.push_back(last = c().LABWIN->caption());
          return false;
        },
        ms);
    return captions;
  }
};

std::string phases(const std::vector<Seen>& seen) {
  std::string out;
  for (const auto& s : seen) out += s.phase;
  return out;
}

// ------------------------------------------------------------ flasher

TEST_F(WinPresentationTest, OneWinningLineBlinksNineTicksWithItsMarkerOpposite) {
  betOn(kLine7Only);
  ASSERT_EQ(s().winLine[7], 7);
  ASSERT_EQ(s().winShape[7], 7);

  const auto seen = flashTicks(27, true);
  // The first showing starts off, every later one on; the ninth tick is off.
  EXPECT_EQ(phases(seen), "-+-+-+-+-" "+-+-+-+--" "+-+-+-+--");
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("tick " + std::to_string(i + 1));
    EXPECT_EQ(seen[i].line, 7);
    const bool on = seen[i].phase == "+";
    EXPECT_EQ(seen[i].hiddenMarkers, on ? std::vector<int>{7} : std::vector<int>{});
    // Three from the right: the line's cells on reels 3 to 5.
    EXPECT_EQ(seen[i].cells, on ? (std::vector<int>{8, 10, 15}) : std::vector<int>{});
  }
  // Red, and its piece between reels 2 and 3 slants from the lower row up.
  EXPECT_EQ(c().Lineflash[1]->color(), 0x000000FFu);
  EXPECT_EQ(std::vector<int>({c().Lineflash[2]->x1(), c().Lineflash[2]->y1(), c().Lineflash[2]->x2(),
                              c().Lineflash[2]->y2()}),
            std::vector<int>({4080, 3660, 3870, 3870}));
  EXPECT_EQ(flasherPauses() - pausesBefore, 27);
  EXPECT_TRUE(c().Timer1->isEnabled());
}

TEST_F(WinPresentationTest, TwoWinningLinesTakeTurns) {
  betOn(kLines2And9Of10, 1, 10);
  const auto seen = flashTicks(36, true);

  std::vector<int> lines;
  for (const auto& s : seen) lines.push_back(s.line);
  std::vector<int> expected;
  for (int line : {2, 9, 2, 9}) expected.insert(expected.end(), 9, line);
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(phases(seen), "-+-+-+-+-" "+-+-+-+--" "+-+-+-+--" "+-+-+-+--");
  // Each line blinks its own cells and marker; the other's marker was left shown.
  EXPECT_EQ(seen[1].cells, (std::vector<int>{7, 12, 13}));
  EXPECT_EQ(seen[1].hiddenMarkers, std::vector<int>{2});
  EXPECT_EQ(seen[9].cells, (std::vector<int>{9, 10, 14}));
  EXPECT_EQ(seen[9].hiddenMarkers, std::vector<int>{9});
}

TEST_F(WinPresentationTest, FewerPaylinesChosenDuringADisplayDropTheLinesNoLongerPlayed) {
  betOn(kLines3And18);
  const auto before = flashTicks(3, true);
  EXPECT_EQ(phases(before), "-+-");

  choosePaylines(10);
  const auto after = flashTicks(26, false);
  std::vector<int> lines;
  for (const auto& s : after) lines.push_back(s.line);
  // Line 3 goes on, its fourth tick now off; line 18 never comes again.
  EXPECT_EQ(lines, std::vector<int>(26, 3));
  EXPECT_EQ(phases(after), "-+-+--" "+-+-+-+--" "+-+-+-+--" "+-");
  EXPECT_TRUE(c().l[18]->isVisible());
}

TEST_F(WinPresentationTest, NoWinningLineLeftStopsTheFlasherWithTheLastDrawingKept) {
  betOn(kLines3And18);
  const auto before = flashTicks(2, true);
  ASSERT_EQ(before.back().phase, "+");

  choosePaylines(1);
  const int pauses = flasherPauses();
  vp.time.advance(250);
  EXPECT_FALSE(c().Timer1->isEnabled());
  EXPECT_EQ(flasherPauses(), pauses);
  // Shown segments and the hidden marker stay as the last on tick left them.
  EXPECT_EQ(segments(), "+");
  EXPECT_EQ(tracedLine(), 3);
  EXPECT_EQ(hiddenMarkers(), std::vector<int>{3});
}

TEST_F(WinPresentationTest, NothingToShowStopsTheFlasherAtItsFirstTick) {
  struct Case {
    const char* what;
    Stops stops;
    bool featureDriverOn;
  };
  const Case cases[] = {
      {"clams only", kClamsOnly, false},
      {"feature won without a pay", kFeatureNoPay, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    betOn(k.stops);
    ASSERT_TRUE(c().Timer1->isEnabled());
    const int pauses = flasherPauses();
    vp.time.advance(250);
    EXPECT_FALSE(c().Timer1->isEnabled());
    EXPECT_EQ(c().Timerfeature->isEnabled(), k.featureDriverOn);
    EXPECT_EQ(segments(), "-");
    EXPECT_EQ(hiddenMarkers(), std::vector<int>{});
    EXPECT_EQ(flasherPauses(), pauses);
  }
}

// Free game 8: the walking wild stands on cell 8 and five of a kind paid on
// line 1 through it, as the free game's evaluation leaves it.
TEST_F(WinPresentationTest, FreeGameKeepsTheWildCoveredAndStartsTheDriverOnlyAtTwo) {
  for (std::int16_t trigger : {2, 3, 4, 5}) {
    SCOPED_TRACE("featureTrigger " + std::to_string(trigger));
    clearedByALosingBet();
    c().Timerfeature->setEnabled(false);
    s().freeGameNumber = 8;
    s().featureTrigger = trigger;
    s().outcome.featureWildCell = {0, 0, 0, 8, 0, 0};
    s().winLine = {};
    s().winLine[1] = 1;
    s().winShape[1] = 5;
    s().currentLine = s().linesPlayed + 1;
    c().Timer1->setEnabled(true);

    const auto seen = flashTicks(4, true);
    EXPECT_EQ(phases(seen), "-+-+");
    for (const auto& t : seen)
      EXPECT_EQ(t.cells, t.phase == "+" ? (std::vector<int>{2, 5, 8, 11, 14}) : std::vector<int>{8});
    EXPECT_EQ(c().Timerfeature->isEnabled(), trigger == 2);
  }
}

// What each call that steers the flasher's next tick does to the ticks that
// follow, on lines 3 and 18. Each tick reads as the traced line and its phase.
TEST_F(WinPresentationTest, TheCallsThatSteerTheFlasherDoWhatTheySay) {
  struct Case {
    const char* name;
    std::function<void(presentation::WinLineFlasher&)> steer;
    int ticks;
    std::string seen;
  };
  const Case cases[] = {
      {"start from the first line, whatever was left",
       [](presentation::WinLineFlasher& f) {
         f.searchFromLine(18);
         f.ticksLeftOnLine(1);
         f.nextTickOff(5);
         f.startFromFirstLine();
       },
       3, "3+3-3+"},
      {"next tick off", [](presentation::WinLineFlasher& f) { f.nextTickOff(16); }, 2, "3-3+"},
      {"next tick off, from the clearing's value", [](presentation::WinLineFlasher& f) { f.nextTickOff(21); }, 2,
       "3-3+"},
      {"search from a line between the winners", [](presentation::WinLineFlasher& f) { f.searchFromLine(6); }, 1,
       "18+"},
      {"search from past the played lines", [](presentation::WinLineFlasher& f) { f.searchFromLine(19); }, 1, "3+"},
      {"three ticks left on the line in hand",
       [](presentation::WinLineFlasher& f) {
         f.searchFromLine(3);
         f.ticksLeftOnLine(3);
       },
       4, "3+3-3-18+"},
      {"six ticks left on the line in hand",
       [](presentation::WinLineFlasher& f) {
         f.searchFromLine(3);
         f.ticksLeftOnLine(6);
       },
       7, "3+3-3+3-3+3-18+"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    betOn(kLines3And18);
    ASSERT_EQ(s().winLine[3], 3);
    ASSERT_EQ(s().winLine[18], 18);
    // Only the ticks made here run.
    for (auto* timer : {c().Timer1.get(), c().Timer2.get(), c().Timer4.get(), c().Timerwincounter.get()})
      timer->setEnabled(false);
    presentation::WinLineFlasher flasher(w().context());
    flasher.startFromFirstLine();
    k.steer(flasher);
    std::string seen;
    for (int i = 0; i < k.ticks; ++i) {
      w().gate.enter("Timer1_Timer", [&] { flasher.Timer1_Timer(); });
      seen += std::to_string(tracedLine()) + segments();
    }
    EXPECT_EQ(seen, k.seen);
    flasher.stop();
  }
}

// ------------------------------------------------------------ cell animations

TEST_F(WinPresentationTest, ClamsOpenSlowlyCloseQuicklyAndRestBetweenCycles) {
  betOn(kClamsOnly);
  ASSERT_TRUE(c().Timer2->isEnabled());
  const std::int64_t start = vp.time.now();

  std::vector<int> clamCells;
  for (int r = 1; r <= 5; ++r)
    if (s().outcome.scatterCell[r]) clamCells.push_back(s().outcome.scatterCell[r]);
  ASSERT_EQ(clamCells.size(), 3u);

  auto frameIn = [&](int cell) {
    const qint64 key = c().flasher[cell]->picture().cacheKey();
    for (int n = 1; n <= c().ImageList1.count(); ++n)
      if (c().ImageList1.picture(n).cacheKey() == key) return n;
    return 0;
  };
  std::vector<std::pair<std::int64_t, int>> frames;
  int last = frameIn(clamCells[0]);
  vp.time.runUntil(
      [&] {
        const int frame = frameIn(clamCells[0]);
        for (int cell : clamCells) {
          EXPECT_EQ(frameIn(cell), frame) << "cell " << cell;
          if (frame != 10) {
            EXPECT_TRUE(c().flasher[cell]->isVisible());
          }
        }
        if (frame != last) frames.emplace_back(vp.time.now() - start, last = frame);
        return false;
      },
      3600);

  const std::vector<std::pair<std::int64_t, int>> expected{
      {200, 1},  {700, 2},  {1200, 3}, {1700, 4}, {1750, 5}, {1800, 6}, {1850, 7},
      {1900, 8}, {1950, 9},
      // The closed clam rests 100 ms, then frame 1 shows for 50 ms.
      {2100, 1}, {2150, 2}, {2650, 3}, {3150, 4}, {3200, 5}, {3250, 6}, {3300, 7},
      {3350, 8}, {3400, 9}, {3550, 1}, {3600, 2},
  };
  EXPECT_EQ(frames, expected);
}

TEST_F(WinPresentationTest, ANewClamRunGoesOnFromWhereTheLastStopped) {
  betOn(kClamsOnly);
  vp.time.advance(1820);
  ASSERT_EQ(s().scatterAnimFrame, 6);
  c().Timer2->setEnabled(false);

  betOn(kClamsOnly);
  const auto& clams = s().outcome.scatterCell;
  const int cell = *std::find_if(clams.begin() + 1, clams.end(), [](std::int16_t c) { return c != 0; });
  vp.time.advance(49);
  EXPECT_EQ(c().flasher[cell]->picture().cacheKey(), c().ImageList1.picture(10).cacheKey());
  vp.time.advance(1);
  EXPECT_EQ(c().flasher[cell]->picture().cacheKey(), c().ImageList1.picture(7).cacheKey());
}

TEST_F(WinPresentationTest, TheWalkingWildTurnsIntoTheOrcaOnceThenSpouts) {
  clearedByALosingBet();
  s().freeGameNumber = 8;
  s().outcome.featureWildCell = {0, 0, 0, 8, 0, 0};
  s().wildAnimFrame = 0;
  c().Timer4->setEnabled(true);

  std::vector<int> frames;
  for (int i = 0; i < 50; ++i) {
    vp.time.advance(100);
    ASSERT_TRUE(c().flasher[8]->isVisible());
    const qint64 key = c().flasher[8]->picture().cacheKey();
    int frame = 0;
    for (int n = 1; n <= c().ImageList2.count(); ++n)
      if (c().ImageList2.picture(n).cacheKey() == key) frame = n;
    frames.push_back(frame);
  }
  std::vector<int> expected;
  for (int f = 1; f <= 29; ++f) expected.push_back(f);
  for (int f = 10; f <= 29; ++f) expected.push_back(f);
  expected.push_back(10);
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(coveredCells(), std::vector<int>{8});
}

// ------------------------------------------------------------ count-up

TEST_F(WinPresentationTest, BaseCountUpShowsTheCreditOnlyAtTheEnd) {
  betOn(kLine7Only, 2);  // 10 coins from a credit of 1000, flasher on
  ASSERT_EQ(s().spinWin, 10);
  c().Timerfeature->setEnabled(true);

  std::vector<QString> credits;
  const auto captions = winCaptions(300, [&] {
    if (credits.empty() || credits.back() != c().PANELBANK->caption()) credits.push_back(c().PANELBANK->caption());
  });
  EXPECT_EQ(captions, (std::vector<QString>{"1", "4", "7", "10"}));
  EXPECT_EQ(c().lblwin->caption(), QStringLiteral("$ 0.1"));
  EXPECT_EQ(credits, (std::vector<QString>{"960", "970"}));
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 9.7"));
  EXPECT_FALSE(c().Timerwincounter->isEnabled());
  EXPECT_FALSE(c().Timerfeature->isEnabled());
  EXPECT_EQ(s().winCountShown, 0);
  EXPECT_EQ(s().winCountStep, 0);
  EXPECT_EQ(s().spinWin, 10);
}

TEST_F(WinPresentationTest, BaseCountUpWithoutFlashingAndWithWinRollOff) {
  struct Case {
    std::int16_t winRoll;
    std::vector<QString> captions;
  };
  const Case cases[] = {
      // Timer1 stops at 250 ms, finding no line; from then on the step is not tripled.
      {1, {"1", "4", "7", "10", "13", "14", "15"}},
      {0, {"60"}},
  };
  for (const Case& k : cases) {
    s().record.winRoll = k.winRoll;
    betOn(kClamsOnly);
    const auto captions = winCaptions(350);
    EXPECT_EQ(captions, k.captions) << k.winRoll;
  }
}

TEST_F(WinPresentationTest, CountUpStepsAtTheTableBoundaries) {
  struct Case {
    std::int16_t featureTrigger;
    bool flashing;
    std::int32_t shownBefore;
    std::vector<QString> captions;
  };
  const Case cases[] = {
      {0, false, 199, {"200", "201"}}, {0, true, 199, {"200", "203"}},
      {0, false, 200, {"201", "206"}}, {0, true, 200, {"201", "216"}},
      {3, false, 99, {"100", "101"}},  {3, true, 99, {"100", "101"}},
      {3, false, 100, {"101", "111"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.featureTrigger) + (k.flashing ? " flashing " : " ") + std::to_string(k.shownBefore));
    clearedByALosingBet();
    s().winLine = {};
    s().featureTrigger = k.featureTrigger;
    s().spinWin = 1000;
    s().featureTotal = 1000;
    s().winCountShown = k.shownBefore;
    s().winCountStep = 1;
    c().LABWIN->setCaption({});
    c().Timer1->setEnabled(k.flashing);
    c().Timerwincounter->setEnabled(true);
    EXPECT_EQ(winCaptions(100), k.captions);
    c().Timerwincounter->setEnabled(false);
  }
}

TEST_F(WinPresentationTest, FeatureCountUpHoldsTheDriverOffUntilItEnds) {
  struct Case {
    std::int32_t totalBefore;
    std::int32_t pay;
    std::int16_t winRoll;
    std::vector<QString> captions;
  };
  const Case cases[] = {
      {40, 12, 1, {"41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51", "52"}},
      {40, 12, 0, {"41", "42", "43", "44", "45", "46", "47", "48", "49", "50", "51", "52"}},
      // A free game that paid nothing shows the total on the first tick.
      {40, 0, 1, {"40"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.pay) + " winRoll " + std::to_string(k.winRoll));
    clearedByALosingBet();
    s().record.bank = 500;
    c().showCredit(123);
    s().record.winRoll = k.winRoll;
    s().featureTrigger = 3;
    s().featureTotal = k.totalBefore + k.pay;
    s().spinWin = k.pay;
    s().winCountShown = 0;
    s().winCountStep = k.pay > 0 ? 1 : 0;
    c().LABWIN->setCaption({});
    c().Timerfeature->setEnabled(true);  // as the flasher may have left it
    c().Timerwincounter->setEnabled(true);

    const std::int64_t start = vp.time.now();
    bool heldOff = true;
    const auto captions = winCaptions(1000, [&] {
      if (c().Timerwincounter->isEnabled() && vp.time.now() > start) heldOff = heldOff && !c().Timerfeature->isEnabled();
    });
    EXPECT_EQ(captions, k.captions);
    EXPECT_TRUE(heldOff);
    EXPECT_TRUE(c().Timerfeature->isEnabled());
    EXPECT_FALSE(c().Timerwincounter->isEnabled());
    EXPECT_EQ(s().spinWin, 0);
    EXPECT_EQ(c().lblwin->caption(), QString::fromStdString(game::rules::moneyDisplay(k.totalBefore + k.pay)));
    // The credit is the close's to show.
    EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("123"));
  }
}

}  // namespace
