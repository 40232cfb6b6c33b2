// Fixed data of the five reels and the twenty paylines.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace game::rules {

// The ten line symbols come first, in this order; each has a line-sum array.
enum class Symbol : std::uint8_t {
  J, K, Q, Seahorse, Crab, Fish, Starfish, Jellyfish, Stingray, Coral,
  Clam,  // the scatter
  Wild,  // goldfish in a bubble, reel 1 only
};

inline constexpr int kReels = 5;
inline constexpr int kPaylines = 20;
inline constexpr int kLineSymbols = 10;
inline constexpr int kStripPositions = 24;  // positions 1..24
inline constexpr int kStripCells = 29;      // picture cells 0..28
inline constexpr int kStops = 22;           // stops 1..22
inline constexpr int kCells = 15;           // visible cells 1..15
inline constexpr int kCellTwips = 1500;

enum class Row : std::uint8_t { Top = 0, Middle = 1, Bottom = 2 };

// Reels are numbered 1..5, positions 1..24, cells of the strip picture 0..28.
Symbol stripSymbol(int reel, int position);
bool stripHasOrca(int reel, int position);
Symbol stripCellSymbol(int reel, int cell);
bool stripCellHasOrca(int reel, int cell);

Row paylineRow(int payline, int reel);
std::span<const int> paylinesThrough(int reel, Row row);

int cellOf(int reel, Row row);
int reelOfCell(int cell);
Row rowOfCell(int cell);

int baseWeight(int reel);
double freeGameWeight(int reel);

constexpr std::int32_t targetTop(int stop) { return -kCellTwips * stop; }

}  // namespace game::rules
