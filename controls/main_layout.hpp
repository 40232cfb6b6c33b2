// The main window's definition as data: every control with its container,
// position, size, text, font, colours, picture and created state.
#pragma once

#include "controls/control_def.hpp"

#include <span>
#include <string_view>

namespace controls {

enum class Kind { Label, PictureBox, Image, Button, Panel };

// The window font, which every label that names no font of its own uses.
inline constexpr FontDef kWindowFont{};
inline constexpr FontDef kComic1425{Face::Comic, 14.25, true};
inline constexpr FontDef kComic18{Face::Comic, 18, true};
inline constexpr FontDef kComic975{Face::Comic, 9.75, true};

enum class Picture {
  None,
  ReelStrip,     // arg: reel 1..5
  Button,        // arg: art::Button
  LineTile,      // arg: picture number in linepics
  CardBack,
  GamblePanel,
};

// A control's font is the window font unless it names its own.
static_assert(FontDef{}.face == kWindowFont.face && FontDef{}.points == kWindowFont.points &&
              FontDef{}.bold == kWindowFont.bold);
using ControlDef = ControlDefOf<Kind, Picture>;

// In creation order: a later control lies above an earlier one in the same container.
std::span<const ControlDef> mainWindowControls();

struct TimerDef {
  std::string_view name;
  int interval;
};
std::span<const TimerDef> mainWindowTimers();

struct MenuDef {
  std::string_view name;
  std::string_view caption;
};
std::span<const MenuDef> mainWindowMenu();

inline constexpr int kClientWidth = 643;
inline constexpr int kClientHeight = 441;

}  // namespace controls
