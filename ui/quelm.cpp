#include "ui/quelm.hpp"

#include "game/startup_shutdown.hpp"
#include "resources/art/artwork.hpp"
#include "ui/main_layout.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

namespace {

QColor colourOf(std::uint32_t value, const QPalette& palette) {
  // System colours carry the top bit: window background and window text.
  if (value == 0x80000005u) return palette.color(QPalette::Base);
  if (value == 0x80000008u) return palette.color(QPalette::Text);
  return ui::bgrColor(value);
}

QFont fontOf(const ui::FontDef& def) {
  QString family;
  switch (def.face) {
    case ui::Face::Comic: family = art::comicFamily(); break;
    case ui::Face::Sans: family = art::sansFamily(); break;
    case ui::Face::Serif: family = art::serifFamily(); break;
  }
  QFont font(family);
  font.setPointSizeF(def.points);
  font.setBold(def.bold);
  return font;
}

ui::ImageList listOf(int count, QImage (*picture)(int)) {
  ui::ImageList list;
  for (int n = 1; n <= count; ++n) list.add(QPixmap::fromImage(picture(n)));
  return list;
}

QRect pixelRect(const ui::ControlDef& def) {
  return QRect(ui::px(def.left), ui::px(def.top), ui::px(def.width), ui::px(def.height));
}

}  // namespace

quelm::quelm(const platform::Platform& platform, QWidget* parent) : QMainWindow(parent), platform(platform) {
  art::registerFonts();
  setWindowTitle(QStringLiteral("Quelmar"));
  // A fixed dialog frame: a title bar with the system menu and close box only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  QIcon icon;
  for (int size : art::kIconSizes) icon.addPixmap(QPixmap::fromImage(art::icon(size)));
  setWindowIcon(icon);
  setFont(fontOf(ui::kWindowFont));

  surface = new ui::MainSurface(this);
  surface->setFixedSize(ui::kClientWidth, ui::kClientHeight);
  surface->setBackground(QPixmap::fromImage(art::background()));
  setCentralWidget(surface);

  ImageList1 = listOf(art::kImageList1Count, art::imageList1);
  ImageList2 = listOf(art::kImageList2Count, art::imageList2);
  linepics = listOf(art::kLinePicCount, art::linePic);
  imagelistcards = listOf(art::kCardCount, art::card);
  ImageList3 = listOf(art::kImageList3Count, art::imageList3);

  buildMenu();
  buildControls();
  buildTimers();
  bindControls();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();

  startup_ = std::make_unique<StartupShutdown>(*this);
}

quelm::~quelm() = default;

void quelm::buildMenu() {
  // The commands stand on the bar itself, without lists of their own.
  for (const ui::MenuDef& def : ui::mainWindowMenu()) {
    QAction* action = menuBar()->addAction(QString::fromUtf8(def.caption.data(), def.caption.size()));
    action->setObjectName(QString::fromUtf8(def.name.data(), def.name.size()));
    menu_.emplace(std::string(def.name), action);
  }
  connect(menuCommand("mnuexit"), &QAction::triggered, this, [this] { mnuexit_Click(); });
}

void quelm::buildControls() {
  for (const ui::ControlDef& def : ui::mainWindowControls()) {
    QWidget* parent = surface;
    if (!def.container.empty()) parent = qobject_cast<ui::PictureBox*>(control(def.container))->client();

    const QString text = QString::fromUtf8(def.text.data(), def.text.size());
    const QPixmap picture = pictureOf(def);
    QWidget* widget = nullptr;
    switch (def.kind) {
      case ui::Kind::Label: {
        auto* label = new ui::TextLabel(parent);
        label->setFont(fontOf(def.font));
        label->setAlignment(def.align);
        label->setText(text);
        label->setAutoSize(def.autoSize);
        widget = label;
        break;
      }
      case ui::Kind::PictureBox: {
        auto* box = new ui::PictureBox(parent);
        box->setFlatBorder(def.border > 0);
        if (def.back != ui::kNoColour) box->setBackColor(colourOf(def.back, box->palette()));
        box->setAutoSize(def.autoSize);
        widget = box;
        break;
      }
      case ui::Kind::Image: {
        auto* image = new ui::ImageControl(parent);
        image->setBorderWidth(def.border);
        image->setPicture(picture);
        widget = image;
        break;
      }
      case ui::Kind::Button: {
        auto* button = new ui::PictureButton(parent);
        button->setAccessibleName(QString::fromUtf8(def.name.data(), def.name.size()));
        button->setPicture(picture);
        widget = button;
        break;
      }
      case ui::Kind::Panel: {
        auto* panel = new ui::Panel3D(parent);
        panel->setFont(fontOf(def.font));
        panel->setCaption(text);
        panel->setColors(colourOf(def.fore, panel->palette()), colourOf(def.back, panel->palette()));
        widget = panel;
        break;
      }
    }
    widget->setObjectName(QString::fromUtf8(def.name.data(), def.name.size()) +
                          (def.index ? QStringLiteral("(%1)").arg(def.index) : QString()));
    if (def.fore != ui::kNoColour) {
      QPalette p = widget->palette();
      p.setColor(QPalette::WindowText, colourOf(def.fore, p));
      widget->setPalette(p);
    }
    widget->setGeometry(pixelRect(def));
    // A box sized to its picture keeps only the corner it was given.
    if (auto* box = qobject_cast<ui::PictureBox*>(widget); box && !picture.isNull()) box->setPicture(picture);
    widget->setEnabled(def.enabled);
    widget->setVisible(def.visible);
    controls_.emplace(std::pair{std::string(def.name), def.index}, widget);
  }
}

