// The double-up gamble in the real window, in virtual time, with the cards
// chosen through the scripted draws.
#include "gamble/rules/result_slide.hpp"
#include "window_fixture.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include <vector>

namespace {

using controls::PictureButton;

class GambleTest : public WindowTest {
 protected:
  static constexpr std::int32_t kBankBefore = 1000;
  static constexpr std::int32_t kWonBefore = 5000;

  void SetUp() override {
    WindowTest::SetUp();
    start();
  }

  // A fresh window, shown, with its sounds loaded.
  void start() {
    window = std::make_unique<ui::quelm>(vp.platform());
    w().Form_Load();
  }

  // What settlement and the win display leave after a base game that won.
  void settledWin(std::int32_t win) {
    s().spinWin = win;
    leaveWinDisplay(win);
  }

  // What the close of a feature leaves: the total credited and offered.
  void settledFeature(std::int32_t total) {
    s().spinWin = 0;
    s().lastFeatureWin = total;
    leaveWinDisplay(total);
  }

  void leaveWinDisplay(std::int32_t credited) {
    s().record.bank = kBankBefore + credited;
    s().record.totalWon = kWonBefore + credited;
    c().showCredit(s().record.bank);
    c().doublebutton->setEnabled(true);
    for (auto* t : {c().Timer1.get(), c().Timer2.get(), c().Timer4.get(), c().Timerwincounter.get()})
      t->setEnabled(true);
    c().flasher[2]->show();
    c().flasher[8]->show();
    s().keyShortcutOn = true;
  }

  PictureButton* button(const char* name) { return find<PictureButton>(QString::fromLatin1(name)); }

  // Clicks a pick button with the card that the draw will give.
  void pick(const char* name, int card) {
    vp.random.script = {(card - 0.5) / 4.0};
    button(name)->press();
  }

  const QByteArray& lastSound() { return vp.sound.calls.back().wave; }

  bool roundControlsEnabled() {
    bool all = c().COINSIN->isEnabled();
    for (int i = 1; i <= 5; ++i) all = all && c().payline[i]->isEnabled();
    for (int i = 1; i <= 6; ++i) all = all && c().play[i]->isEnabled();
    return all;
  }
  bool roundControlsDisabled() {
    bool none = !c().COINSIN->isEnabled();
    for (int i = 1; i <= 5; ++i) none = none && !c().payline[i]->isEnabled();
    for (int i = 1; i <= 6; ++i) none = none && !c().play[i]->isEnabled();
    return none;
  }

  bool shows(const QPixmap& shown, int listPicture) {
    return shown.cacheKey() == c().imagelistcards.picture(listPicture).cacheKey();
  }

  // The cards the history strip shows, left to right.
  std::vector<int> strip() {
    std::vector<std::pair<int, int>> byLeft;
    for (int e = 1; e <= 5; ++e) {
      PictureButton* b = c().historypic[e];
      if (b->isHidden()) continue;
      int card = 0;
      for (int k = 1; k <= 4; ++k)
        if (shows(b->picture(), k + 5)) card = k;
      byLeft.emplace_back(b->x(), card);
    }
    std::sort(byLeft.begin(), byLeft.end());
    std::vector<int> cards;
    for (auto [x, card] : byLeft) cards.push_back(card);
    return cards;
  }

  std::int32_t savedNumber(const char* key) {
    return vp.settings.values.value(QStringLiteral("player1/") + QLatin1String(key)).toInt();
  }
};

TEST_F(GambleTest, OpeningStakesTheWin) {
  settledWin(150);
  const int yields = w().gate.yields();
  c().doublebutton->press();

  EXPECT_EQ(lastSound(), w().sounds.sndWave117);
  EXPECT_EQ(s().amountAtRisk, 150);
  EXPECT_EQ(c().LABWIN->caption(), QStringLiteral("150"));
  EXPECT_EQ(c().lblwin->caption(), QStringLiteral("$ 1.5"));
  EXPECT_EQ(c().risklab->caption(), QStringLiteral("At Risk  150"));
  EXPECT_EQ(c().lblblackred->caption(), QStringLiteral("Black/Red Win = 300"));
  EXPECT_EQ(c().lblsuit->caption(), QStringLiteral("Suit Win = 600"));
  EXPECT_TRUE(c().lblblackred->isVisible());
  EXPECT_TRUE(c().lblsuit->isVisible());

  EXPECT_EQ(s().record.bank, kBankBefore);
  EXPECT_EQ(s().record.totalWon, kWonBefore + 150);
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("1000"));
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 10"));

