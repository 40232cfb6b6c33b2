// Picture buttons and the payline marker tiles.
#include "game/rules/payline_drawing.hpp"
#include "resources/art/artwork.hpp"
#include "resources/art/creatures.hpp"
#include "resources/art/kit.hpp"

#include <algorithm>

namespace art {

namespace {

// Everything lookOf decides for one button: the label (a newline splits it into lines), the canvas
// size, the light and dark ends of the plate gradient, and the label fill and outline colours.
struct ButtonLook {
  QString text;
  QSize size;
  QColor light;
  QColor dark;
  QColor textColour;
  QColor textOutline;
};

// Each Button value gets its own label. The Play buttons share the sea blues and the 90 by 38
// size, the Bet buttons share the kelp greens, and DoubleUp alone has two lines.
ButtonLook lookOf(Button b) {
  const QSize wide(90, 38);
  const QColor sea1(110, 210, 255), sea2(14, 92, 176);
  const QColor kelp1(140, 236, 120), kelp2(20, 130, 50);
  const QColor gold1(255, 240, 140), gold2(222, 142, 0);
  const QColor white(Qt::white), deep(10, 30, 70);
  switch (b) {
    case Button::Play1: return {"Play 1", wide, sea1, sea2, white, deep};
    case Button::Play5: return {"Play 5", wide, sea1, sea2, white, deep};
    case Button::Play10: return {"Play 10", wide, sea1, sea2, white, deep};
    case Button::Play15: return {"Play 15", wide, sea1, sea2, white, deep};
    case Button::Play20: return {"Play 20", wide, sea1, sea2, white, deep};
    case Button::Coins: return {"COINS", wide, gold1, gold2, white, QColor(120, 60, 0)};
    case Button::Bet1: return {"Bet 1", wide, kelp1, kelp2, white, QColor(10, 60, 20)};
    case Button::Bet2: return {"Bet 2", wide, kelp1, kelp2, white, QColor(10, 60, 20)};
    case Button::Bet3: return {"Bet 3", wide, kelp1, kelp2, white, QColor(10, 60, 20)};
    case Button::Bet5: return {"Bet 5", wide, kelp1, kelp2, white, QColor(10, 60, 20)};
    case Button::Bet10: return {"Bet 10", wide, kelp1, kelp2, white, QColor(10, 60, 20)};
    case Button::Bet20: return {"Bet 20", wide, kelp1, kelp2, white, QColor(10, 60, 20)};
    case Button::DoubleUp:
      return {"Double\nUp", QSize(92, 79), QColor(255, 150, 230), QColor(150, 20, 130), white,
              QColor(70, 0, 60)};
    case Button::Red: return {"RED", QSize(64, 26), QColor(255, 120, 110), QColor(190, 10, 20), white, QColor(90, 0, 0)};
    case Button::TakeWin:
      return {"TAKE WIN", QSize(100, 26), gold1, gold2, white, QColor(120, 60, 0)};
    case Button::Black:
      return {"BLACK", QSize(64, 26), QColor(110, 116, 130), QColor(12, 14, 22), white, QColor(0, 0, 0)};
    case Button::Win:
      return {"WIN", QSize(150, 30), QColor(90, 190, 255), QColor(10, 50, 150), QColor(255, 220, 60),
              QColor(60, 20, 0)};
    case Button::Lose:
      return {"LOSE", QSize(150, 30), QColor(255, 130, 120), QColor(150, 10, 20), Qt::white,
              QColor(70, 0, 10)};
  }
  // Reached only for a value not named in the switch; it yields a blank label on a Play-style
  // plate.
  return {"", wide, sea1, sea2, white, deep};
}

// Fills a rounded plate with a top-to-bottom gradient from light to dark and outlines it in a
// darker shade of dark. It then lays a translucent white shine over the upper part.
void glossyPlate(QPainter& p, const QRectF& r, qreal radius, const QColor& light,
                 const QColor& dark) {
  QPainterPath plate;
  plate.addRoundedRect(r, radius, radius);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, light);
  // The blended middle stop is the channel-by-channel mean of light and dark, so sea blues with
  // reds 110 and 14 meet at 62.
  g.setColorAt(0.5, light.darker(105).isValid() ? QColor::fromRgbF(
                                                      (light.redF() + dark.redF()) / 2,
                                                      (light.greenF() + dark.greenF()) / 2,
                                                      (light.blueF() + dark.blueF()) / 2)
                                                : light);
  g.setColorAt(1, dark);
  kit::fillOutlined(p, plate, g, 1.6, dark.darker(180));
  // Glass shine over the upper half.
  QPainterPath shine;
  // The shine is inset 3 at the sides and 2 at the top and covers 45 percent of the plate height.
  // It fades from mostly opaque to nearly clear.
  const QRectF s(r.left() + 3, r.top() + 2, r.width() - 6, r.height() * 0.45);
  shine.addRoundedRect(s, radius * 0.7, radius * 0.7);
  QLinearGradient sg(s.topLeft(), s.bottomLeft());
  sg.setColorAt(0, QColor(255, 255, 255, 170));
  sg.setColorAt(1, QColor(255, 255, 255, 20));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(sg);
  p.drawPath(shine);
  p.restore();
}

}  // namespace