QPixmap quelm::pictureOf(const ui::ControlDef& def) const {
  switch (def.picture) {
    case ui::Picture::None: break;
    case ui::Picture::ReelStrip: return QPixmap::fromImage(art::reelStrip(def.pictureArg));
    case ui::Picture::Button: return QPixmap::fromImage(art::button(static_cast<art::Button>(def.pictureArg)));
    case ui::Picture::LineTile: return linepics.picture(def.pictureArg);
    case ui::Picture::CardBack: return imagelistcards.picture(5);
    case ui::Picture::GamblePanel: return QPixmap::fromImage(art::gamblePanel());
  }
  return {};
}

void quelm::buildTimers() {
  auto make = [this](std::unique_ptr<platform::Timer>& member, std::string_view name) {
    for (const ui::TimerDef& def : ui::mainWindowTimers())
      if (def.name == name) member = platform.timers.createTimer(def.interval);
    timers_.emplace(std::string(name), member.get());
  };
  make(Timer1, "Timer1");
  make(Timer2, "Timer2");
  make(Timer4, "Timer4");
  make(Timerwincounter, "Timerwincounter");
  make(Timerfeature, "Timerfeature");
}

void quelm::bindControls() {
  auto get = [this](auto*& member, std::string_view name, int index = 0) {
    member = qobject_cast<std::remove_reference_t<decltype(member)>>(control(name, index));
    Q_ASSERT(member);
  };
  get(PANELBANK, "PANELBANK");
  get(Lblcredit, "Lblcredit");
  get(LABWIN, "LABWIN");
  get(lblwin, "lblwin");
  get(LABLAST, "LABLAST");
  get(lbllast, "lbllast");
  for (int r = 1; r <= 5; ++r) get(reel[r], "reel" + std::to_string(r));
  for (int n = 1; n <= 15; ++n) get(flasher[n], "flasher", n);
  for (int n = 1; n <= 20; ++n) get(l[n], "l", n);
  for (int k = 1; k <= 6; ++k) Lineflash[k] = &surface->lines()[k];
  for (int i = 1; i <= 5; ++i) get(payline[i], "payline", i);
  for (int i = 1; i <= 6; ++i) get(play[i], "play", i);
  get(COINSIN, "COINSIN");
  get(doublebutton, "doublebutton");
  get(pannomoney, "pannomoney");
  get(pandouble, "pandouble");
  get(risklab, "risklab");
  get(lblsuit, "lblsuit");
  get(lblblackred, "lblblackred");
  get(Lblpasthistory, "Lblpasthistory");
  for (int i = 1; i <= 4; ++i) get(suitbet[i], "suitbet", i);
  get(piccardholder, "piccardholder");
  get(betred, "betred");
  get(cancelbet, "cancelbet");
  get(betblack, "betblack");
  for (int i = 1; i <= 5; ++i) get(historypic[i], "historypic", i);
  get(gamblewin, "gamblewin");
  get(gamblelose, "gamblelose");

  mnuabout = menuCommand("mnuabout");
  mnuzerocredit = menuCommand("mnuzerocredit");
  mnuptble = menuCommand("mnuptble");
  mnuplayer = menuCommand("mnuplayer");
  mnuquickcredit = menuCommand("mnuquickcredit");
  mnuexit = menuCommand("mnuexit");

  // Focus: the bet buttons from the largest bet down come first; the coin,
  // payline and gamble buttons take the focus only when clicked.
  for (int i = 6; i > 1; --i) setTabOrder(play[i], play[i - 1]);
  for (QWidget* w : {static_cast<QWidget*>(COINSIN), static_cast<QWidget*>(doublebutton)})
    w->setFocusPolicy(Qt::ClickFocus);
  for (int i = 1; i <= 5; ++i) payline[i]->setFocusPolicy(Qt::ClickFocus);
  for (int i = 1; i <= 5; ++i) historypic[i]->setFocusPolicy(Qt::NoFocus);
}

QWidget* quelm::control(std::string_view name, int index) const {
  const auto it = controls_.find(std::pair{std::string(name), index});
  return it == controls_.end() ? nullptr : it->second;
}

platform::Timer* quelm::timer(std::string_view name) const {
  const auto it = timers_.find(name);
  return it == timers_.end() ? nullptr : it->second;
}

QAction* quelm::menuCommand(std::string_view name) const {
  const auto it = menu_.find(name);
  return it == menu_.end() ? nullptr : it->second;
}

void quelm::refreshMainWindow() { repaint(); }

void quelm::Form_Load() { startup_->Form_Load(); }
void quelm::Form_QueryUnload() { startup_->Form_QueryUnload(); }
void quelm::mnuexit_Click() { startup_->mnuexit_Click(); }

void quelm::closeEvent(QCloseEvent* event) {
  // The player cannot cancel the closing.
  Form_QueryUnload();
  event->accept();
}