  EXPECT_TRUE(c().pandouble->isVisible());
  EXPECT_EQ(s().phase, state::RoundPhase::Gamble);
  EXPECT_TRUE(c().gamblewin->isHidden());
  EXPECT_TRUE(c().gamblelose->isHidden());
  EXPECT_TRUE(shows(c().piccardholder->picture(), 5));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(shows(c().suitbet[i]->picture(), i + 5)) << i;
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(c().flasher[i]->isHidden()) << i;
  for (auto* t : {c().Timer1.get(), c().Timer2.get(), c().Timer4.get(), c().Timerwincounter.get()})
    EXPECT_FALSE(t->isEnabled());

  EXPECT_FALSE(c().doublebutton->isEnabled());
  EXPECT_TRUE(roundControlsDisabled());
  EXPECT_FALSE(s().keyShortcutOn);
  EXPECT_TRUE(c().betred->isEnabled() && c().betblack->isEnabled() && c().cancelbet->isEnabled());
  EXPECT_EQ(w().gate.yields(), yields + 1);
}

// Only settlement and the feature's close enable the button; should it come
// back on mid-gamble, the stake held is not overwritten.
TEST_F(GambleTest, ASecondOpeningKeepsTheStakeHeld) {
  settledWin(150);
  c().doublebutton->press();
  pick("betred", 1);
  s().spinWin = 40;
  c().doublebutton->setEnabled(true);
  c().doublebutton->press();
  EXPECT_EQ(s().amountAtRisk, 300);
  EXPECT_EQ(s().record.bank, kBankBefore);
  c().cancelbet->press();
  EXPECT_EQ(s().record.bank, kBankBefore + 300);
}

// Stake 150: a won colour pick, a second win, then a loss.
TEST_F(GambleTest, TwoWonColourPicksThenALoss) {
  settledWin(150);
  c().doublebutton->press();

  pick("betred", 1);
  EXPECT_EQ(s().amountAtRisk, 300);
  EXPECT_EQ(c().risklab->caption(), QStringLiteral("At Risk  300"));
  EXPECT_EQ(c().lblblackred->caption(), QStringLiteral("Black/Red Win = 600"));
  EXPECT_EQ(c().lblsuit->caption(), QStringLiteral("Suit Win = 1200"));
  EXPECT_EQ(lastSound(), w().sounds.sndWave102);
  EXPECT_TRUE(shows(c().piccardholder->picture(), 1));
  EXPECT_TRUE(c().gamblewin->isVisible());
  EXPECT_EQ(c().gamblewin->pos(), QPoint(controls::px(700), controls::px(4740)));
  EXPECT_TRUE(c().pandouble->isVisible());
  EXPECT_EQ(c().LABWIN->caption(), QStringLiteral("150"));  // the opening stake, until the end
  EXPECT_EQ(s().record.bank, kBankBefore);

  pick("betblack", 4);
  EXPECT_EQ(s().amountAtRisk, 600);
  EXPECT_EQ(lastSound(), w().sounds.sndWave104);
  EXPECT_TRUE(shows(c().piccardholder->picture(), 4));

  const auto sleepsBefore = vp.time.sleeps().size();
  pick("betred", 2);
  ASSERT_GE(vp.sound.calls.size(), 2u);
  EXPECT_EQ(vp.sound.calls[vp.sound.calls.size() - 2].wave, w().sounds.sndWave117);
  EXPECT_EQ(lastSound(), w().sounds.sndWave113);
  // The LOSE slide, then the three-second pause.
  const std::vector<int> sleeps(vp.time.sleeps().begin() + static_cast<long>(sleepsBefore), vp.time.sleeps().end());
  ASSERT_EQ(sleeps.size(), static_cast<std::size_t>(gamble::rules::kSlideFrames + 1));
  EXPECT_EQ(sleeps.back(), 3000);

  EXPECT_TRUE(c().pandouble->isHidden());
  EXPECT_NE(s().phase, state::RoundPhase::Gamble);
  EXPECT_FALSE(c().gamblelose->isHidden());
  EXPECT_EQ(c().gamblelose->pos(), QPoint(controls::px(700), controls::px(4740)));
  EXPECT_TRUE(c().lblblackred->isHidden());
  EXPECT_TRUE(c().lblsuit->isHidden());
  EXPECT_EQ(c().risklab->caption(), QStringLiteral("No Win  "));
  EXPECT_EQ(c().LABWIN->caption(), QStringLiteral("No Win"));
  EXPECT_EQ(c().lblwin->caption(), QStringLiteral(" "));
  EXPECT_EQ(s().record.bank, kBankBefore);
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("1000"));
  EXPECT_EQ(s().record.totalWon, kWonBefore + 150);
  EXPECT_EQ(s().amountAtRisk, 600);
  EXPECT_TRUE(roundControlsEnabled());
  EXPECT_TRUE(s().keyShortcutOn);
  EXPECT_FALSE(c().doublebutton->isEnabled());
  EXPECT_FALSE(c().betred->isEnabled() || c().betblack->isEnabled() || c().cancelbet->isEnabled());
}

