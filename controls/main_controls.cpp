#include "controls/main_controls.hpp"

#include "controls/main_layout.hpp"
#include "game/rules/money.hpp"
#include "resources/art/picture_numbers.hpp"
#include "resources/art/pictures.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <stdexcept>

namespace ui {

namespace {

QColor colourOf(std::uint32_t value, const QPalette& palette) {
  // System colours carry the top bit: window background and window text.
  if (value == 0x80000005u) return palette.color(QPalette::Base);
  if (value == 0x80000008u) return palette.color(QPalette::Text);
  return bgrColor(value);
}

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QFont fontOf(const FontDef& def) {
  QString family;
  switch (def.face) {
    case Face::Comic: family = art::comicFamily(); break;
    case Face::Sans: family = art::sansFamily(); break;
    case Face::Serif: family = art::serifFamily(); break;
  }
  QFont font(family);
  font.setPointSizeF(def.points);
  font.setBold(def.bold);
  return font;
}

namespace {

QRect pixelRect(const ControlDef& def) { return QRect(px(def.left), px(def.top), px(def.width), px(def.height)); }

class Builder {
 public:
  Builder(QMainWindow& window, MainControls& c) : window_(window), c_(c) {}

  void menu() {
    // The commands stand on the bar itself, without lists of their own.
    for (const MenuDef& def : mainWindowMenu()) {
      QAction* action = window_.menuBar()->addAction(qstring(def.caption));
      action->setObjectName(qstring(def.name));
    }
    c_.mnuabout = action("mnuabout");
    c_.mnuzerocredit = action("mnuzerocredit");
    c_.mnuptble = action("mnuptble");
    c_.mnuplayer = action("mnuplayer");
    c_.mnuquickcredit = action("mnuquickcredit");
    c_.mnuexit = action("mnuexit");
  }

  void controls() {
    for (const ControlDef& def : mainWindowControls()) build(def);
  }

  void bind() {
    get(c_.PANELBANK, "PANELBANK");
    get(c_.Lblcredit, "Lblcredit");
    get(c_.LABWIN, "LABWIN");
    get(c_.lblwin, "lblwin");
    get(c_.LABLAST, "LABLAST");
    get(c_.lbllast, "lbllast");
    for (int r = 1; r <= 5; ++r) get(c_.reel[r], "reel" + std::to_string(r));
    for (int n = 1; n <= 15; ++n) get(c_.flasher[n], "flasher", n);
    for (int n = 1; n <= 20; ++n) get(c_.l[n], "l", n);
    for (int k = 1; k <= 6; ++k) c_.Lineflash[k] = &c_.surface->lines()[k];
    for (int i = 1; i <= 5; ++i) get(c_.payline[i], "payline", i);
    for (int i = 1; i <= 6; ++i) get(c_.play[i], "play", i);
    get(c_.COINSIN, "COINSIN");
    get(c_.doublebutton, "doublebutton");
    get(c_.pannomoney, "pannomoney");
    get(c_.pandouble, "pandouble");
    get(c_.risklab, "risklab");
    get(c_.lblsuit, "lblsuit");
    get(c_.lblblackred, "lblblackred");
    get(c_.Lblpasthistory, "Lblpasthistory");
    for (int i = 1; i <= 4; ++i) get(c_.suitbet[i], "suitbet", i);
    get(c_.piccardholder, "piccardholder");
    get(c_.betred, "betred");
    get(c_.cancelbet, "cancelbet");
    get(c_.betblack, "betblack");
    for (int i = 1; i <= 5; ++i) get(c_.historypic[i], "historypic", i);
    get(c_.gamblewin, "gamblewin");
    get(c_.gamblelose, "gamblelose");

    // Focus: the bet buttons from the largest bet down come first; the coin,
    // payline and gamble buttons take the focus only when clicked.
    for (int i = 6; i > 1; --i) QWidget::setTabOrder(c_.play[i], c_.play[i - 1]);
    for (QWidget* w : {static_cast<QWidget*>(c_.COINSIN), static_cast<QWidget*>(c_.doublebutton)})
      w->setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i <= 5; ++i) c_.payline[i]->setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i <= 5; ++i) c_.historypic[i]->setFocusPolicy(Qt::NoFocus);
    // The card history is never clickable, yet its red and black must read.
    for (int i = 1; i <= 5; ++i) c_.historypic[i]->setGreyedWhenDisabled(false);
  }

 private:
  QAction* action(const char* name) {
    auto* found = window_.findChild<QAction*>(QLatin1String(name));
    if (!found) throw std::logic_error(std::string("menu command missing: ") + name);
    return found;
  }

  template <typename T>
  void get(T*& member, std::string_view name, int index = 0) {
    member = qobject_cast<T*>(c_.find(controlName(name, index)));
    if (!member) throw std::logic_error("control missing: " + controlName(name, index).toStdString());
  }

