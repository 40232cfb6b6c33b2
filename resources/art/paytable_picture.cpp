/*
 * Paints the game's pay table as one 500 x 330 opaque picture. The background of gradient water,
 * light shafts and seeded bubbles comes first, then the title, then the wild and orca-feature
 * boxes. Below them a grid holds the ten line symbols in kShowOrder with their five-, four- and
 * three-of-a-kind pays, and a tall column on the right lists scatter pays. paintPayTable() takes
 * the pay lines and the scatter multipliers as spans, and payTable() feeds it from the game's
 * rules.
 */
#include "resources/art/paytable_picture.hpp"

#include "resources/art/artwork.hpp"
#include "resources/art/kit.hpp"

#include <array>
#include <vector>

namespace art {

namespace {

constexpr int kTableW = 500, kTableH = 330;

// The boxes run from the richest symbol down to the humblest.
constexpr std::array kShowOrder = {
    game::rules::Symbol::Jellyfish, game::rules::Symbol::Crab,  game::rules::Symbol::Fish,
    game::rules::Symbol::Starfish,  game::rules::Symbol::Stingray, game::rules::Symbol::Coral,
    game::rules::Symbol::K,         game::rules::Symbol::Q,     game::rules::Symbol::J,
    game::rules::Symbol::Seahorse,
};

const QColor kGold(255, 214, 60);
const QColor kDeep(8, 26, 70);

// Every box shares the same pale rim and see-through dark blue fill, so the water shows through.
void box(QPainter& p, const QRectF& r) {
  kit::panel(p, r, 7, QPen(QColor(170, 230, 255, 220), 1.4), QColor(6, 30, 80, 150));
}

// The rim is drawn after restore() lifts the clip, so the clip does not cut off its outer half.
void tile(QPainter& p, const QImage& img, const QRectF& r) {
  QPainterPath clip;
  clip.addRoundedRect(r, 5, 5);
  p.save();
  p.setClipPath(clip);
  p.drawImage(r, img);
  p.restore();
  p.save();
  p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(clip);
  p.restore();
}

// Lines are 1.18 times the font's pixel size; comic(10.5) is an 11-pixel font, so its lines sit
// 12.98 apart.
void wrapped(QPainter& p, const QRectF& r, const QString& text, const QFont& f,
             const QColor& colour) {
  kit::wrappedText(p, r, text, f, colour, f.pixelSize() * 1.18);
}

// Both texts have width 0, so kDeep never shows; the count sits 6 pixels in from the left and the
// amount 6 pixels in from the right.
void payRow(QPainter& p, const QRectF& r, const QString& count, const QString& amount,
            const QFont& f) {
  kit::outlinedText(p, r.adjusted(6, 0, 0, 0), count, f, QColor(170, 230, 255), kDeep, 0,
                    Qt::AlignLeft | Qt::AlignVCenter);
  kit::outlinedText(p, r.adjusted(0, 0, -6, 0), amount, f, Qt::white, kDeep, 0,
                    Qt::AlignRight | Qt::AlignVCenter);
}

// Returns the first entry for the symbol, or nullptr when the lines have none, in which case its
// box is drawn with no pay rows.
const game::rules::PayEntry* find(std::span<const game::rules::PayEntry> lines, game::rules::Symbol s) {
  for (const auto& e : lines)
    if (e.symbol == s) return &e;
  return nullptr;
}

}  // namespace

QImage paintPayTable(std::span<const game::rules::PayEntry> lines, std::span<const int> scatterByCount) {
  QImage img = kit::canvas(kTableW, kTableH);
  QPainter p(&img);
  kit::prepare(p);
  p.fillRect(QRect(0, 0, kTableW, kTableH),
             kit::vertical(0, kTableH, QColor(60, 150, 206), QColor(10, 46, 110)));
  // Sun shafts and bubbles keep the page under water.
  p.save();
  p.setPen(Qt::NoPen);
  // Six shafts 90 apart, each leaning left as it goes down.
  for (int i = 0; i < 6; ++i) {
    QPolygonF ray;
    const qreal x = 30 + i * 90;
    ray << QPointF(x, 0) << QPointF(x + 34, 0) << QPointF(x - 30, kTableH)
        << QPointF(x - 80, kTableH);
    QLinearGradient g(0, 0, 0, kTableH);
    g.setColorAt(0, QColor(255, 255, 255, 50));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(g);
    p.drawPolygon(ray);
  }
  p.restore();
  // A fixed seed puts the 14 bubbles in the same place in every picture.
  kit::Dice dice(42);
  for (int i = 0; i < 14; ++i)
    kit::bubble(p, QPointF(dice.range(4, kTableW - 4), dice.range(4, kTableH - 4)),
                dice.range(1.5, 4), 0.6);

  // Title; the close button sits below its left half (x 120..217, y 32..54).
  kit::outlinedText(p, QRectF(0, 1, kTableW, 30), QStringLiteral("QUELMAR"), kit::comic(32), kGold,
                    kDeep, 5);
  // A second pass over the title lays a gradient on top of the gold fill of the outlined title
  // above it, with no outline, so the dark rim from the first pass stays around it.
  kit::outlinedText(p, QRectF(0, 1, kTableW, 30), QStringLiteral("QUELMAR"), kit::comic(32),
                    QBrush(kit::vertical(4, 28, QColor(255, 250, 190), QColor(250, 170, 20))),
                    QColor(0, 0, 0, 0), 0);
  kit::outlinedText(p, QRectF(6, 36, 110, 16), QStringLiteral("Pays for 1 credit"),
                    kit::comic(11), Qt::white, kDeep, 2.5, Qt::AlignLeft | Qt::AlignVCenter);

  const QFont body = kit::comic(10.5, true);
  const QFont head = kit::comic(13, true);

  // The wild.
  const QRectF wildBox(6, 58, 234, 60);
  box(p, wildBox);
  tile(p, symbol(game::rules::Symbol::Wild), QRectF(11, 62, 52, 52));
  kit::outlinedText(p, QRectF(70, 62, 160, 16), QStringLiteral("WILD"), head, kGold, kDeep, 2.5,
                    Qt::AlignLeft | Qt::AlignVCenter);
  wrapped(p, QRectF(70, 78, 166, 40),
          QStringLiteral("Appears on the first reel only. Substitutes for all line symbols."),
          body, Qt::white);

  // The orca and the feature.
  const QRectF orcaBox(246, 34, 248, 84);
  box(p, orcaBox);
  tile(p, orcaSymbol(), QRectF(251, 38, 52, 52));
  kit::outlinedText(p, QRectF(310, 37, 180, 16), QStringLiteral("ORCA FEATURE"), head, kGold,
                    kDeep, 2.5, Qt::AlignLeft | Qt::AlignVCenter);
  wrapped(p, QRectF(310, 53, 182, 64),
          QStringLiteral("The wild on the first reel with an orca on the last reel starts the "
                         "feature: 15 free games. The orca then swims to all other symbols and substitutes for "
                         "all of them except scatters."),
          kit::comic(9.5, true), Qt::white);

  // Ten line symbols, two rows of five.
  const QFont rowFont = kit::comic(11, true);
  for (std::size_t i = 0; i < kShowOrder.size(); ++i) {
    // Five columns 79 apart and two rows 104 apart; i = 7 gives col 2, row 1, a box at (164, 226).
    const int col = int(i % 5), row = int(i / 5);
    const QRectF r(6 + col * 79, 122 + row * 104, 75, 100);
    box(p, r);
    kit::outlinedText(p, QRectF(r.left(), r.top() + 1, r.width(), 14), QStringLiteral("1 credit"),
                      kit::comic(11), kGold, kDeep, 2.2);
    tile(p, symbol(kShowOrder[i]), QRectF(r.center().x() - 21, r.top() + 15, 42, 42));
    if (const game::rules::PayEntry* e = find(lines, kShowOrder[i])) {
      // Pays are listed from five of a kind down, so k = 0 is labelled "5 x" and the rows sit 59,
      // 72 and 85 below the box top.
      const int pays[] = {e->five, e->four, e->three};
      for (int k = 0; k < 3; ++k) {
        payRow(p, QRectF(r.left(), r.top() + 59 + k * 13, r.width(), 13),
               QStringLiteral("%1 x").arg(5 - k), QString::number(pays[k]), rowFont);
      }
    }
  }

  // Scatter pays, on the total bet.
  const QRectF sc(401, 122, 93, 204);
  box(p, sc);
  kit::outlinedText(p, QRectF(sc.left(), sc.top() + 2, sc.width(), 16), QStringLiteral("SCATTER"),
                    head, kGold, kDeep, 2.5);
  tile(p, symbol(game::rules::Symbol::Clam), QRectF(sc.center().x() - 30, sc.top() + 20, 60, 60));
  int rowIndex = 0;
  // Counts run from the highest down; counts whose multiplier is 0 or less are skipped, and index
  // 0 is never shown.
  for (int n = int(scatterByCount.size()) - 1; n >= 1; --n) {
    const int m = scatterByCount[std::size_t(n)];
    if (m <= 0) continue;
    payRow(p, QRectF(sc.left(), sc.top() + 84 + rowIndex * 15, sc.width(), 15),
           QStringLiteral("%1 x").arg(n), QStringLiteral("%1 x bet").arg(m), rowFont);
    ++rowIndex;
  }
  // The note starts just below the last scatter row drawn, so it moves up when fewer rows appear.
  wrapped(p, QRectF(sc.left() + 6, sc.top() + 90 + rowIndex * 15, sc.width() - 10, 50),
          QStringLiteral("Times the total bet, anywhere in view."), kit::comic(9.5, true),
          QColor(210, 240, 255));
  // Ending the painter first means all drawing is done before the image is converted.
  p.end();
  return kit::finish(img);
}

QImage payTable() {
  // Index n holds the multiplier for n scatters, 0 to 5.
  std::array<int, 6> scatter{};
  for (int n = 0; n <= 5; ++n) scatter[std::size_t(n)] = game::rules::scatterMultiplier(n);
  return paintPayTable(game::rules::basePayTable(), scatter);
}

}  // namespace art
