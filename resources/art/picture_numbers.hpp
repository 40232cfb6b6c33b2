// The numbers of the pictures the handlers ask for by what they show, in the
// picture lists of artwork.hpp.
#pragma once

namespace art {

// imageList1: the empty cell, plain water.
inline constexpr int kPlainWater = 10;

// card: the hidden card, the ace of suit 1..4, and the suit's tile.
inline constexpr int kCardBack = 5;
constexpr int cardFace(int suit) { return suit; }
constexpr int suitTile(int suit) { return kCardBack + suit; }

// linePic: line n's coloured marker tile, and its white tile while unplayed.
constexpr int lineMarker(int line) { return line; }
constexpr int lineWhiteTile(int line) { return line + 20; }

}  // namespace art
