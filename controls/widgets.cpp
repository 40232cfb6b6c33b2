/*
 * Implements the game's controls on Qt widgets. Free helpers convert twips and BGR colour words,
 * and cap captions and titles at kLongestShownText. Each control class paints itself. Controls
 * that show a player's text keep it whole but hand the toolkit a capped copy, with '&' doubled on
 * buttons and '[*]' doubled in window titles, so Qt shows them literally. PictureBox keeps a child
 * Client inside its border, which paints the picture and holds the controls put in the box.
 */
#include "controls/widgets.hpp"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace controls {

// Rounds to the nearest pixel: 7 twips is 0.47 pixel, so 0, and 8 twips is 0.53 pixel, so 1.
int px(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }

QColor bgrColor(std::uint32_t bbggrr) {
  // The low byte is red, the next is green and the third is blue, so 0x0000FF is pure red and
  // 0xFF0000 is pure blue; the top byte is ignored.
  return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

namespace {

const QString kTitleMark = QStringLiteral("[*]");

// Doubled, the toolkit's marks show as themselves.
QString literalMnemonics(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

}  // namespace

QString shownPart(const QString& text) {
  // Text at or under the cap is returned whole.
  if (text.size() <= kLongestShownText) return text;
  // Never half a character.
  const qsizetype n = text.at(kLongestShownText - 1).isHighSurrogate() ? kLongestShownText - 1 : kLongestShownText;
  // Index 999 is the last unit kept; if it opens a surrogate pair, its partner would fall off, so
  // only 999 units are kept.
  return text.left(n);
}

void setPlainTitle(QWidget& window, const QString& title) {
  QString escaped = shownPart(title);
  // Qt reads '[*]' in a title as its modified mark and shows '[*][*]' as one literal '[*]', so a
  // name 'A[*]B' is set as 'A[*][*]B'.
  escaped.replace(kTitleMark, kTitleMark + kTitleMark);
  window.setWindowTitle(escaped);
}

QString plainTitle(const QWidget& window) {
  QString title = window.windowTitle();
  // Undoes the doubling; the cap applied by shownPart stays, so a title longer than 1000 units
  // comes back cut.
  return title.replace(kTitleMark + kTitleMark, kTitleMark);
}

// ---------------------------------------------------------------- TextLabel

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {
  // Plain-text format keeps a caption such as '<b>' from being read as markup; mouse events pass
  // through to the widget beneath.
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLabel::setCaption(const QString& text) {
  const QString shown = shownPart(text);
  // Stays null unless the text was cut, so caption() gives the shown text for short captions and
  // the full text for long ones.
  longCaption_ = shown.size() < text.size() ? text : QString();
  setText(shown);
  // resize keeps the top-left corner; only the size follows the new text.
  if (autoSize_) resize(sizeHint().width(), sizeHint().height());
}

void TextLabel::setAutoSize(bool on) { autoSize_ = on; }

void TextLabel::setShrinkToFit(bool on) {
  shrinkToFit_ = on;
  update();
}

void TextLabel::paintEvent(QPaintEvent* event) {
  const QRect area = contentsRect();
  const qreal needed = QFontMetricsF(font()).horizontalAdvance(text());
  // Keeps the default painting for wrapping labels, empty text, labels with shrinking off, and
  // text that already fits.
  if (!shrinkToFit_ || wordWrap() || text().isEmpty() || needed <= area.width()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.translate(area.topLeft());
  // Scales horizontally only: text needing 150 pixels in a 100-pixel area is laid out 150 wide and
  // squeezed by 100/150 to fill the area exactly.
  painter.scale(area.width() / needed, 1.0);
  painter.drawText(QRectF(0, 0, needed, area.height()), alignment() | Qt::TextSingleLine, text());
}

// ---------------------------------------------------------------- PictureBox

class PictureBox::Client : public QWidget {
 public:
  explicit Client(QWidget* parent) : QWidget(parent) {}
  QPixmap picture;
  QColor back;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // An invalid colour leaves the area unfilled, so the parent shows through; the picture is
    // drawn at natural size from the corner and cropped to the client.
    if (back.isValid()) painter.fillRect(rect(), back);
    if (!picture.isNull()) painter.drawPixmap(0, 0, picture);
  }
};

// Client is a Qt child of the box, so the box deletes it.
PictureBox::PictureBox(QWidget* parent) : QFrame(parent), client_(new Client(this)) {}

const QPixmap& PictureBox::picture() const { return client_->picture; }
QWidget* PictureBox::client() const { return client_; }

void PictureBox::setPicture(const QPixmap& picture) {
  client_->picture = picture;
  if (autoSize_ && !picture.isNull()) {
    // With a border, the box grows one pixel on each side: a 100×50 picture gives a 102×52 box,
    // leaving exactly 100×50 for the client.
    const int b = border_ ? 1 : 0;
    resize(picture.width() + 2 * b, picture.height() + 2 * b);
  }
  client_->update();
}

void PictureBox::setFlatBorder(bool on) {
  border_ = on;
  placeClient();
  update();
}

void PictureBox::setBackColor(const QColor& colour) {
  client_->back = colour;
  client_->update();
}

void PictureBox::placeClient() {
  const int b = border_ ? 1 : 0;
  // Insets the client one pixel on each side when bordered, so children placed in it can never
  // cover the border.
  client_->setGeometry(rect().adjusted(b, b, -b, -b));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  placeClient();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!border_) return;
  QPainter painter(this);
  painter.setPen(QColor(0, 0, 0));
  // The -1 puts the right and bottom edges on the last column and row inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------- ImageControl

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageControl::setPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void ImageControl::setBorderWidth(int pixels) {
  border_ = pixels;
  update();
}

// Tells Qt not to paint what lies beneath before this paintEvent runs.
void ImageControl::setOpaque(bool on) { setAttribute(Qt::WA_OpaquePaintEvent, on); }

void ImageControl::setTop(int twips) {
  top_ = twips;
  // top_ keeps the exact twips, so top() reads back the value given: 22 twips is placed at pixel 1
  // but still reads back as 22.
  move(x(), px(twips));
}

void ImageControl::moveTo(int leftTwips, int topTwips) {
  top_ = topTwips;
  move(px(leftTwips), px(topTwips));
}

void ImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) {
    // The picture is scaled into the area inside the border: a 40×40 control with a 2-pixel border
    // draws it at 36×36.
    const QRect inner = rect().adjusted(border_, border_, -border_, -border_);
    painter.drawPixmap(inner, picture_);
  }
  if (border_ > 0) {
    QPen pen(QColor(0, 0, 0), border_);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const qreal half = border_ / 2.0;
    // A pen straddles its path, so the rectangle is inset by half the width to keep the whole
    // stroke inside; the miter join keeps the corners square.
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }
}

// ---------------------------------------------------------------- PictureButton

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::StrongFocus); }

