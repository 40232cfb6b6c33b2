// The side windows' definitions as data: every control with its container,
// position, size, caption, font and colours, like the main window's.
#pragma once

#include "controls/control_def.hpp"

#include <span>
#include <string_view>

namespace windows {

enum class SideKind {
  Frame,     // a captioned frame that holds controls
  Label,
  TextBox,
  Option,    // one of its container's group of choices
  Button3D,  // a raised button with its caption drawn in it
  Button,    // the desktop's own push button
  Picture,
};

enum class SidePicture { None, Icon32 };

// What the desktop's dialogs use where a control names no font.
inline constexpr controls::FontDef kToolkitFont{controls::Face::Sans, 8.25, false};

using SideControlDef = controls::ControlDefOf<SideKind, SidePicture>;

// In creation order, which is also the order the focus moves in.
std::span<const SideControlDef> optionsWindowControls();
std::span<const SideControlDef> payTableControls();
std::span<const SideControlDef> aboutWindowControls();

// Client areas in twips; the about window's height is set by its opener.
inline constexpr int kOptionsClientWidth = 8880;
inline constexpr int kOptionsClientHeight = 4530;
inline constexpr int kOptionsDesignLeft = 930;
inline constexpr int kOptionsDesignTop = 1305;
inline constexpr int kPayTableClientWidth = 7500;
inline constexpr int kPayTableClientHeight = 4950;
inline constexpr int kAboutClientWidth = 5730;
inline constexpr int kAboutOuterHeight = 1815;

}  // namespace windows