// Every pick button wired to its own test of the card, factor and sound.
TEST_F(GambleTest, EachPickButtonWinsAndLosesOnItsCards) {
  struct Case {
    const char* button;
    int winningCard;
    int losingCard;
    std::int32_t stakeAfterWin;
    QByteArray state::SoundBank::*winSound;
  };
  const Case cases[] = {
      {"betred", 3, 4, 200, &state::SoundBank::sndWave102},
      {"betblack", 2, 1, 200, &state::SoundBank::sndWave104},
      {"suitbet(1)", 1, 3, 400, &state::SoundBank::sndWave104},
      {"suitbet(2)", 2, 4, 400, &state::SoundBank::sndWave102},
      {"suitbet(3)", 3, 1, 400, &state::SoundBank::sndWave104},
      {"suitbet(4)", 4, 2, 400, &state::SoundBank::sndWave102},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    start();
    settledWin(100);
    c().doublebutton->press();
    pick(k.button, k.winningCard);
    EXPECT_EQ(s().amountAtRisk, k.stakeAfterWin);
    EXPECT_EQ(lastSound(), w().sounds.*k.winSound);
    EXPECT_TRUE(c().pandouble->isVisible());
    pick(k.button, k.losingCard);
    EXPECT_EQ(lastSound(), w().sounds.sndWave113);
    EXPECT_TRUE(c().pandouble->isHidden());
    EXPECT_EQ(s().record.bank, kBankBefore);
  }
}

TEST_F(GambleTest, AfterAFeatureItsTotalIsStaked) {
  settledFeature(2400);
  c().doublebutton->press();
  EXPECT_EQ(s().amountAtRisk, 2400);
  EXPECT_EQ(s().lastFeatureWin, 0);
  EXPECT_EQ(c().risklab->caption(), QStringLiteral("At Risk  2400"));
  EXPECT_EQ(c().LABWIN->caption(), QStringLiteral("2400"));
  EXPECT_EQ(c().lblwin->caption(), QStringLiteral("$ 24"));
  EXPECT_EQ(s().record.bank, kBankBefore);

  pick("suitbet(2)", 2);
  c().cancelbet->press();
  EXPECT_EQ(s().record.bank, kBankBefore + 9600);
  EXPECT_EQ(s().record.totalWon, kWonBefore + 9600);
}

TEST_F(GambleTest, AFeatureThatWonNothingStakesNothing) {
  settledFeature(0);
  c().doublebutton->press();
  EXPECT_TRUE(c().pandouble->isVisible());
  EXPECT_EQ(c().risklab->caption(), QStringLiteral("At Risk  0"));
  EXPECT_EQ(c().lblblackred->caption(), QStringLiteral("Black/Red Win = 0"));
  EXPECT_EQ(c().lblsuit->caption(), QStringLiteral("Suit Win = 0"));
  pick("betblack", 2);
  EXPECT_EQ(s().amountAtRisk, 0);
  c().cancelbet->press();
  EXPECT_EQ(s().record.bank, kBankBefore);
  EXPECT_EQ(s().record.totalWon, kWonBefore);
  EXPECT_EQ(c().LABWIN->caption(), QStringLiteral("0"));
}

