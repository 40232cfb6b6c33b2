/*
 * Fills a MainControls in a fixed order. The surface becomes the window's central widget and the
 * picture lists are set up. A Builder then adds the menu commands, builds every defined control
 * through ControlBuilder and binds the typed pointers by object name, and last the timers are made
 * from the timer table. Binding comes after building because each lookup throws when a name is
 * missing or names a control of another kind. The member functions then work through the bound
 * pointers: the credit display, disabling the window behind a side window, and repainting.
 */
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
#include <utility>

namespace controls {

namespace {

// Construction needs c.surface already set, since the ControlBuilder takes it as the client area.
// menu, controls and bind must then run in that order.
class Builder {
 public:
  // Default Options: a control without a text colour keeps the one inherited from its parent.
  Builder(QMainWindow& window, MainControls& c) : window_(window), c_(c), core_(window, *c.surface, {}) {}

  void menu() {
    // The commands stand on the bar itself, without lists of their own.
    for (const MenuDef& def : mainWindowMenu()) {
      // Each command is a bare action on the menu bar itself; its object name is what action()
      // finds it by below.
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
    // Definitions are built in table order, so containers must precede whatever goes into them.
    for (const ControlDef& def : mainWindowControls()) core_.build(def, pictureOf(def), make);
  }

  void bind() {
    get(c_.PANELBANK, "PANELBANK");
    get(c_.Lblcredit, "Lblcredit");
    get(c_.LABWIN, "LABWIN");
    get(c_.lblwin, "lblwin");
    get(c_.LABLAST, "LABLAST");
    get(c_.lbllast, "lbllast");
    // The reels carry their number in the name with index 0, so they are found as reel1 to reel5.
    // The arrays below are found as flasher(1), l(1) and so on.
    for (int r = 1; r <= 5; ++r) get(c_.reel[r], "reel" + std::to_string(r));
    for (int n = 1; n <= 15; ++n) get(c_.flasher[n], "flasher", n);
    for (int n = 1; n <= 20; ++n) get(c_.l[n], "l", n);
    // The line flashers are not in the definition; they are the surface's own line objects, taken
    // by the same numbers 1 to 6.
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
    // Clicking still focuses these two buttons, but Tab passes them by.
    for (QWidget* w : {static_cast<QWidget*>(c_.COINSIN), static_cast<QWidget*>(c_.doublebutton)})
      w->setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i <= 5; ++i) c_.payline[i]->setFocusPolicy(Qt::ClickFocus);
    // NoFocus: the history buttons take the focus neither by Tab nor by click.
    for (int i = 1; i <= 5; ++i) c_.historypic[i]->setFocusPolicy(Qt::NoFocus);
    // The card history is never clickable, yet its red and black must read.
    for (int i = 1; i <= 5; ++i) c_.historypic[i]->setGreyedWhenDisabled(false);
  }

 private:
  QAction* action(const char* name) {
    auto* found = window_.findChild<QAction*>(QLatin1String(name));
    // A name absent from the menu table stops the whole build with this exception.
    if (!found) throw std::logic_error(std::string("menu command missing: ") + name);
    return found;
  }

  template <typename T>
  void get(T*& member, std::string_view name, int index = 0) {
    // qobject_cast yields null both for a missing name and for a control of another kind than T,
    // so either case throws.
    member = qobject_cast<T*>(c_.find(controlName(name, index)));
    if (!member) throw std::logic_error("control missing: " + controlName(name, index).toStdString());
  }

  // The main window's kinds of control.
  static QWidget* make(const ControlDef& def, QWidget* parent, const QPixmap& picture) {
    const QString text = qstring(def.text);
    // Every Kind returns from its own case; the throw below is reached only by a value outside the
    // enum.
    switch (def.kind) {
      case Kind::Label: {
        auto* label = new TextLabel(parent);
        label->setAlignment(def.align);
        label->setText(text);
        label->setAutoSize(def.autoSize);
        return label;
      }
      case Kind::PictureBox: {
        auto* box = new PictureBox(parent);
        // Any positive border width gives the box a flat border; zero gives none.
        box->setFlatBorder(def.border > 0);
        // Without a defined back colour the box keeps its palette's background.
        if (def.back != kNoColour) box->setBackColor(colourOf(def.back, box->palette()));
        box->setAutoSize(def.autoSize);
        return box;
      }
      case Kind::Image: {
        auto* image = new ImageControl(parent);
        image->setBorderWidth(def.border);
        image->setPicture(picture);
        // A running reel then repaints itself alone, not the backdrop behind it.
        image->setOpaque(def.picture == Picture::ReelStrip);
        return image;
      }
      case Kind::Button: {
        auto* button = new PictureButton(parent);
        // The accessible name is the bare definition name, so all six bet buttons share "play".
        button->setAccessibleName(qstring(def.name));
        button->setPicture(picture);
        return button;
      }
      case Kind::Panel: {
        auto* panel = new Panel3D(parent);
        panel->setCaption(text);
        panel->setColors(colourOf(def.fore, panel->palette()), colourOf(def.back, panel->palette()));
        return panel;
      }
    }
    throw std::logic_error("control kind unknown: " + std::string(def.name));
  }

