// The main window's definition as data: every control with its container,
// position, size, text, font, colours, picture and created state.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <span>
#include <string_view>

namespace ui {

enum class Kind { Label, PictureBox, Image, Button, Panel };
enum class Face { Comic, Sans, Serif };

struct FontDef {
  Face face = Face::Comic;
  double points = 8.25;
  bool bold = true;
};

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

inline constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

struct ControlDef {
  std::string_view name;
  int index = 0;  // 0 for a single control; arrays count from 1
  Kind kind = Kind::Label;
  std::string_view container = {};  // empty: the window's client area
  int left = 0, top = 0, width = 0, height = 0;  // twips
  std::string_view text = {};
  FontDef font = kWindowFont;
  std::uint32_t fore = kNoColour;  // 0x00BBGGRR
  std::uint32_t back = kNoColour;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
  bool visible = true;
  bool enabled = true;
  Picture picture = Picture::None;
  int pictureArg = 0;
  bool autoSize = false;
  int border = 0;  // pixels
};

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

}  // namespace ui
