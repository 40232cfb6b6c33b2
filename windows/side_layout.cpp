/*
 * Holds the control layouts of the options, pay-table and about windows as compile-time tables of
 * SideControlDef. Small constexpr builders fill in each definition. control sets the fields every
 * control shares. statistic, machine, speed, wrapped and picture start from control's result and
 * change the few fields their group needs. A control names its container by that container's name,
 * and each frame here is listed before the controls inside it.
 */
#include "windows/side_layout.hpp"

#include <array>

namespace windows {

namespace {

using controls::Face;
using controls::FontDef;

// Fonts shared by several controls; a control given no font keeps kToolkitFont.
constexpr FontDef kComic975Bold{Face::Comic, 9.75, true};
constexpr FontDef kComic825{Face::Comic, 8.25, false};
constexpr FontDef kComic9{Face::Comic, 9, false};
constexpr FontDef kSans975{Face::Sans, 9.75, false};
constexpr FontDef kSans975Bold{Face::Sans, 9.75, true};
constexpr FontDef kSerif1425Bold{Face::Serif, 14.25, true};

// Raw 32-bit colour values for text and backgrounds; a control given none keeps
// controls::kNoColour.
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint32_t kRed = 0x000000FF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kStatisticsText = 0x00C00000;
constexpr std::uint32_t kNoteText = 0x000040C0;

// Every definition passes through this builder. The fields it does not set (back, tabStop,
// wordWrap, picture) keep the values d starts with, and the wrappers below change them one at a
// time.
constexpr SideControlDef control(SideKind kind, std::string_view name, int index, std::string_view container,
                                 int left, int top, int width, int height, std::string_view text = {},
                                 FontDef font = kToolkitFont, std::uint32_t fore = controls::kNoColour) {
  SideControlDef d;
  d.kind = kind;
  d.name = name;
  d.index = index;
  d.container = container;
  d.left = left;
  d.top = top;
  d.width = width;
  d.height = height;
  d.text = text;
  d.font = font;
  d.fore = fore;
  return d;
}

// Each statistics label sits at left 2000 in Framemain, at the same top as the machine option in
// its row, on a white background.
constexpr SideControlDef statistic(std::string_view name, int top, int width) {
  SideControlDef d = control(SideKind::Label, name, 0, "Framemain", 2000, top, width, 300, {}, kComic825,
                             kStatisticsText);
  d.back = kWhite;
  return d;
}

// Starts with a one-space caption, which the options window's load replaces. It is kept out of the
// tab order.
constexpr SideControlDef machine(int index, int top) {
  SideControlDef d = control(SideKind::Option, "machine", index, "Framemain", 100, top, 1500, 300, " ",
                             kSans975, kRed);
  d.tabStop = false;
  return d;
}

// All five choices share top 360 in Framespeed and step 600 to the right. Choice i is the one
// setspeed_Click maps to kReelSpeedChoices[i].
constexpr SideControlDef speed(int index, int left, std::string_view caption) {
  return control(SideKind::Option, "setspeed", index, "Framespeed", left, 360, 375, 300, caption);
}

constexpr SideControlDef wrapped(SideControlDef d) {
  d.wordWrap = true;
  return d;
}

constexpr SideControlDef picture(SideControlDef d, SidePicture p) {
  d.picture = p;
  return d;
}

// The indexed groups (machine 1..6, wincounter 1..2, setspeed 0..4) use the same indices as the
// options window's arrays. Empty captions are filled in at run time.
constexpr auto kOptions = std::to_array<SideControlDef>({
    control(SideKind::Frame, "Framemain", 0, {}, 0, 120, 9255, 4335, "Quelm Options", kComic975Bold, kBlue),
    control(SideKind::Label, "lblplayername", 0, "Framemain", 240, 360, 3975, 255,
            "Input Player Name                                        Then Enter"),
    control(SideKind::TextBox, "player1", 0, "Framemain", 1750, 240, 1455, 375),
    control(SideKind::Label, "lblcurrentplayer", 0, "Framemain", 100, 720, 3375, 300, {}, kToolkitFont, kRed),
    machine(1, 1200), machine(2, 1560), machine(3, 1920), machine(4, 2280), machine(5, 2640), machine(6, 3000),
    statistic("lblgames", 1200, 2505),
    statistic("lblwager", 1560, 2500),
    statistic("lbltotalwon", 1920, 2500),
    statistic("lblwinlose", 2280, 2500),
    statistic("lblreturned", 2640, 2500),
    statistic("lblinvested", 3000, 2500),
    control(SideKind::Button3D, "Btndeletedetails", 0, "Framemain", 120, 3600, 4335, 375, {}, kComic975Bold, kBlue),
    control(SideKind::Button3D, "btnokplayer", 0, "Framemain", 5400, 3720, 2895, 375, "O.K. Close and save changes",
            kComic975Bold, kBlack),
    control(SideKind::Frame, "Framecounter", 0, "Framemain", 4680, 240, 2055, 1695, "Win Counter", kComic975Bold,
            kBlue),
    control(SideKind::Option, "wincounter", 1, "Framecounter", 120, 480, 1500, 300),
    control(SideKind::Option, "wincounter", 2, "Framecounter", 120, 1080, 1500, 300),
    control(SideKind::Frame, "Frame1", 0, "Framemain", 6840, 240, 2175, 1695, "Screen Size", kComic975Bold, kBlue),
    control(SideKind::Option, "SSOption1", 0, "Frame1", 120, 260, 1650, 300, "800 X 600 Small", kComic825),
    control(SideKind::Option, "SSOption2", 0, "Frame1", 120, 480, 1650, 300, "640 X 480  Large", kComic825),
    wrapped(control(SideKind::Label, "Label5", 0, "Frame1", 120, 720, 1920, 780,
                    "Note:- Some machines  may not support this function.", kComic9, kNoteText)),
    control(SideKind::Frame, "Framespeed", 0, "Framemain", 4680, 1920, 4335, 1575, "Reel Speed", kComic975Bold,
            kBlue),
    speed(0, 120, "1"), speed(1, 720, "2"), speed(2, 1320, "3"), speed(3, 1920, "4"), speed(4, 2520, "5"),
    control(SideKind::Label, "fastslow", 0, "Framespeed", 120, 720, 2895, 255,
            "<<<Faster                              Slower>>>", kComic825),
    control(SideKind::Label, "speedlab", 0, "Framespeed", 120, 960, 2535, 375, {}, kComic825, kBlue),
});

// One close button; the pay table itself is painted by the window, not built from a control.
constexpr auto kPayTable = std::to_array<SideControlDef>({
    control(SideKind::Button3D, "btnunloadpays", 0, {}, 1800, 480, 1455, 330, "Close Paytable", kComic975Bold, kBlue),
});

// The window looks up only cmdOK and cmdpelgrin; the icon, title and note are there to be shown.
constexpr auto kAbout = std::to_array<SideControlDef>({
    control(SideKind::Button, "cmdOK", 0, {}, 4200, 240, 1260, 345, "OK"),
    picture(control(SideKind::Picture, "picIcon", 0, {}, 180, 120, 480, 480), SidePicture::Icon32),
    wrapped(control(SideKind::Label, "lblTitle", 0, {}, 840, 120, 3135, 825,
                    "Quelmar\nFive reels, twenty lines and a walking wild, played with pretend money.",
                    kToolkitFont, kBlack)),
    control(SideKind::Label, "Label2", 0, {}, 60, 960, 2175, 375, "See More Slots At :-", kSans975Bold, kBlue),
    control(SideKind::Button3D, "cmdpelgrin", 0, {}, 2280, 960, 3375, 315, "Pelgrin", kSerif1425Bold, kRed),
});

}  // namespace

// Spans over the static tables, so they stay valid for the whole run.
std::span<const SideControlDef> optionsWindowControls() { return kOptions; }
std::span<const SideControlDef> payTableControls() { return kPayTable; }
std::span<const SideControlDef> aboutWindowControls() { return kAbout; }

}  // namespace windows
