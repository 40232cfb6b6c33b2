// The options window as built, control by control, against the window's
// definition written out again here, independently of its own table
// (positions in twips, 15 to the pixel; colours 0x00BBGGRR).
#include "resources/art/artwork.hpp"
#include "side_fixture.hpp"

#include <cmath>
#include <string>

namespace {

// Rounds to the nearest pixel: 9255 twips are 617 px and 255 are 17.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// The low byte is red, so 0x00FF0000 is pure blue and 0x000000FF pure red.
QColor bgr(std::uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

enum class Face { Comic, Sans, Serif };

// One row per control. name and index together are the key passed to control(). index tells the
// members of a control array apart, and single controls use 0.
struct Expected {
  const char* name;
  int index;
  const char* kind;       // the control's class
  const char* container;  // "" = the window
  int left, top, width, height;
  const char* text;
  Face face;
  double points;
  bool bold;
  std::int64_t colour;  // -1: the desktop's own
};

// Marks rows whose text colour is the default window text colour, taken from a freshly made
// QPalette in the test.
constexpr std::int64_t kOwn = -1;
const char* const kFrame = "controls::CaptionFrame";
const char* const kLabel = "controls::TextLabel";
const char* const kOption = "controls::OptionButton";
const char* const kButton3D = "controls::PictureButton";

// Every control the window must build. Rows whose text is empty still set the font, size, weight
// and colour, and all of these are checked.
const Expected kControls[] = {
    {"Framemain", 0, kFrame, "", 0, 120, 9255, 4335, "Quelm Options", Face::Comic, 9.75, true, 0x00FF0000},
    {"lblplayername", 0, kLabel, "Framemain", 240, 360, 3975, 255,
     "Input Player Name                                        Then Enter", Face::Sans, 8.25, false, kOwn},
    {"player1", 0, "controls::TextBox", "Framemain", 1750, 240, 1455, 375, "", Face::Sans, 8.25, false, kOwn},
    {"lblcurrentplayer", 0, kLabel, "Framemain", 100, 720, 3375, 300, "", Face::Sans, 8.25, false, 0x000000FF},
    {"machine", 1, kOption, "Framemain", 100, 1200, 1500, 300, " ", Face::Sans, 9.75, false, 0x000000FF},
    {"machine", 2, kOption, "Framemain", 100, 1560, 1500, 300, " ", Face::Sans, 9.75, false, 0x000000FF},
    {"machine", 3, kOption, "Framemain", 100, 1920, 1500, 300, " ", Face::Sans, 9.75, false, 0x000000FF},
    {"machine", 4, kOption, "Framemain", 100, 2280, 1500, 300, " ", Face::Sans, 9.75, false, 0x000000FF},
    {"machine", 5, kOption, "Framemain", 100, 2640, 1500, 300, " ", Face::Sans, 9.75, false, 0x000000FF},
    {"machine", 6, kOption, "Framemain", 100, 3000, 1500, 300, " ", Face::Sans, 9.75, false, 0x000000FF},
    {"lblgames", 0, kLabel, "Framemain", 2000, 1200, 2505, 300, "", Face::Comic, 8.25, false, 0x00C00000},
    {"lblwager", 0, kLabel, "Framemain", 2000, 1560, 2500, 300, "", Face::Comic, 8.25, false, 0x00C00000},
    {"lbltotalwon", 0, kLabel, "Framemain", 2000, 1920, 2500, 300, "", Face::Comic, 8.25, false, 0x00C00000},
    {"lblwinlose", 0, kLabel, "Framemain", 2000, 2280, 2500, 300, "", Face::Comic, 8.25, false, 0x00C00000},
    {"lblreturned", 0, kLabel, "Framemain", 2000, 2640, 2500, 300, "", Face::Comic, 8.25, false, 0x00C00000},
    {"lblinvested", 0, kLabel, "Framemain", 2000, 3000, 2500, 300, "", Face::Comic, 8.25, false, 0x00C00000},
    {"Btndeletedetails", 0, kButton3D, "Framemain", 120, 3600, 4335, 375, "", Face::Comic, 9.75, true, 0x00FF0000},
    {"btnokplayer", 0, kButton3D, "Framemain", 5400, 3720, 2895, 375, "O.K. Close and save changes", Face::Comic, 9.75,
     true, 0x00000000},
    {"Framecounter", 0, kFrame, "Framemain", 4680, 240, 2055, 1695, "Win Counter", Face::Comic, 9.75, true,
     0x00FF0000},
    {"wincounter", 1, kOption, "Framecounter", 120, 480, 1500, 300, "", Face::Sans, 8.25, false, kOwn},
    {"wincounter", 2, kOption, "Framecounter", 120, 1080, 1500, 300, "", Face::Sans, 8.25, false, kOwn},
    {"Frame1", 0, kFrame, "Framemain", 6840, 240, 2175, 1695, "Screen Size", Face::Comic, 9.75, true, 0x00FF0000},
    {"SSOption1", 0, kOption, "Frame1", 120, 260, 1650, 300, "800 X 600 Small", Face::Comic, 8.25, false, kOwn},
    {"SSOption2", 0, kOption, "Frame1", 120, 480, 1650, 300, "640 X 480  Large", Face::Comic, 8.25, false, kOwn},
    {"Label5", 0, kLabel, "Frame1", 120, 720, 1920, 780, "Note:- Some machines  may not support this function.",
     Face::Comic, 9, false, 0x000040C0},
    {"Framespeed", 0, kFrame, "Framemain", 4680, 1920, 4335, 1575, "Reel Speed", Face::Comic, 9.75, true, 0x00FF0000},
    {"setspeed", 0, kOption, "Framespeed", 120, 360, 375, 300, "1", Face::Sans, 8.25, false, kOwn},
    {"setspeed", 1, kOption, "Framespeed", 720, 360, 375, 300, "2", Face::Sans, 8.25, false, kOwn},
    {"setspeed", 2, kOption, "Framespeed", 1320, 360, 375, 300, "3", Face::Sans, 8.25, false, kOwn},
    {"setspeed", 3, kOption, "Framespeed", 1920, 360, 375, 300, "4", Face::Sans, 8.25, false, kOwn},
    {"setspeed", 4, kOption, "Framespeed", 2520, 360, 375, 300, "5", Face::Sans, 8.25, false, kOwn},
    {"fastslow", 0, kLabel, "Framespeed", 120, 720, 2895, 255, "<<<Faster                              Slower>>>",
     Face::Comic, 8.25, false, kOwn},
    {"speedlab", 0, kLabel, "Framespeed", 120, 960, 2535, 375, "", Face::Comic, 8.25, false, 0x00FF0000},
};

// Builds the side window under test on top of the main window that SideWindowTest provides.
class OptionsLayoutTest : public SideWindowTest {
 protected:
  // As created, before its load routine runs.
  void SetUp() override {
    SideWindowTest::SetUp();
    // Made from the main window's context, without running the load routine. Option states and
    // captions are therefore as the constructor leaves them.
    options = std::make_unique<windows::frmquelmoptions>(w().context());
  }
  void TearDown() override {
    // Released before the base teardown, because it was made from w()'s context.
    options.reset();
    SideWindowTest::TearDown();
  }
  std::unique_ptr<windows::frmquelmoptions> options;
};

// Each control class keeps its caption behind its own accessor, and TextBox uses text(). Any other
// class gives "?", which matches no row.
QString captionOf(QWidget* widget) {
  if (auto* label = qobject_cast<controls::TextLabel*>(widget)) return label->caption();
  if (auto* option = qobject_cast<controls::OptionButton*>(widget)) return option->caption();
  if (auto* button = qobject_cast<controls::PictureButton*>(widget)) return button->caption();
  if (auto* frame = qobject_cast<controls::CaptionFrame*>(widget)) return frame->caption();
  if (auto* box = qobject_cast<controls::TextBox*>(widget)) return box->text();
  return QStringLiteral("?");
}

TEST_F(OptionsLayoutTest, EveryControlStandsWhereTheDefinitionPutsIt) {
  // The colour that rows marked kOwn must show.
  const QColor own = QPalette().color(QPalette::WindowText);
  for (const Expected& e : kControls) {
    SCOPED_TRACE(std::string(e.name) + "(" + std::to_string(e.index) + ")");
    QWidget* widget = options->control(e.name, e.index);
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), e.kind);
    // An empty container means the control sits directly on the window, whose object name is
    // compared instead.
    EXPECT_EQ(widget->parentWidget()->objectName(), *e.container ? QLatin1String(e.container)
                                                                  : QLatin1String("frmquelmoptions"));
    // Geometry is relative to the parent, so rows inside a frame give offsets within that frame.
    EXPECT_EQ(widget->geometry(), QRect(px(e.left), px(e.top), px(e.width), px(e.height)));
    EXPECT_EQ(captionOf(widget), QString::fromUtf8(e.text));
    const QString family = e.face == Face::Comic  ? art::comicFamily()
                           : e.face == Face::Sans ? art::sansFamily()
                                                  : art::serifFamily();
    EXPECT_EQ(widget->font().family(), family);
    EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), e.points);
    EXPECT_EQ(widget->font().bold(), e.bold);
    const QColor colour = e.colour == kOwn ? own : bgr(static_cast<std::uint32_t>(e.colour));
    // Anything derived from QAbstractButton is checked on ButtonText; labels, frames and the text
    // box are checked on WindowText.
    const QPalette::ColorRole role =
        qobject_cast<QAbstractButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    EXPECT_EQ(widget->palette().color(role), colour);
  }
}