TEST_F(GambleTest, OpenThenCollectAtOnceChangesNothing) {
  for (bool feature : {false, true}) {
    SCOPED_TRACE(feature ? "after a feature" : "after a base game");
    start();
    feature ? settledFeature(2400) : settledWin(150);
    const std::int32_t bank = s().record.bank, won = s().record.totalWon;
    const QString credit = c().Lblcredit->caption();
    c().doublebutton->press();
    vp.sound.calls.clear();
    c().cancelbet->press();

    EXPECT_EQ(s().record.bank, bank);
    EXPECT_EQ(s().record.totalWon, won);
    EXPECT_EQ(c().Lblcredit->caption(), credit);
    EXPECT_EQ(c().LABWIN->caption(), QString::number(feature ? 2400 : 150));
    // Collect plays its own sound and no click.
    ASSERT_EQ(vp.sound.calls.size(), 1u);
    EXPECT_EQ(lastSound(), w().sounds.sndWave102);
    EXPECT_TRUE(c().pandouble->isHidden());
    EXPECT_FALSE(c().doublebutton->isEnabled());
    EXPECT_TRUE(roundControlsEnabled());
    EXPECT_TRUE(s().keyShortcutOn);
    // The win display stays stopped and dark until the next bet.
    EXPECT_FALSE(c().Timer1->isEnabled());
    EXPECT_TRUE(c().flasher[2]->isHidden());
  }
}

// k won colour picks then collect pay s x 2^k into the credit and count
// s x (2^k - 1) as newly won.
TEST_F(GambleTest, CollectAfterWonColourPicks) {
  const std::int32_t s0 = 150;
  for (int k = 0; k <= 5; ++k) {
    SCOPED_TRACE(k);
    start();
    settledWin(s0);
    c().doublebutton->press();
    for (int i = 0; i < k; ++i) i % 2 ? pick("betblack", 2) : pick("betred", 3);
    c().cancelbet->press();
    const std::int32_t paid = s0 << k;
    EXPECT_EQ(s().record.bank, kBankBefore + paid);
    EXPECT_EQ(s().record.totalWon, kWonBefore + s0 + (paid - s0));
    EXPECT_EQ(c().LABWIN->caption(), QString::number(paid));
    EXPECT_EQ(c().PANELBANK->caption(), QString::number(kBankBefore + paid));
  }
}

TEST_F(GambleTest, CollectWithACreditEmptiedBeforeTheOpening) {
  settledWin(150);
  s().record.bank = 0;  // the zero-credit command after the win
  c().showCredit(0);
  c().doublebutton->press();
  EXPECT_EQ(s().record.bank, -150);
  EXPECT_EQ(c().PANELBANK->caption(), QStringLiteral("-150"));
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ -1.5"));
  c().cancelbet->press();
  EXPECT_EQ(s().record.bank, 0);
  EXPECT_EQ(c().Lblcredit->caption(), QStringLiteral("$ 0"));
}

// Far beyond ordinary play: a product that leaves 32 bits is skipped, the
// stake keeps its value and a prize caption its previous text.
TEST_F(GambleTest, AnOverflowingStakeOrPrizeIsSkipped) {
  const std::int32_t s0 = 536870912;  // 2^29: four times it is 2^31
  settledWin(s0);
  c().doublebutton->press();
  EXPECT_EQ(c().lblblackred->caption(), QStringLiteral("Black/Red Win = 1073741824"));
  EXPECT_EQ(c().lblsuit->caption(), QString());  // as the window was made

  pick("betred", 1);
  EXPECT_EQ(s().amountAtRisk, 1073741824);
  EXPECT_EQ(c().risklab->caption(), QStringLiteral("At Risk  1073741824"));
  EXPECT_EQ(c().lblblackred->caption(), QStringLiteral("Black/Red Win = 1073741824"));

  pick("betblack", 4);
  EXPECT_EQ(s().amountAtRisk, 1073741824);
  EXPECT_EQ(lastSound(), w().sounds.sndWave104);
  EXPECT_TRUE(c().gamblewin->isVisible());

  c().cancelbet->press();
  EXPECT_EQ(s().record.bank, kBankBefore + 1073741824);
  EXPECT_EQ(s().record.totalWon, kWonBefore + 1073741824);
}

