// The creatures and letters of the game. Each paints into a 100 x 100 box
// at the painter's origin unless said otherwise; scale the painter to fit.
#pragma once

#include <QColor>
#include <QPainter>

namespace art::creatures {

void letter(QPainter& p, const QString& ch, const QColor& light, const QColor& dark);
void seahorse(QPainter& p);
void crab(QPainter& p);
void clownfish(QPainter& p);
void starfish(QPainter& p);
void jellyfish(QPainter& p);
void stingray(QPainter& p);
void coral(QPainter& p, const QColor& light, const QColor& dark, bool withRock = true);
// open: 0 closed .. 1 wide open.
void clam(QPainter& p, qreal open);
void goldfish(QPainter& p);
// The goldfish sized to swim inside the wild's bubble.
void goldfishInBubble(QPainter& p);
// The big bubble around the goldfish; grow > 1 swells it, alpha fades it.
void wildBubble(QPainter& p, qreal grow = 1.0, qreal alpha = 1.0);
// The water inside the bubble, painted before the goldfish.
void wildBubbleBack(QPainter& p, qreal grow = 1.0, qreal alpha = 1.0);
void wildBanner(QPainter& p, qreal alpha = 1.0);
// Facing right, about 90 x 50 around (50, 52).
void orca(QPainter& p);
// Water from the blowhole; phase 0..1 loops smoothly. Blowhole at (66, 36)
// of the orca's box.
void spout(QPainter& p, qreal phase);

// Scenery. The dolphin faces right in a 120 x 60 box.
void dolphin(QPainter& p);
// A small striped reef fish facing left in a 100 x 60 box.
void reefFish(QPainter& p, const QColor& body, const QColor& stripe);
// A waving plant growing up from base.
void kelp(QPainter& p, QPointF base, qreal height, qreal sway, const QColor& colour);

// Playing-card suits filling a 100 x 100 box.
void heart(QPainter& p, const QBrush& brush);
void diamond(QPainter& p, const QBrush& brush);
void club(QPainter& p, const QBrush& brush);
void spade(QPainter& p, const QBrush& brush);

}  // namespace art::creatures
