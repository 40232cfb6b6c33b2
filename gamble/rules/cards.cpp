#include "gamble/rules/cards.hpp"

#include <algorithm>

namespace gamble::rules {

int cardFromDraw(double u) {
  // A draw is below 1, but a value rounded up to 1 must still name a card.
  return std::clamp(static_cast<int>(u * kCards) + 1, 1, kCards);
}

bool isRedCard(int card) { return card == 1 || card == 3; }

bool pickWins(CardPick pick, int card) {
  switch (pick.kind) {
    case CardPick::Red: return isRedCard(card);
    case CardPick::Black: return card == 2 || card == 4;
    case CardPick::Suit: return card == pick.suit;
  }
  return false;
}

int pickFactor(CardPick pick) { return pick.kind == CardPick::Suit ? 4 : 2; }

int pickWinSound(CardPick pick) {
  switch (pick.kind) {
    case CardPick::Red: return 102;
    case CardPick::Black: return 104;
    case CardPick::Suit: return pick.suit == 1 || pick.suit == 3 ? 104 : 102;
  }
  return 102;
}

}  // namespace gamble::rules
