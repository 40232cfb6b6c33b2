// How long each side window takes to open from its menu command and close
// again, over a started main window on the virtual platform: the options
// window builds its controls, saves the record and reads the six machines.
#include "platform/virtual/virtual_platform.hpp"
#include "ui/quelm.hpp"

#include <QAction>
#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QWidget* shown(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  return nullptr;
}

void OpenAndClose(benchmark::State& state, QAction* controls::MainControls::*command, const char* name) {
  platform::VirtualPlatform vp;
  ui::quelm window(vp.platform());
  window.Form_Load();
  for (auto _ : state) {
    (window.controls.*command)->trigger();
    QWidget* side = shown(name);
    if (!side) {
      state.SkipWithError("the window did not open");
      break;
    }
    side->close();
  }
}

void Options(benchmark::State& state) { OpenAndClose(state, &controls::MainControls::mnuplayer, "frmquelmoptions"); }
void PayTable(benchmark::State& state) { OpenAndClose(state, &controls::MainControls::mnuptble, "quelmpays"); }
void About(benchmark::State& state) { OpenAndClose(state, &controls::MainControls::mnuabout, "aboutquelm"); }
BENCHMARK(Options)->Unit(benchmark::kMillisecond);
BENCHMARK(PayTable)->Unit(benchmark::kMillisecond);
BENCHMARK(About)->Unit(benchmark::kMillisecond);

}  // namespace