  // Reel strips, button faces and the gamble panel are unpacked from the artwork on each call.
  // Line tiles and the card back come from the lazy lists, which must therefore be set before
  // controls() runs, as buildMainControls does.
  QPixmap pictureOf(const ControlDef& def) const {
    switch (def.picture) {
      case Picture::None: break;
      case Picture::ReelStrip: return QPixmap::fromImage(art::pictures::reelStrip(def.pictureArg));
      case Picture::Button: return QPixmap::fromImage(art::pictures::button(static_cast<art::Button>(def.pictureArg)));
      case Picture::LineTile: return c_.linepics.picture(def.pictureArg);
      case Picture::CardBack: return c_.imagelistcards.picture(art::kCardBack);
      case Picture::GamblePanel: return QPixmap::fromImage(art::pictures::gamblePanel());
    }
    // Picture::None gives a null pixmap, which place does not hand to a picture box.
    return {};
  }

  QMainWindow& window_;
  MainControls& c_;
  ControlBuilder core_;
};

}  // namespace

QWidget* MainControls::find(const QString& objectName) const {
  // findChild searches all descendants, so controls inside picture boxes and panels are found too.
  // Before the build there is no window and the answer is null.
  return window ? window->findChild<QWidget*>(objectName) : nullptr;
}

platform::Timer* MainControls::timer(std::string_view name) const {
  // Names compare exactly, so "timer1" is unknown and gives null.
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
  // PANELBANK gets the plain coin count, Lblcredit the same amount as moneyDisplay formats it.
  PANELBANK->setCaption(QString::number(bank));
  Lblcredit->setCaption(QString::fromStdString(game::rules::moneyDisplay(bank)));
}

void MainControls::clearCredit() {
  Lblcredit->setCaption(QString());
  PANELBANK->setCaption(QString());
}

void MainControls::waitBehindSideWindow() {
  // Only the first opener's: a disabled window has no focus left to keep.
  if (window->isEnabled()) focusBehindSideWindow = window->focusWidget();
  window->setEnabled(false);
}

void MainControls::returnFromSideWindow() {
  // Enabling comes first, because a widget in a disabled window cannot take the focus. The
  // QPointer is null if the control was destroyed meanwhile, and a control disabled meanwhile is
  // not given the focus.
  window->setEnabled(true);
  // Given now, it takes effect when the window is active again.
  if (QWidget* had = std::exchange(focusBehindSideWindow, nullptr); had && had->isEnabled()) had->setFocus();
}

void MainControls::refresh() {
  // repaint paints synchronously, unlike update, which only queues a repaint.
  if (window) window->repaint();
}

// The window's pending UpdateRequest events are delivered now rather than on a later turn of the
// event loop.
void MainControls::showLatest() {
  // Only the window's own pending repaint runs here, no handler of the game.
  if (window) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void buildMainControls(QMainWindow& window, MainControls& c, platform::TimerFactory& timers) {
  c.window = &window;
  c.surface = new MainSurface(&window);
  c.surface->setObjectName(QStringLiteral("surface"));
  // The surface is fixed at the client size because every control is placed at absolute positions
  // on it.
  c.surface->setFixedSize(kClientWidth, kClientHeight);
  c.surface->setBackground(QPixmap::fromImage(art::pictures::background()));
  window.setCentralWidget(c.surface);

  // Only the counts and sources are recorded here; each picture is unpacked on its first use.
  c.ImageList1 = ImageList(art::kImageList1Count, art::pictures::imageList1);
  c.ImageList2 = ImageList(art::kImageList2Count, art::pictures::imageList2);
  c.linepics = ImageList(art::kLinePicCount, art::pictures::linePic);
  c.imagelistcards = ImageList(art::kCardCount, art::pictures::card);
  c.ImageList3 = ImageList(art::kImageList3Count, art::pictures::imageList3);

  // menu, controls, then bind: binding looks up what the first two made.
  Builder builder(window, c);
  builder.menu();
  builder.controls();
  builder.bind();

  // Looks the name up in the timer table. A name absent from it leaves the member empty and
  // throws, and a name listed twice gets the last entry's interval.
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

}  // namespace controls