namespace {

QPixmap greyed(const QPixmap& picture) {
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int g = qGray(line[x]);
      // Maps grey 0..255 onto the washed-out range 110..210: black becomes 110, mid-grey 128
      // becomes 160 and white becomes 210, with alpha kept.
      const int soft = 110 + g * 100 / 255;
      line[x] = qRgba(soft, soft, soft, qAlpha(line[x]));
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

void PictureButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  // The greyed copy is made once per picture rather than on every paint.
  disabled_ = picture.isNull() ? QPixmap() : greyed(picture);
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  const bool down = isDown();
  painter.fillRect(r, QColor(192, 192, 192));

  // Uses the greyed picture only while the button is disabled and greying is on.
  const QPixmap& shown = isEnabled() || !greyedWhenDisabled_ ? picture_ : disabled_;
  if (!shown.isNull()) {
    const QRect inner = r.adjusted(2, 2, -2, -2);
    QSize size = shown.size();
    // Only a picture larger than the area inside the 2-pixel inset is scaled down; a smaller one
    // is centred at its own size.
    if (size.width() > inner.width() || size.height() > inner.height())
      size.scale(inner.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(inner.center());
    // The content shifts one pixel down and right while the button is pressed, matching the sunken
    // bevel.
    if (down) target.translate(1, 1);
    painter.drawPixmap(target, shown);
  } else if (!text().isEmpty()) {
    painter.setPen(isEnabled() ? textColour_ : QColor(128, 128, 128));
    painter.drawText(down ? r.translated(1, 1) : r, Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }

  // A two-pixel bevel, sunken while pressed.
  const QColor light(255, 255, 255), mid(128, 128, 128), dark(32, 32, 32);
  auto bevel = [&](const QColor& topLeft, const QColor& bottomRight, int inset) {
    // The -1 keeps the right and bottom lines inside the widget; inset 0 is the outer ring and
    // inset 1 is the ring inside it.
    const QRect b = r.adjusted(inset, inset, -1 - inset, -1 - inset);
    painter.setPen(topLeft);
    painter.drawLine(b.topLeft(), b.topRight());
    painter.drawLine(b.topLeft(), b.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(b.bottomLeft(), b.bottomRight());
    painter.drawLine(b.topRight(), b.bottomRight());
  };
  bevel(down ? dark : light, down ? light : dark, 0);
  bevel(down ? mid : QColor(224, 224, 224), down ? QColor(224, 224, 224) : mid, 1);

  if (hasFocus()) {
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    painter.drawRect(r.adjusted(3, 3, -4, -4));
  }
}

void PictureButton::setCaption(const QString& text) {
  caption_ = text;
  // caption() returns the full text; the toolkit gets a capped copy with each '&' doubled, so
  // 'A&B' shows as 'A&B' with no shortcut.
  setText(literalMnemonics(shownPart(text)));
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {}

void OptionButton::setCaption(const QString& text) {
  caption_ = text;
  // Works as in PictureButton: caption() keeps the full text, and the shown text is capped with
  // '&' doubled.
  setText(literalMnemonics(shownPart(text)));
}

// ---------------------------------------------------------------- CaptionFrame

CaptionFrame::CaptionFrame(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void CaptionFrame::setCaption(const QString& text) {
  caption_ = text;
  update();
}

void CaptionFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // The border's top runs through the middle of the caption's line, so the caption sits across it.
  const int top = metrics.height() / 2;
  // An etched line: a dark one with a light one a pixel below and right.
  const QRect border = rect().adjusted(0, top, -2, -2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(border);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(border.translated(1, 1));
  if (caption_.isEmpty()) return;
  const QRect text(8, 0, metrics.horizontalAdvance(caption_) + 4, metrics.height());
  // Filling with the window colour blanks the border behind the caption; the box starts at x 8 and
  // is 4 pixels wider than the text.
  painter.fillRect(text, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString typed = event->text();
  // Without a handler, or for keys that type nothing (arrows, Home), the line edit handles the key
  // unchanged; Enter always reaches the handler.
  if (!keyPress_ || (!enter && typed.isEmpty())) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // Passes only the first UTF-16 unit of the typed text; the handler can veto the key by setting
  // 0, and any other value lets the original event through.
  std::uint16_t keyAscii = enter ? 13 : typed.at(0).unicode();
  keyPress_(keyAscii);
  if (keyAscii == 0)
    event->accept();
  else
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- Panel3D

Panel3D::Panel3D(QWidget* parent) : QFrame(parent) {}

void Panel3D::setCaption(const QString& text) {
  caption_ = text;
  update();
}

void Panel3D::setColors(const QColor& text, const QColor& back) {
  text_ = text;
  back_ = back;
  update();
}

void Panel3D::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  painter.fillRect(r, back_);
  // Light top and left edges with dark bottom and right edges give the raised look, both derived
  // from the back colour.
  painter.setPen(back_.lighter(160));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(back_.darker(200));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
  painter.setPen(text_);
  painter.setFont(font());
  painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

}  // namespace controls
