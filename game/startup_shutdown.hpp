// The life of the main window: start-up, closing and the exit command.
#pragma once

#include <QString>

class quelm;

class StartupShutdown {
 public:
  explicit StartupShutdown(quelm& window) : w(window) {}

  void Form_Load();
  void Form_QueryUnload();
  void mnuexit_Click();
  // Reads the desktop's dots per inch into the state; true at 96.
  bool IsScreenFontSmall();

 private:
  void saveRestoreAndEnd();
  quelm& w;
};

// The large-fonts refusal, exactly as shown.
extern const char* const kLargeFontsTitle;
QString largeFontsMessage();