TEST_F(OptionsLayoutTest, TheStatisticsStandOnWhite) {
  // The six statistics labels listed in the table.
  for (const char* name : {"lblgames", "lblwager", "lbltotalwon", "lblwinlose", "lblreturned", "lblinvested"}) {
    auto* label = options->control<controls::TextLabel>(name);
    EXPECT_TRUE(label->autoFillBackground()) << name;
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 255)) << name;
  }
}

// Framemain is 617 px wide in a 592 px window, so its right end is cut off. Framemain stands at x
// 0. Inside it, Frame1 at 456 + 145 and Framespeed at 312 + 289 both reach 601 px. Framecounter
// ends at 312 + 137 = 449 and stays whole.
TEST_F(OptionsLayoutTest, TheWindowCutsOffTheRightEndsOfTwoFrames) {
  EXPECT_EQ(options->windowTitle(), QStringLiteral("Quelm Options"));
  EXPECT_EQ(options->size(), QSize(592, 302));  // 8880 x 4530 twips
  EXPECT_FALSE(options->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(options->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(options->minimumSize(), options->maximumSize());  // the desktop's resizable border
  const QRect client = options->rect();
  for (const char* name : {"Framemain", "Frame1", "Framespeed"}) {
    QWidget* frame = options->control(name);
    // mapTo gives the frame's top left in window coordinates, so a frame nested in Framemain is
    // measured against the client rect.
    const QRect inWindow(frame->mapTo(options.get(), QPoint(0, 0)), frame->size());
    EXPECT_GT(inWindow.right(), client.right()) << name;
    EXPECT_LT(inWindow.left(), client.right()) << name;
  }
  EXPECT_LE(options->control("Framecounter")->geometry().right(), client.right());
}

TEST_F(OptionsLayoutTest, NoChoiceIsMadeAndTheMachinesAreNoTabStops) {
  // After construction, no option in any of the four groups is checked.
  for (auto* option : options->findChildren<controls::OptionButton*>())
    EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
  // The six machine options are left out of the tab order, while the name box stays in it.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(options->machine[i]->focusPolicy() & Qt::TabFocus, 0) << i;
  EXPECT_NE(options->player1->focusPolicy() & Qt::TabFocus, 0);
  // The default maximum of a QLineEdit is 32767 characters.
  EXPECT_EQ(options->player1->maxLength(), QLineEdit().maxLength());  // no limit of our own
}

TEST_F(OptionsLayoutTest, EachGroupOfChoicesIsItsOwn) {
  // Clicking machine[5] must clear machine[2] but leave setspeed[3] checked. The four groups sit
  // in different frames, and each keeps its own single choice.
  options->machine[2]->click();
  options->wincounter[1]->click();
  options->setspeed[3]->click();
  options->SSOption2->click();
  EXPECT_TRUE(options->machine[2]->isChecked());
  EXPECT_TRUE(options->wincounter[1]->isChecked());
  EXPECT_TRUE(options->setspeed[3]->isChecked());
  EXPECT_TRUE(options->SSOption2->isChecked());
  options->machine[5]->click();
  EXPECT_FALSE(options->machine[2]->isChecked());
  EXPECT_TRUE(options->setspeed[3]->isChecked());
}

}  // namespace
