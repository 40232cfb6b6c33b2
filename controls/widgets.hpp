// The kinds of control the game's windows are made of.
#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>

#include <cstdint>
#include <functional>

namespace controls {

// Positions and sizes are kept in twips, 15 to the pixel.
constexpr int kTwipsPerPixel = 15;
int px(int twips);
QColor bgrColor(std::uint32_t bbggrr);

// The most of a caption or title the toolkit is given. No window or control
// of ours shows more than a line of it, and a hand-edited record may hold a
// name of megabytes: laid out on every paint, that would stall the game.
inline constexpr qsizetype kLongestShownText = 1000;
QString shownPart(const QString& text);

// Window titles carry a player's name: shown exactly as given, where the
// toolkit would otherwise take "[*]" for its unsaved-changes mark.
void setPlainTitle(QWidget& window, const QString& title);
QString plainTitle(const QWidget& window);

// A caption shown as plain text, never as markup; no background of its own
// unless given one.
class TextLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TextLabel(QWidget* parent = nullptr);
  // The caption as given; the label shows its shownPart.
  void setCaption(const QString& text);
  QString caption() const { return longCaption_.isNull() ? text() : longCaption_; }
  // From the next caption on, sizes itself to its text, keeping its
  // top-left corner.
  void setAutoSize(bool on);
  // A one-line caption wider than the label is drawn narrower, to fit: our
  // fonts are wider than the ones its runs of blanks were counted for.
  void setShrinkToFit(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool autoSize_ = false;
  bool shrinkToFit_ = false;
  QString longCaption_;  // only when more than is shown
};

// A box with an optional flat one-pixel border around its client area. The
// client area shows the box's colour and picture and holds the controls put
// in the box, placed from its corner and clipped to it, so the border always
// shows around them.
class PictureBox : public QFrame {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  // With autoSize the box takes the picture's size plus its border.
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const;
  void setAutoSize(bool on) { autoSize_ = on; }
  void setFlatBorder(bool on);
  void setBackColor(const QColor& colour);
  // Where the controls inside the box live.
  QWidget* client() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class Client;
  void placeClient();
  Client* client_;
  bool autoSize_ = false;
  bool border_ = false;
};

// A picture at its natural size that the game moves about.
class ImageControl : public QWidget {
  Q_OBJECT
 public:
  explicit ImageControl(QWidget* parent = nullptr);
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }
  void setBorderWidth(int pixels);
  // Vertical position within the container, in twips.
  void setTop(int twips);
  int top() const { return top_; }
  void moveTo(int leftTwips, int topTwips);
  // The picture covers the whole control without see-through pixels, so
  // nothing beneath it is painted when it moves.
  void setOpaque(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  int top_ = 0;
  int border_ = 0;
};

// A raised button that shows a picture with its label drawn in it.
class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent = nullptr);
  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }
  // Runs the click handler as a click of the player would, and returns when
  // it has ended.
  void press() { click(); }
  void setTextColor(const QColor& colour) { textColour_ = colour; }
  // Off for a button that is only ever a picture holder and never clickable.
  void setGreyedWhenDisabled(bool on) {
    greyedWhenDisabled_ = on;
    update();
  }
  // Shown exactly as given, for a button without a picture: an '&' in a
  // player's name is no shortcut mark.
  void setCaption(const QString& text);
  QString caption() const { return caption_; }
  QSize sizeHint() const override { return size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  QPixmap disabled_;
  QColor textColour_ = Qt::black;
  bool greyedWhenDisabled_ = true;
  QString caption_;
};

// One of a group of choices: the choices with the same container are one
// group. Selecting it from code runs its click handler as the player's click
// does, and returns when the handler has ended.
class OptionButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit OptionButton(QWidget* parent = nullptr);
  // Shown exactly as given: an '&' is no shortcut mark.
  void setCaption(const QString& text);
  QString caption() const { return caption_; }
  void select() { click(); }

 private:
  QString caption_;
};

// A frame with its caption set into the top of its etched border; the
// controls put in it are placed from its own corner and clipped to it.
class CaptionFrame : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionFrame(QWidget* parent = nullptr);
  void setCaption(const QString& text);
  QString caption() const { return caption_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

// A one-line text box whose owner sees every character key first, as a
// 16-bit character code (Enter is 13); set to 0, the key is thrown away.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  void setKeyPressHandler(std::function<void(std::uint16_t& keyAscii)> handler) { keyPress_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(std::uint16_t&)> keyPress_;
};

// A raised panel with a centred caption.
class Panel3D : public QFrame {
  Q_OBJECT
 public:
  explicit Panel3D(QWidget* parent = nullptr);
  void setCaption(const QString& text);
  QString caption() const { return caption_; }
  void setColors(const QColor& text, const QColor& back);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QColor text_ = Qt::black;
  QColor back_ = Qt::lightGray;
};

}  // namespace controls
