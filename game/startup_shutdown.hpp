// The life of the main window: start-up, closing and the exit command.
#pragma once

#include "controls/main_context.hpp"

#include <QString>

class StartupShutdown {
 public:
  explicit StartupShutdown(const MainContext& context) : c(context) {}

  void Form_Load();
  void Form_QueryUnload();
  void mnuexit_Click();
  // Reads the desktop's dots per inch into the state; true at 96.
  bool IsScreenFontSmall();

 private:
  void saveRestoreAndEnd();
  MainContext c;
};

// The large-fonts refusal, exactly as shown.
extern const char* const kLargeFontsTitle;
QString largeFontsMessage();