// Eleven picks over two gambles: the strip fills from the left, then keeps
// the last five cards with the newest at the right; an opening leaves it be.
TEST_F(GambleTest, HistoryStripOverElevenPicksAndTwoGambles) {
  struct Pick {
    const char* button;
    int card;
  };
  const std::vector<std::vector<Pick>> gambles = {
      {{"suitbet(1)", 1}, {"suitbet(2)", 2}, {"suitbet(3)", 3}, {"suitbet(4)", 4}, {"betblack", 2},
       {"betred", 3}, {"suitbet(1)", 4}},
      {{"betred", 3}, {"suitbet(1)", 1}, {"betblack", 2}, {"suitbet(4)", 1}},
  };
  const std::vector<int> positions = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 6};
  std::vector<int> drawn;
  EXPECT_TRUE(strip().empty());
  for (const auto& gamble : gambles) {
    settledWin(10);
    const std::vector<int> before = strip();
    c().doublebutton->press();
    EXPECT_EQ(strip(), before);
    for (const Pick& p : gamble) {
      SCOPED_TRACE(drawn.size() + 1);
      pick(p.button, p.card);
      drawn.push_back(p.card);
      EXPECT_EQ(s().cardHistoryPos, positions[drawn.size() - 1]);
      const std::vector<int> lastFive(drawn.size() > 5 ? drawn.end() - 5 : drawn.begin(), drawn.end());
      EXPECT_EQ(strip(), lastFive);
      for (int e = 1; e <= 5; ++e) EXPECT_FALSE(c().historypic[e]->isEnabled());
      // The sixth and the eleventh pick reuse the first button at the right end.
      if (drawn.size() == 6 || drawn.size() == 11) {
        EXPECT_EQ(c().historypic[1]->pos(), QPoint(controls::px(2760), controls::px(3960)));
        EXPECT_EQ(c().historypic[2]->pos(), QPoint(controls::px(360), controls::px(3960)));
      }
    }
    EXPECT_TRUE(c().pandouble->isHidden());  // each gamble ended with a loss
  }
}

// The strip's buttons are never enabled, yet a heart must still read red.
TEST_F(GambleTest, TheHistoryShowsItsCardsInColour) {
  settledWin(10);
  c().doublebutton->press();
  pick("suitbet(1)", 1);
  ASSERT_FALSE(c().historypic[1]->isEnabled());
  const QImage shown = c().historypic[1]->grab().toImage();
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor p = shown.pixelColor(x, y);
      red += p.red() > 160 && p.green() < 90 && p.blue() < 90;
    }
  EXPECT_GT(red, 20);
}

// The slide shows every frame it makes, from Top 10 down to Top 4740.
TEST_F(GambleTest, TheWinPictureSlidesDownFrameByFrame) {
  struct PaintLog : QObject {
    std::vector<QPoint> painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted.push_back(static_cast<QWidget*>(watched)->pos());
      return false;
    }
  } log;
  // The toolkit paints only a window it has been told is on screen.
  QCoreApplication::processEvents();
  settledWin(150);
  c().doublebutton->press();
  c().gamblewin->installEventFilter(&log);
  const int pauses = w().gate.pauses();
  pick("betred", 1);
  c().gamblewin->removeEventFilter(&log);

  EXPECT_EQ(w().gate.pauses() - pauses, gamble::rules::kSlideFrames);
  std::vector<QPoint> expected;
  for (int f = 0; f < gamble::rules::kSlideFrames; ++f)
    expected.emplace_back(controls::px(700), controls::px(gamble::rules::slideTop(f)));
  EXPECT_EQ(log.painted, expected);
}