// Sizes the canvas from the look and paints the plate, then the bubbles for the result banners. It
// then fits every label line to one shared size and draws each line.
QImage button(Button b) {
  const ButtonLook look = lookOf(b);
  QImage img = kit::canvas(look.size.width(), look.size.height());
  QPainter p(&img);
  kit::prepare(p);
  const QRectF r(0, 0, look.size.width(), look.size.height());
  // The plate fills the picture; its corners show a deep sea colour so the
  // button reads as one piece inside its frame.
  p.fillRect(r, QColor(18, 60, 96));
  // The corner radius is a third of the height, capped at 9. A 26-high RED button gets about 8.7
  // and a 38-high Play button gets 9.
  glossyPlate(p, r.adjusted(1, 1, -1, -1), std::min(9.0, r.height() / 3), look.light, look.dark);
  if (b == Button::Win || b == Button::Lose) {
    // Little bubbles at the ends make the result banners lively.
    kit::bubble(p, QPointF(18, r.center().y()), 5);
    kit::bubble(p, QPointF(r.right() - 18, r.center().y()), 5);
    kit::bubble(p, QPointF(30, r.center().y() - 4), 3);
    kit::bubble(p, QPointF(r.right() - 30, r.center().y() - 4), 3);
  }
  // Each line gets an equal slice of the padded text area. DoubleUp's 79-high picture leaves 73
  // for two lines of 36.5, so each line is fitted into 76 by 29.2 with a limit of 24. A Play
  // button fits its one line into 74 by 25.6 with a limit of 20.
  const QStringList lines = look.text.split('\n');
  const QRectF textArea = r.adjusted(6, 3, -6, -3);
  const qreal lineH = textArea.height() / lines.size();
  // Starting at 100 and keeping the minimum gives every line the size of the tightest one, so the
  // two DoubleUp lines match.
  qreal px = 100;
  for (const QString& line : lines) {
    px = std::min(px, kit::fitPixelSize(line, kit::comic(20), QRectF(0, 0, textArea.width() - 4,
                                                                     lineH * 0.8),
                                        lines.size() > 1 ? 24 : 20));
  }
  const QFont f = kit::comic(px);
  for (int i = 0; i < lines.size(); ++i) {
    const QRectF lr(textArea.left(), textArea.top() + i * lineH, textArea.width(), lineH);
    kit::outlinedText(p, lr, lines[i], f, look.textColour, look.textOutline,
                      std::max(2.5, px / 6.5));
  }
  p.end();
  return kit::finish(img);
}

// Tile for payline marker n. 1 to 20 are played lines in their payline colour, 21 to 40 show the
// same line numbers on white, and any other n gives a blank white tile.
QImage linePic(int n) {
  QImage img = kit::canvas(30, 30);
  QPainter p(&img);
  kit::prepare(p);
  const bool played = n >= 1 && n <= 20;
  const int line = played ? n : n - 20;
  QColor fill = Qt::white;
  if (played) {
    // If paylineDrawing yields nothing for the line, the tile stays white.
    if (const auto d = game::rules::paylineDrawing(line)) fill = kit::fromBgr(d->colour);
  }
  p.fillRect(QRect(0, 0, 30, 30), fill);
  // A raised bevel: light on the top and left edges, dark on the others.
  p.setPen(QPen(QColor(255, 255, 255, 200), 2));
  p.drawLine(QPointF(1, 1), QPointF(29, 1));
  p.drawLine(QPointF(1, 1), QPointF(1, 29));
  // The shadowed edges are darker on played tiles than on white ones.
  p.setPen(QPen(QColor(0, 0, 0, played ? 110 : 70), 2));
  p.drawLine(QPointF(29, 1), QPointF(29, 29));
  p.drawLine(QPointF(1, 29), QPointF(29, 29));
  p.setPen(QPen(QColor(20, 30, 50), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 29, 29));
  // Weighted brightness of the fill picks the label colour. White scores 255, which is over 150,
  // so it gets dark text with a light outline; darker fills get white text with a dark outline.
  const int lum = (fill.red() * 299 + fill.green() * 587 + fill.blue() * 114) / 1000;
  const bool darkText = lum > 150;
  // Unplayed tiles use dark blue text with a fully transparent outline, whatever the fill.
  const QColor text = played ? (darkText ? QColor(10, 14, 30) : Qt::white) : QColor(0, 0, 128);
  const QColor outline = played ? (darkText ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 150))
                                : QColor(255, 255, 255, 0);
  // For n outside 1 to 40, line falls outside 1 to 20, so no number is drawn.
  if (line >= 1 && line <= 20) {
    kit::outlinedText(p, QRectF(1, 1, 28, 28), QString::number(line), kit::sans(17, true), text,
                      outline, 2.5);
  }
  p.end();
  return kit::finish(img);
}

}  // namespace art
