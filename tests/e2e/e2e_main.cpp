// The end-to-end scenarios run the game as separate programs on an X display
// and drive them with real input: only on the private X server that the test
// command starts and names in QUELMAR_TEST_DISPLAY, never on a desktop.
#include "tests/e2e/end_to_end.hpp"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  const QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty() || display != qgetenv("QUELMAR_TEST_DISPLAY")) {
    std::fprintf(stderr,
                 "e2e_test: skipped: runs only on the private X server that the test command "
                 "(tools/setup.sh test) starts and names in QUELMAR_TEST_DISPLAY\n");
    return 77;
  }
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    std::fprintf(stderr, "e2e_test: xdotool is missing; tools/setup.sh installs it\n");
    return 1;
  }
  // Our own windows are built only to learn where the game's controls lie;
  // on the same display, so fonts and style are the game's.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  e2e::EndToEnd::forgetMap();
  return result;
}