TEST_F(GambleTest, PickClicksDuringARunningPickAreIgnored) {
  settledWin(150);
  c().doublebutton->press();
  const int draws = vp.random.draws;
  // Waiting when the pick lets events run, after its card is shown.
  vp.time.post([&] { button("betblack")->press(); });
  vp.time.post([&] { button("suitbet(3)")->press(); });
  vp.time.post([&] { button("cancelbet")->press(); });
  pick("betred", 1);

  EXPECT_EQ(vp.random.draws, draws + 1);
  EXPECT_EQ(s().cardHistoryPos, 1);
  EXPECT_EQ(s().amountAtRisk, 300);
  EXPECT_TRUE(c().pandouble->isVisible());
  EXPECT_EQ(s().record.bank, kBankBefore);

  // A suit click waiting when a lost pick lets events run before its pause.
  vp.time.post([&] { vp.time.post([&] { button("suitbet(4)")->press(); }, 1); });
  pick("betred", 4);
  EXPECT_EQ(vp.random.draws, draws + 2);
  EXPECT_EQ(s().cardHistoryPos, 2);
  EXPECT_TRUE(c().pandouble->isHidden());
  EXPECT_EQ(s().record.bank, kBankBefore);
  EXPECT_EQ(s().amountAtRisk, 300);
  EXPECT_EQ(c().LABWIN->caption(), QStringLiteral("No Win"));
}

// Closing while the gamble holds the stake saves the record as collect
// would leave it.
TEST_F(GambleTest, ClosingWithThePanelOpenSavesTheStakeInTheCredit) {
  for (bool byExit : {false, true}) {
    SCOPED_TRACE(byExit ? "exit command" : "window closed");
    start();
    settledWin(150);
    c().doublebutton->press();
    pick("betred", 3);
    byExit ? c().mnuexit->trigger() : void(w().close());
    EXPECT_EQ(savedNumber("bank"), kBankBefore + 300);
    EXPECT_EQ(savedNumber("total"), kWonBefore + 300);
  }
}

// A close that runs while a pick lets events run settles that pick first.
TEST_F(GambleTest, ClosingDuringAPickSettlesThePick) {
  struct Case {
    int card;
    bool atTheLossPause;
    std::int32_t bank, won;
  };
  const Case cases[] = {
      {1, false, kBankBefore + 300, kWonBefore + 300},  // a won pick pays twice the stake
      {2, false, kBankBefore, kWonBefore + 150},        // a lost one pays nothing
      {2, true, kBankBefore, kWonBefore + 150},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "card " << k.card << (k.atTheLossPause ? " at the pause" : ""));
    start();
    settledWin(150);
    c().doublebutton->press();
    const int pauses = w().gate.pauses();
    if (k.atTheLossPause)
      vp.time.post([&] { vp.time.post([&] { w().close(); }, 1); });
    else
      vp.time.post([&] { w().close(); });
    pick("betred", k.card);
    EXPECT_EQ(vp.lifetime.ended, 1);
    EXPECT_EQ(savedNumber("bank"), k.bank);
    EXPECT_EQ(savedNumber("total"), k.won);
    // Nothing of the pick ran after the close.
    EXPECT_EQ(w().gate.pauses() - pauses, k.atTheLossPause ? gamble::rules::kSlideFrames : 0);
    vp.lifetime.ended = 0;
  }
}

// Options asks the panel itself: the stake it holds belongs to this
// machine, whatever the round's phase says.
TEST_F(GambleTest, OptionsDoesNothingWhileThePanelShows) {
  settledWin(150);
  c().doublebutton->press();
  for (state::RoundPhase phase : {state::RoundPhase::Gamble, state::RoundPhase::Idle}) {
    SCOPED_TRACE(static_cast<int>(phase));
    s().phase = phase;
    vp.sound.calls.clear();
    c().mnuplayer->trigger();
    EXPECT_TRUE(vp.sound.calls.empty());
    EXPECT_TRUE(w().isEnabled());
  }
  s().phase = state::RoundPhase::Gamble;
  c().cancelbet->press();
  c().mnuplayer->trigger();
  EXPECT_FALSE(w().isEnabled()) << "Options did not open after collect";
}

TEST_F(GambleTest, ClosingAfterCollectPaysNothingTwice) {
  settledWin(150);
  c().doublebutton->press();
  c().cancelbet->press();
  w().close();
  EXPECT_EQ(savedNumber("bank"), kBankBefore + 150);
  EXPECT_EQ(savedNumber("total"), kWonBefore + 150);
}

}  // namespace
