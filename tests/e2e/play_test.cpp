// A player's evening at the machine, with the shipped program, a fresh
// settings folder and real mouse clicks and key presses; then the next
// evening, which starts from what the first one saved.
#include "tests/e2e/end_to_end.hpp"

#include <QFile>

namespace e2e {
namespace {

const QStringList kRecordKeys{"winroll", "reelspeed", "amountinvested", "wager", "total", "bank", "games",
                              "currentplayer"};
const QString kCaption = QStringLiteral("Current Player       ");

class Evening : public EndToEnd {
 protected:
  // The books of a record balance when nothing was lost in a gamble.
  static void expectBalanced(const SavedSection& r) {
    EXPECT_EQ(r.number("bank"), r.number("amountinvested") + r.number("total") - r.number("wager"));
  }

  void coins(const XWindow& main, int clicks) {
    for (int i = 0; i < clicks; ++i) click(main, "COINSIN");
  }

  // Plays by the space bar until a game wins; at most `limit` games.
  int playUntilAWin(const XWindow& main, int limit) {
    for (int n = 1; n <= limit; ++n) {
      EXPECT_TRUE(playGame(main, [&] { input.key("space"); })) << "game " << n << " by the space bar";
      if (looksEnabled(main, "doublebutton")) return n;
    }
    return 0;
  }

