/*
 * Holds the main window's definition as constexpr tables of controls, timers and menu commands,
 * handed out as spans. Small constexpr helpers fill the designated fields for each repeated kind
 * of control. They leave the rest at the ControlDef defaults: visible, enabled, a tab stop, no
 * colour and no picture. Table order is build order. A container must come before the controls
 * placed in it, since the builder looks it up by name. Among siblings, a later control is created
 * later and so lies above an earlier one.
 */
#include "controls/main_layout.hpp"

#include "resources/art/artwork.hpp"

#include <array>

namespace controls {

namespace {

constexpr std::uint32_t kNavy = 0x00800000;
// Both button rows use this height, and their tops 5400 and 6000 differ by exactly 600 twips, so
// the rows meet without a gap.
constexpr int kButtonHeight = 600;

// pictureArg holds the button as an int; pictureOf casts it back to art::Button.
constexpr int buttonArg(art::Button b) { return static_cast<int>(b); }

constexpr ControlDef label(std::string_view name, int left, int top, int width, int height, FontDef font,
                            std::string_view text, std::uint32_t fore, bool autoSize = false,
                            Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
  // Labels keep the defaults for visibility, focus and back colour; autoSize and alignment are the
  // only optional settings.
  return ControlDef{.name = name, .kind = Kind::Label, .left = left, .top = top, .width = width, .height = height,
                     .text = text, .font = font, .fore = fore, .align = align, .autoSize = autoSize};
}

constexpr ControlDef reelWindow(std::string_view name, int left) {
  // Every reel window is 1500 twips wide and 4500 high, room for three 1500-twip cells, with a
  // white back and a one-pixel border.
  return ControlDef{.name = name, .kind = Kind::PictureBox, .left = left, .top = 790, .width = 1500,
                     .height = 4500, .back = 0x00FFFFFF, .border = 1};
}

constexpr ControlDef reelStrip(std::string_view name, std::string_view window, int reel) {
  // The strip sits at left 0 inside its window's client area. Reel 1 starts at its top edge, the
  // others 45 twips higher.
  return ControlDef{.name = name, .kind = Kind::Image, .container = window, .top = reel == 1 ? 0 : -45,
                     .width = 1500, .height = 43500, .picture = Picture::ReelStrip, .pictureArg = reel};
}

constexpr ControlDef cellBox(int cell, std::string_view window, int top) {
  // Cell boxes fill the window's rows at tops 0, 1500 and 3000 and start hidden. Their back is the
  // system colour that colourOf resolves from the box's palette.
  return ControlDef{.name = "flasher", .index = cell, .kind = Kind::PictureBox, .container = window, .top = top,
                     .width = 1500, .height = 1500, .back = 0x80000005, .visible = false, .autoSize = true,
                     .border = 1};
}

constexpr ControlDef marker(int line, int left, int top) {
  // Each marker shows the line tile with its own number from linepics, 450 twips square.
  return ControlDef{.name = "l", .index = line, .kind = Kind::Image, .left = left, .top = top, .width = 450,
                     .height = 450, .picture = Picture::LineTile, .pictureArg = line};
}

constexpr ControlDef pictureButton(std::string_view name, int index, int left, int top, int width, int height,
                                    art::Button picture, bool enabled = true, std::string_view container = {}) {
  // Placed on the client area unless a container is named; pictureArg carries the face.
  return ControlDef{.name = name, .index = index, .kind = Kind::Button, .container = container, .left = left,
                     .top = top, .width = width, .height = height, .enabled = enabled, .picture = Picture::Button,
                     .pictureArg = buttonArg(picture)};
}

constexpr ControlDef suitButton(int index, int left, int top) {
  // Suit buttons name no picture, so they are built with a null pixmap. They are 810 twips square,
  // inside the gamble panel.
  return ControlDef{.name = "suitbet", .index = index, .kind = Kind::Button, .container = "pandouble",
                     .left = left, .top = top, .width = 810, .height = 810};
}

constexpr ControlDef historyButton(int index, int left) {
  // History buttons start hidden and disabled. Their lefts step by 600 twips from 360, so the
  // fifth starts at 2760 and ends at 2760 + 495 = 3255, within the 3855-wide panel.
  return ControlDef{.name = "historypic", .index = index, .kind = Kind::Button, .container = "pandouble",
                     .left = left, .top = 3960, .width = 495, .height = 495, .visible = false, .enabled = false};
}

constexpr ControlDef resultPicture(std::string_view name, int left, int top, art::Button picture) {
  // The win and lose pictures start hidden, 2250 by 450 twips, at the foot of the gamble panel.
  return ControlDef{.name = name, .kind = Kind::Image, .container = "pandouble", .left = left, .top = top,
                     .width = 2250, .height = 450, .visible = false, .picture = Picture::Button,
                     .pictureArg = buttonArg(picture)};
}

constexpr auto kControls = std::to_array<ControlDef>({
    // Amount labels along the top edge.
    label("PANELBANK", 795, 195, 120, 405, kComic1425, "", kNavy, true),
    label("Lblcredit", 2040, 0, 1095, 255, kWindowFont, "", kNavy),
    label("LABWIN", 3495, 195, 120, 405, kComic1425, " ", kNavy, true, Qt::AlignHCenter | Qt::AlignTop),
    label("lblwin", 4080, 0, 855, 255, kWindowFont, "", kNavy),
    label("LABLAST", 5200, 200, 1080, 330, kComic1425, " ", kNavy, true),
    label("lbllast", 6720, 0, 735, 255, kWindowFont, "", kNavy),

    // Reel windows, each with its strip and, above it, its three cell boxes.
    reelWindow("Picture1", 800),
    reelStrip("reel1", "Picture1", 1),
    cellBox(1, "Picture1", 0), cellBox(2, "Picture1", 1500), cellBox(3, "Picture1", 3000),
    reelWindow("Picture2", 2440),
    reelStrip("reel2", "Picture2", 2),
    cellBox(6, "Picture2", 0), cellBox(5, "Picture2", 1500), cellBox(4, "Picture2", 3000),
    reelWindow("Picture3", 4090),
    reelStrip("reel3", "Picture3", 3),
    cellBox(7, "Picture3", 0), cellBox(8, "Picture3", 1500), cellBox(9, "Picture3", 3000),
    reelWindow("Picture4", 5750),
    reelStrip("reel4", "Picture4", 4),
    cellBox(12, "Picture4", 0), cellBox(11, "Picture4", 1500), cellBox(10, "Picture4", 3000),
    reelWindow("Picture5", 7390),
    reelStrip("reel5", "Picture5", 5),
    cellBox(13, "Picture5", 0), cellBox(14, "Picture5", 1500), cellBox(15, "Picture5", 3000),

    // Payline markers, level with the row where each line enters or leaves.
    marker(4, 120, 720), marker(2, 120, 1180), marker(6, 120, 1650), marker(8, 120, 2110),
    marker(9, 120, 2580), marker(1, 120, 3040), marker(10, 120, 3510), marker(7, 120, 3970),
    marker(3, 120, 4440), marker(5, 120, 4900),
    marker(12, 9100, 720), marker(14, 9100, 1180), marker(18, 9100, 1650), marker(11, 9100, 2110),
    marker(15, 9100, 2580), marker(17, 9100, 3040), marker(20, 9100, 3510), marker(13, 9100, 3970),
    marker(16, 9100, 4440), marker(19, 9100, 4900),

    // Button rows.
    pictureButton("payline", 1, 135, 5400, 1305, kButtonHeight, art::Button::Play1),
    pictureButton("payline", 2, 1450, 5400, 1305, kButtonHeight, art::Button::Play5),
    pictureButton("payline", 3, 2770, 5400, 1305, kButtonHeight, art::Button::Play10),
    pictureButton("payline", 4, 4090, 5400, 1305, kButtonHeight, art::Button::Play15),
    pictureButton("payline", 5, 5415, 5400, 1305, kButtonHeight, art::Button::Play20),
    pictureButton("COINSIN", 0, 6735, 5400, 1305, kButtonHeight, art::Button::Coins),
    pictureButton("play", 1, 135, 6000, 1305, kButtonHeight, art::Button::Bet1),
    pictureButton("play", 2, 1450, 6000, 1305, kButtonHeight, art::Button::Bet2),
    pictureButton("play", 3, 2770, 6000, 1305, kButtonHeight, art::Button::Bet3),
    pictureButton("play", 4, 4090, 6000, 1305, kButtonHeight, art::Button::Bet5),
    pictureButton("play", 5, 5415, 6000, 1305, kButtonHeight, art::Button::Bet10),
    pictureButton("play", 6, 6735, 6000, 1380, kButtonHeight, art::Button::Bet20),
    pictureButton("doublebutton", 0, 8055, 5400, 1410, 1215, art::Button::DoubleUp, false),

    // Not-enough-credit panel, above the reels.
    ControlDef{.name = "pannomoney", .kind = Kind::Panel, .left = 2280, .top = 2640, .width = 5535, .height = 495,
                .text = "** Not Enough Credit For This Bet !! **", .font = kComic1425, .fore = 0x0000FFFF,
                .back = 0x000000FF, .visible = false},

    // Gamble panel over reels 4 and 5; inside it the buttons lie above the
    // labels and images, and the card above the sliding result pictures.
    ControlDef{.name = "pandouble", .kind = Kind::PictureBox, .left = 5050, .top = 0, .width = 3855,
                .height = 5355, .back = 0x00C00000, .visible = false, .picture = Picture::GamblePanel,
                .autoSize = true, .border = 1},
    ControlDef{.name = "risklab", .kind = Kind::Label, .container = "pandouble", .left = 540, .top = 120,
                .width = 2895, .height = 450, .font = kComic18, .fore = 0x00FF0000,
                .align = Qt::AlignHCenter | Qt::AlignTop},
    ControlDef{.name = "lblsuit", .kind = Kind::Label, .container = "pandouble", .left = 240, .top = 500,
                .width = 3255, .height = 255, .fore = kNavy, .visible = false},
    ControlDef{.name = "lblblackred", .kind = Kind::Label, .container = "pandouble", .left = 240, .top = 720,
                .width = 2055, .height = 255, .fore = 0x00000000},
    ControlDef{.name = "Lblpasthistory", .kind = Kind::Label, .container = "pandouble", .left = 600, .top = 4440,
                .width = 2535, .height = 300, .text = "past history", .font = kComic975, .fore = 0x000000FF,
                .align = Qt::AlignHCenter | Qt::AlignTop},
    resultPicture("gamblewin", 700, 5000, art::Button::Win),
    resultPicture("gamblelose", 720, 5040, art::Button::Lose),
    ControlDef{.name = "piccardholder", .kind = Kind::Image, .container = "pandouble", .left = 1080, .top = 1080,
                .width = 1560, .height = 2355, .picture = Picture::CardBack, .border = 2},
    suitButton(1, 240, 1080), suitButton(2, 2680, 1080), suitButton(3, 240, 2640), suitButton(4, 2680, 2640),
    pictureButton("betred", 0, 60, 3480, 1020, 450, art::Button::Red, true, "pandouble"),
    pictureButton("cancelbet", 0, 1100, 3480, 1560, 450, art::Button::TakeWin, true, "pandouble"),
    pictureButton("betblack", 0, 2680, 3480, 1020, 450, art::Button::Black, true, "pandouble"),
    historyButton(1, 360), historyButton(2, 960), historyButton(3, 1560), historyButton(4, 2160),
    historyButton(5, 2760),
});

// Each name must match one that buildMainControls asks for, or the build throws; the intervals go
// to the timer factory as given.
constexpr auto kTimers = std::to_array<TimerDef>({
    {"Timer1", 250},
    {"Timer2", 200},
    {"Timer4", 100},
    {"Timerwincounter", 50},
    {"Timerfeature", 1000},
});

// In each caption, & marks the following letter as the command's mnemonic. The names are the ones
// Builder::menu looks up.
constexpr auto kMenu = std::to_array<MenuDef>({
    {"mnuabout", "&about"},
    {"mnuzerocredit", "&Collect (Zero Credit)"},
    {"mnuptble", "&Paytable"},
    {"mnuplayer", "Options"},
    {"mnuquickcredit", "Quick Credit"},
    {"mnuexit", "&exit"},
});

}  // namespace

// The spans view static constexpr arrays, so they stay valid for the whole program.
std::span<const ControlDef> mainWindowControls() { return kControls; }
std::span<const TimerDef> mainWindowTimers() { return kTimers; }
std::span<const MenuDef> mainWindowMenu() { return kMenu; }

}  // namespace controls
