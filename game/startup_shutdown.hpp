// The life of the main window: start-up, closing and the exit command.
#pragma once

#include "controls/main_context.hpp"

#include <QString>

namespace game {

class StartupShutdown {
 public:
  explicit StartupShutdown(const controls::MainContext& context) : c(context) {}

  void Form_Load();
  // Closing by the close box and the exit command: a record that cannot be
  // saved is put to the player, who may try the save again.
  void Form_QueryUnload();
  void mnuexit_Click();
  // A request to end from outside (a terminate signal, the end of the
  // session): the same close, but nothing waits for the player; a failed
  // save goes to standard error only.
  void endOnRequest();
  // Reads the desktop's dots per inch into the state; true at 96.
  bool IsScreenFontSmall();

 private:
  void saveRestoreAndEnd(bool ask);
  controls::MainContext c;
  bool asking_ = false;  // the close's question is open
};

// The large-fonts refusal, exactly as shown.
extern const char* const kLargeFontsTitle;
QString largeFontsMessage();

}  // namespace game