  SettingsFolder folder;
};

TEST_F(Evening, PlaysSavesAndComesBack) {
  QImage emptyCredit, savedCredit;
  qint64 games = 0, wager = 0;
  const QString name = QStringLiteral("Ann Lee");
  {
    GameRun run(gameBinary(), folder);
    const auto main = run.waitForMainWindow(screen);
    ASSERT_TRUE(main) << "no main window: " << run.errors().toStdString();
    ASSERT_EQ(main->title, kCaption);
    ASSERT_EQ(main->geometry.topLeft(), QPoint(0, 0));
    ASSERT_EQ(main->geometry.size(), map().mainSize()) << "the window is not laid out as its definition";
    // A new record: nothing counts up, the credit is drawn once.
    emptyCredit = shownCredit(*main);
    shot(main->geometry, "play-01-first-start");
    EXPECT_FALSE(QFile::exists(folder.iniPath())) << "nothing is saved before the first save point";

    coins(*main, 10);
    menu(*main, "mnuquickcredit");

    // By the mouse: five lines at one coin, then at three.
    click(*main, "payline(2)");
    ASSERT_TRUE(playGame(*main, [&] { click(*main, "play(1)"); }));
    ASSERT_TRUE(playGame(*main, [&] { click(*main, "play(3)"); }));
    games += 2;
    wager += 5 * 1 + 5 * 3;
    shot(main->geometry, "play-02-by-the-mouse");

    // By the space bar: the last bet again, on twenty lines.
    click(*main, "payline(5)");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(playGame(*main, [&] { input.key("space"); }));
    games += 3;
    wager += 3 * 60;

    const int played = playUntilAWin(*main, 40);
    ASSERT_GT(played, 0) << "forty games without a win";
    games += played;
    wager += played * 60;
    shot(main->geometry, "play-03-a-win");

    // Gamble, and take the win at once.
    click(*main, "doublebutton");
    ASSERT_TRUE(waitFor([&] { return !looksEnabled(*main, "doublebutton") && !looksEnabled(*main, "play(1)"); }, 5s));
    ASSERT_TRUE(waitFor([&] { return looksEnabled(*main, "cancelbet"); }, 5s)) << "no gamble panel";
    shot(main->geometry, "play-04-gamble");
    click(*main, "cancelbet");
    ASSERT_TRUE(waitFor([&] { return looksEnabled(*main, "play(1)"); }, 5s)) << "the round was not given back";

    // The options window saves the record as it opens; the name goes in
    // its box and shows in the caption in capitals.
    menu(*main, "mnuplayer");
    auto options = waitForWindow(run, "Quelm Options");
    ASSERT_TRUE(options);
    // It is shown before it saves.
    std::optional<SavedSection> first;
    waitFor([&] { return (first = readSection(folder.read(), "player1")).has_value(); }, 5s);
    ASSERT_TRUE(first) << "opening the options window saved nothing";
    EXPECT_EQ(first->keys, kRecordKeys);
    EXPECT_EQ(first->number("games"), games);
    EXPECT_EQ(first->number("wager"), wager);
    EXPECT_EQ(first->number("amountinvested"), 10 * 15 + 5000);
    expectBalanced(*first);
    ASSERT_TRUE(input.click(at(*options, map().options("player1"))));
    ASSERT_TRUE(input.type(name));
    ASSERT_TRUE(input.key("Return"));
    EXPECT_TRUE(waitForTitle(run, kCaption + name.toUpper()));
    shot(options->geometry, "play-05-options");
    ASSERT_TRUE(input.click(at(*options, map().options("btnokplayer"))));
    ASSERT_TRUE(waitUntilGone(run, "Quelm Options"));
    EXPECT_EQ(readSection(folder.read(), "player1")->values.value("currentplayer"), name);

    // Collect takes the credit out; then new money and one more game.
    menu(*main, "mnuzerocredit");
    coins(*main, 5);
    menu(*main, "mnuquickcredit");
    click(*main, "payline(1)");
    ASSERT_TRUE(playGame(*main, [&] { click(*main, "play(2)"); }));
    games += 1;
    wager += 2;

    menu(*main, "mnuabout");
    const auto about = waitForWindow(run, "About quelmar");
    ASSERT_TRUE(about);
    shot(about->geometry, "play-06-about");
    ASSERT_TRUE(input.click(at(*about, map().about("cmdOK"))));
    ASSERT_TRUE(waitUntilGone(run, "About quelmar"));

    menu(*main, "mnuptble");
    const auto pays = waitForWindow(run, "QUELM PAYTABLE");
    ASSERT_TRUE(pays);
    shot(pays->geometry, "play-07-paytable");
    ASSERT_TRUE(input.click(at(*pays, map().payTable("btnunloadpays"))));
    ASSERT_TRUE(waitUntilGone(run, "QUELM PAYTABLE"));

    // The win counter on and the second reel speed, as the player leaves.
    menu(*main, "mnuplayer");
    options = waitForWindow(run, "Quelm Options");
    ASSERT_TRUE(options);
    ASSERT_TRUE(input.click(at(*options, map().options("wincounter(1)"))));
    ASSERT_TRUE(input.click(at(*options, map().options("setspeed(1)"))));
    ASSERT_TRUE(input.click(at(*options, map().options("btnokplayer"))));
    ASSERT_TRUE(waitUntilGone(run, "Quelm Options"));

    // The options window showed the record's credit as it closed, and no
    // count-up is left to change it; the round's buttons in colour again say
    // the window has been drawn since.
    ASSERT_TRUE(waitFor([&] { return looksEnabled(*main, "play(1)"); }, 30s));
    savedCredit = shownCredit(*main);
    shot(main->geometry, "play-08-leaving");
    menu(*main, "mnuexit");
    ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();

    const auto saved = readSection(folder.read(), "player1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->keys, kRecordKeys);
    EXPECT_EQ(saved->values.value("winroll"), "1");
    EXPECT_EQ(saved->values.value("reelspeed"), "2");
    EXPECT_EQ(saved->number("amountinvested"), first->number("amountinvested") - first->number("bank") + 5 * 15 + 5000);
    EXPECT_EQ(saved->number("wager"), wager);
    EXPECT_GE(saved->number("total"), first->number("total"));
    EXPECT_EQ(saved->number("games"), games);
    EXPECT_EQ(saved->values.value("currentplayer"), name);
    expectBalanced(*saved);
  }

  // The next evening: the name as typed and the saved credit.
  const QByteArray before = folder.read();
  GameRun again(gameBinary(), folder);
  const auto main = again.waitForMainWindow(screen);
  ASSERT_TRUE(main) << again.errors().toStdString();
  EXPECT_EQ(main->title, kCaption + name);
  EXPECT_TRUE(creditComesToShow(*main, savedCredit)) << "the credit shown is not the one saved";
  shot(main->geometry, "play-09-next-evening");
  EXPECT_NE(shownCredit(*main), emptyCredit);
  // Ended from outside, it saves the same record again.
  again.terminate();
  ASSERT_TRUE(again.waitForCleanExit()) << again.errors().toStdString();
  EXPECT_EQ(readSection(folder.read(), "player1")->values, readSection(before, "player1")->values);
}

}  // namespace
}  // namespace e2e
