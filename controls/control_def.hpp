// A window's definition as data: every control with its container, position,
// size, text, font and colours. Each window brings its own kinds of control
// and its own pictures; the shape of a definition is the same for all.
#pragma once

#include <Qt>

#include <cstdint>
#include <string_view>

namespace controls {

enum class Face { Comic, Sans, Serif };

struct FontDef {
  Face face = Face::Comic;
  double points = 8.25;
  bool bold = true;
};

inline constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

template <typename Kind, typename Picture>
struct ControlDefOf {
  std::string_view name = {};
  int index = 0;  // 0 for a single control; arrays count from 1
  Kind kind{};
  std::string_view container = {};  // empty: the window's client area
  int left = 0, top = 0, width = 0, height = 0;  // twips
  std::string_view text = {};
  FontDef font{};
  std::uint32_t fore = kNoColour;  // 0x00BBGGRR
  std::uint32_t back = kNoColour;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
  bool visible = true;
  bool enabled = true;
  bool tabStop = true;
  bool wordWrap = false;
  Picture picture{};
  int pictureArg = 0;
  bool autoSize = false;
  int border = 0;  // pixels
};

}  // namespace controls
