// The game on the real desktop: the application, the platform over Qt, X11
// and the clock, the main window, and the event loop until the program ends.
#pragma once

namespace platform {
class Random;
}

namespace ui {

// Returns the application's exit code. The draws come from `random`: the
// game passes the clock-seeded one.
int runOnDesktop(int argc, char** argv, platform::Random& random);

}  // namespace ui
