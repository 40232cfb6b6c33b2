// The hidden card and the picks on it. Cards are aces: 1 hearts, 2 clubs,
// 3 diamonds, 4 spades; hearts and diamonds are red.
#pragma once

namespace gamble::rules {

inline constexpr int kCards = 4;

// The card for a uniform draw u in [0, 1): Int(4u) + 1.
int cardFromDraw(double u);

bool isRedCard(int card);

// A pick on the colour of the card, or on one suit (1 to 4, as the cards).
struct CardPick {
  enum Kind { Red, Black, Suit };
  Kind kind = Red;
  int suit = 0;

  static constexpr CardPick red() { return {Red, 0}; }
  static constexpr CardPick black() { return {Black, 0}; }
  static constexpr CardPick onSuit(int suit) { return {Suit, suit}; }
};

bool pickWins(CardPick pick, int card);

// A colour doubles the stake, a suit quadruples it.
int pickFactor(CardPick pick);

// The number of the sound a won pick plays: 102 or 104.
int pickWinSound(CardPick pick);

}  // namespace gamble::rules
