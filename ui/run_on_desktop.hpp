// The game on the real desktop: the application, the platform over Qt, X11
// and the clock, the main window, and the event loop until the program ends.
#pragma once

#include <QString>

namespace platform {
class Random;
}

namespace ui {

// What a second copy on the store tells the player before it ends.
QString secondCopyText(const QString& store);

// Returns the application's exit code; 1 when another copy holds the store,
// or when the store cannot be claimed at all.
// The draws come from `random`: the game passes the clock-seeded one.
int runOnDesktop(int argc, char** argv, platform::Random& random);

}  // namespace ui
