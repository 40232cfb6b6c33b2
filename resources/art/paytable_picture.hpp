// The pay-table picture painted from any pay table, so tests can feed it
// their own values; art::payTable() passes the game's.
#pragma once

#include "game/rules/paytable.hpp"

#include <QImage>
#include <span>

namespace art {

// scatterByCount[n] is the multiple of the total bet that n clams pay.
QImage paintPayTable(std::span<const game::rules::PayEntry> lines, std::span<const int> scatterByCount);

}  // namespace art
