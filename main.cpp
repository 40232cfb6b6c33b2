/*
 * Runs the desktop game with clock-seeded draws and returns its status.
 */
#include "platform/clock_seeded_random.hpp"
#include "ui/run_on_desktop.hpp"

int main(int argc, char** argv) {
  platform::ClockSeededRandom random;
  return ui::runOnDesktop(argc, argv, random);
}
