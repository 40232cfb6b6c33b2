// A message box waits for the player, and the desktop may end the program
// meanwhile: a terminate signal then saves the record as the message leaves
// it.
#include "tests/e2e/end_to_end.hpp"

namespace e2e {
namespace {

class MessageBox : public EndToEnd {};

TEST_F(MessageBox, ATerminateWhileTheQuickCreditLimitShowsSavesNoRefusedCoins) {
  SettingsFolder folder;
  folder.write(recordFile(0, 1, 48000, 0, 0, 48000, 0, "Near"));
  GameRun run(gameBinary(), folder);
  const auto main = run.waitForMainWindow(screen);
  ASSERT_TRUE(main) << run.errors().toStdString();
  menu(*main, "mnuquickcredit");
  const auto box = waitForWindow(run, "QUELMAR");
  ASSERT_TRUE(box) << "no limit message: " << run.errors().toStdString();
  shot(box->geometry, "message-01-limit");

  run.terminate();
  ASSERT_TRUE(run.waitForCleanExit()) << run.errors().toStdString();
  const auto saved = readSection(folder.read(), "player1");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->number("bank"), 48000);
  EXPECT_EQ(saved->number("amountinvested"), 48000);
  EXPECT_EQ(saved->values.value("currentplayer"), "Near");
}

}  // namespace
}  // namespace e2e