  void build(const ControlDef& def) {
    QWidget* parent = c_.surface;
    if (!def.container.empty()) parent = qobject_cast<PictureBox*>(c_.find(qstring(def.container)))->client();

    const QString text = qstring(def.text);
    const QPixmap picture = pictureOf(def);
    QWidget* widget = nullptr;
    switch (def.kind) {
      case Kind::Label: {
        auto* label = new TextLabel(parent);
        label->setFont(fontOf(def.font));
        label->setAlignment(def.align);
        label->setText(text);
        label->setAutoSize(def.autoSize);
        widget = label;
        break;
      }
      case Kind::PictureBox: {
        auto* box = new PictureBox(parent);
        box->setFlatBorder(def.border > 0);
        if (def.back != kNoColour) box->setBackColor(colourOf(def.back, box->palette()));
        box->setAutoSize(def.autoSize);
        widget = box;
        break;
      }
      case Kind::Image: {
        auto* image = new ImageControl(parent);
        image->setBorderWidth(def.border);
        image->setPicture(picture);
        // A running reel then repaints itself alone, not the backdrop behind it.
        image->setOpaque(def.picture == Picture::ReelStrip);
        widget = image;
        break;
      }
      case Kind::Button: {
        auto* button = new PictureButton(parent);
        button->setAccessibleName(qstring(def.name));
        button->setPicture(picture);
        widget = button;
        break;
      }
      case Kind::Panel: {
        auto* panel = new Panel3D(parent);
        panel->setFont(fontOf(def.font));
        panel->setCaption(text);
        panel->setColors(colourOf(def.fore, panel->palette()), colourOf(def.back, panel->palette()));
        widget = panel;
        break;
      }
    }
    widget->setObjectName(controlName(def.name, def.index));
    if (def.fore != kNoColour) {
      QPalette p = widget->palette();
      p.setColor(QPalette::WindowText, colourOf(def.fore, p));
      widget->setPalette(p);
    }
    widget->setGeometry(pixelRect(def));
    // A box sized to its picture keeps only the corner it was given.
    if (auto* box = qobject_cast<PictureBox*>(widget); box && !picture.isNull()) box->setPicture(picture);
    widget->setEnabled(def.enabled);
    widget->setVisible(def.visible);
  }

  QPixmap pictureOf(const ControlDef& def) const {
    switch (def.picture) {
      case Picture::None: break;
      case Picture::ReelStrip: return QPixmap::fromImage(art::pictures::reelStrip(def.pictureArg));
      case Picture::Button: return QPixmap::fromImage(art::pictures::button(static_cast<art::Button>(def.pictureArg)));
      case Picture::LineTile: return c_.linepics.picture(def.pictureArg);
      case Picture::CardBack: return c_.imagelistcards.picture(art::kCardBack);
      case Picture::GamblePanel: return QPixmap::fromImage(art::pictures::gamblePanel());
    }
    return {};
  }

  QMainWindow& window_;
  MainControls& c_;
};

}  // namespace

QString controlName(std::string_view name, int index) {
  return qstring(name) + (index ? QStringLiteral("(%1)").arg(index) : QString());
}

QWidget* MainControls::find(const QString& objectName) const {
  return window ? window->findChild<QWidget*>(objectName) : nullptr;
}

platform::Timer* MainControls::timer(std::string_view name) const {
  const std::pair<std::string_view, platform::Timer*> all[] = {{"Timer1", Timer1.get()},
                                                               {"Timer2", Timer2.get()},
                                                               {"Timer4", Timer4.get()},
                                                               {"Timerwincounter", Timerwincounter.get()},
                                                               {"Timerfeature", Timerfeature.get()}};
  for (const auto& [n, t] : all)
    if (n == name) return t;
  return nullptr;
}

void MainControls::showCredit(std::int32_t bank) {
  PANELBANK->setCaption(QString::number(bank));
  Lblcredit->setCaption(QString::fromStdString(rules::moneyDisplay(bank)));
}

void MainControls::refresh() {
  if (window) window->repaint();
}

void MainControls::showLatest() {
  // Only the window's own pending repaint runs here, no handler of the game.
  if (window) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void buildMainControls(QMainWindow& window, MainControls& c, platform::TimerFactory& timers) {
  c.window = &window;
  c.surface = new MainSurface(&window);
  c.surface->setObjectName(QStringLiteral("surface"));
  c.surface->setFixedSize(kClientWidth, kClientHeight);
  c.surface->setBackground(QPixmap::fromImage(art::pictures::background()));
  window.setCentralWidget(c.surface);

  c.ImageList1 = ImageList(art::kImageList1Count, art::pictures::imageList1);
  c.ImageList2 = ImageList(art::kImageList2Count, art::pictures::imageList2);
  c.linepics = ImageList(art::kLinePicCount, art::pictures::linePic);
  c.imagelistcards = ImageList(art::kCardCount, art::pictures::card);
  c.ImageList3 = ImageList(art::kImageList3Count, art::pictures::imageList3);

  Builder builder(window, c);
  builder.menu();
  builder.controls();
  builder.bind();

  auto make = [&](std::unique_ptr<platform::Timer>& member, std::string_view name) {
    for (const TimerDef& def : mainWindowTimers())
      if (def.name == name) member = timers.createTimer(def.interval);
    if (!member) throw std::logic_error("timer missing");
  };
  make(c.Timer1, "Timer1");
  make(c.Timer2, "Timer2");
  make(c.Timer4, "Timer4");
  make(c.Timerwincounter, "Timerwincounter");
  make(c.Timerfeature, "Timerfeature");
}

}  // namespace ui
