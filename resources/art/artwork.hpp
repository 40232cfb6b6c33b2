// Every picture of the game, painted at start-up, and the embedded fonts.
// Call registerFonts() once a QGuiApplication exists, before painting.
#pragma once

#include "game/rules/reels.hpp"

#include <QImage>
#include <QString>

namespace art {

void registerFonts();
QString comicFamily();  // captions and labels
QString sansFamily();   // dialog text
QString serifFamily();  // the about window's link

// The main window's backdrop, 645 x 476; the window shows its top-left
// 643 x 441 pixels.
QImage background();

// One reel cell, 100 x 100. With orca the orca swims over the line symbol.
QImage symbol(game::rules::Symbol s, bool orca = false);
QImage orcaSymbol();  // the orca alone, 100 x 100

// Strip picture of reel 1..5: 29 cells of 100 pixels, 100 x 2900.
QImage reelStrip(int reel);

enum class Button {
  Play1, Play5, Play10, Play15, Play20, Coins,
  Bet1, Bet2, Bet3, Bet5, Bet10, Bet20,
  DoubleUp, Red, TakeWin, Black, Win, Lose,
};
QImage button(Button b);

// 1..20: line n's coloured marker tile; 21..40: white tile of line n - 20.
// 30 x 30.
QImage linePic(int n);

// 1..9 the clam opening and closing, 10 the empty cell; 100 x 100.
QImage imageList1(int n);
// 1..9 the wild turning into the orca, 10..29 the orca spouting (loops
// from 29 back to 10); 100 x 100.
QImage imageList2(int n);
// 1..8 the clam at 90 x 90, 9 the empty cell.
QImage imageList3(int n);

// 1..4 ace of hearts, clubs, diamonds, spades and 5 the hidden card
// (100 x 153); 6..9 suit tiles heart, club, diamond, spade (50 x 50).
QImage card(int n);

QImage gamblePanel();  // 255 x 355
QImage payTable();     // 500 x 330, from the game's own pay tables
QImage icon(int size);  // size x size

inline constexpr int kImageList1Count = 10;
inline constexpr int kImageList2Count = 29;
inline constexpr int kImageList3Count = 9;
inline constexpr int kLinePicCount = 40;
inline constexpr int kCardCount = 9;
// The icon sizes the window and the desktop are given.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};

}  // namespace art
