// The kinds of control the game's windows are made of.
#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <cstdint>

namespace ui {

// Positions and sizes are kept in twips, 15 to the pixel.
constexpr int kTwipsPerPixel = 15;
int px(int twips);
QColor bgrColor(std::uint32_t bbggrr);

// A caption shown as plain text, never as markup; no background of its own
// unless given one.
class TextLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TextLabel(QWidget* parent = nullptr);
  void setCaption(const QString& text);
  QString caption() const { return text(); }
  // From the next caption on, sizes itself to its text, keeping its
  // top-left corner.
  void setAutoSize(bool on);

 private:
  bool autoSize_ = false;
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
  QSize sizeHint() const override { return size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
  QPixmap disabled_;
  QColor textColour_ = Qt::black;
  bool greyedWhenDisabled_ = true;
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

}  // namespace ui
