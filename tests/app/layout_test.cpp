// The main window as built, checked control by control against the game's
// definition (positions in twips, 15 to the pixel).
#include "resources/art/artwork.hpp"
#include "window_fixture.hpp"

#include <QAction>
#include <QMenuBar>

#include <cmath>
#include <string>

namespace {

// Converts twips to whole pixels at 15 per pixel, rounding to nearest with halves away from zero:
// 795 gives 53, 3090 gives 206, and the reels' top of -45 gives -3.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// One row of the expected layout: the control's name and index (0 for a control outside an array),
// its container, its rectangle in twips and the state it must start in.
struct Expected {
  const char* name;
  int index;
  const char* container;  // "" = the client area
  int left, top, width, height;
  // Describes the control alone: risklab is true here though its panel, pandouble, starts hidden.
  bool visible;
  bool enabled;
};

// Written out from the game's definition, independently of the window's own table.
const Expected kControls[] = {
    {"PANELBANK", 0, "", 795, 195, 120, 405, true, true},
    {"Lblcredit", 0, "", 2040, 0, 1095, 255, true, true},
    {"LABWIN", 0, "", 3495, 195, 120, 405, true, true},
    {"lblwin", 0, "", 4080, 0, 855, 255, true, true},
    {"LABLAST", 0, "", 5200, 200, 1080, 330, true, true},
    {"lbllast", 0, "", 6720, 0, 735, 255, true, true},
    {"Picture1", 0, "", 800, 790, 1500, 4500, true, true},
    {"Picture2", 0, "", 2440, 790, 1500, 4500, true, true},
    {"Picture3", 0, "", 4090, 790, 1500, 4500, true, true},
    {"Picture4", 0, "", 5750, 790, 1500, 4500, true, true},
    {"Picture5", 0, "", 7390, 790, 1500, 4500, true, true},
    {"reel1", 0, "Picture1", 0, 0, 1500, 43500, true, true},
    {"reel2", 0, "Picture2", 0, -45, 1500, 43500, true, true},
    {"reel3", 0, "Picture3", 0, -45, 1500, 43500, true, true},
    {"reel4", 0, "Picture4", 0, -45, 1500, 43500, true, true},
    {"reel5", 0, "Picture5", 0, -45, 1500, 43500, true, true},
    {"flasher", 1, "Picture1", 0, 0, 1500, 1500, false, true},
    {"flasher", 2, "Picture1", 0, 1500, 1500, 1500, false, true},
    {"flasher", 3, "Picture1", 0, 3000, 1500, 1500, false, true},
    {"flasher", 6, "Picture2", 0, 0, 1500, 1500, false, true},
    {"flasher", 5, "Picture2", 0, 1500, 1500, 1500, false, true},
    {"flasher", 4, "Picture2", 0, 3000, 1500, 1500, false, true},
    {"flasher", 7, "Picture3", 0, 0, 1500, 1500, false, true},
    {"flasher", 8, "Picture3", 0, 1500, 1500, 1500, false, true},
    {"flasher", 9, "Picture3", 0, 3000, 1500, 1500, false, true},
    {"flasher", 12, "Picture4", 0, 0, 1500, 1500, false, true},
    {"flasher", 11, "Picture4", 0, 1500, 1500, 1500, false, true},
    {"flasher", 10, "Picture4", 0, 3000, 1500, 1500, false, true},
    {"flasher", 13, "Picture5", 0, 0, 1500, 1500, false, true},
    {"flasher", 14, "Picture5", 0, 1500, 1500, 1500, false, true},
    {"flasher", 15, "Picture5", 0, 3000, 1500, 1500, false, true},
    {"l", 4, "", 120, 720, 450, 450, true, true},
    {"l", 2, "", 120, 1180, 450, 450, true, true},
    {"l", 6, "", 120, 1650, 450, 450, true, true},
    {"l", 8, "", 120, 2110, 450, 450, true, true},
    {"l", 9, "", 120, 2580, 450, 450, true, true},
    {"l", 1, "", 120, 3040, 450, 450, true, true},
    {"l", 10, "", 120, 3510, 450, 450, true, true},
    {"l", 7, "", 120, 3970, 450, 450, true, true},
    {"l", 3, "", 120, 4440, 450, 450, true, true},
    {"l", 5, "", 120, 4900, 450, 450, true, true},
    {"l", 12, "", 9100, 720, 450, 450, true, true},
    {"l", 14, "", 9100, 1180, 450, 450, true, true},
    {"l", 18, "", 9100, 1650, 450, 450, true, true},
    {"l", 11, "", 9100, 2110, 450, 450, true, true},
    {"l", 15, "", 9100, 2580, 450, 450, true, true},
    {"l", 17, "", 9100, 3040, 450, 450, true, true},
    {"l", 20, "", 9100, 3510, 450, 450, true, true},
    {"l", 13, "", 9100, 3970, 450, 450, true, true},
    {"l", 16, "", 9100, 4440, 450, 450, true, true},
    {"l", 19, "", 9100, 4900, 450, 450, true, true},
    {"payline", 1, "", 135, 5400, 1305, 600, true, true},
    {"payline", 2, "", 1450, 5400, 1305, 600, true, true},
    {"payline", 3, "", 2770, 5400, 1305, 600, true, true},
    {"payline", 4, "", 4090, 5400, 1305, 600, true, true},
    {"payline", 5, "", 5415, 5400, 1305, 600, true, true},
    {"COINSIN", 0, "", 6735, 5400, 1305, 600, true, true},
    {"play", 1, "", 135, 6000, 1305, 600, true, true},
    {"play", 2, "", 1450, 6000, 1305, 600, true, true},
    {"play", 3, "", 2770, 6000, 1305, 600, true, true},
    {"play", 4, "", 4090, 6000, 1305, 600, true, true},
    {"play", 5, "", 5415, 6000, 1305, 600, true, true},
    {"play", 6, "", 6735, 6000, 1380, 600, true, true},
    {"doublebutton", 0, "", 8055, 5400, 1410, 1215, true, false},
    {"pannomoney", 0, "", 2280, 2640, 5535, 495, false, true},
    {"pandouble", 0, "", 5050, 0, 3855, 5355, false, true},
    {"risklab", 0, "pandouble", 540, 120, 2895, 450, true, true},
    {"lblsuit", 0, "pandouble", 240, 500, 3255, 255, false, true},
    {"lblblackred", 0, "pandouble", 240, 720, 2055, 255, true, true},
    {"suitbet", 1, "pandouble", 240, 1080, 810, 810, true, true},
    {"suitbet", 2, "pandouble", 2680, 1080, 810, 810, true, true},
    {"suitbet", 3, "pandouble", 240, 2640, 810, 810, true, true},
    {"suitbet", 4, "pandouble", 2680, 2640, 810, 810, true, true},
    {"piccardholder", 0, "pandouble", 1080, 1080, 1560, 2355, true, true},
    {"betred", 0, "pandouble", 60, 3480, 1020, 450, true, true},
    {"cancelbet", 0, "pandouble", 1100, 3480, 1560, 450, true, true},
    {"betblack", 0, "pandouble", 2680, 3480, 1020, 450, true, true},
    {"historypic", 1, "pandouble", 360, 3960, 495, 495, false, false},
    {"historypic", 2, "pandouble", 960, 3960, 495, 495, false, false},
    {"historypic", 3, "pandouble", 1560, 3960, 495, 495, false, false},
    {"historypic", 4, "pandouble", 2160, 3960, 495, 495, false, false},
    {"historypic", 5, "pandouble", 2760, 3960, 495, 495, false, false},
    {"Lblpasthistory", 0, "pandouble", 600, 4440, 2535, 300, true, true},
    {"gamblewin", 0, "pandouble", 700, 5000, 2250, 450, false, true},
    {"gamblelose", 0, "pandouble", 720, 5040, 2250, 450, false, true},
};

// Adds nothing to the window fixture; the name only groups these checks.
class LayoutTest : public WindowTest {};

// Each row is looked up by the name controlName builds from name and index, then its parent, pixel
// rectangle, hidden flag and enabled flag are compared; for reel2, 0,-45,1500,43500 twips must
// become 0,-3,100,2900 inside Picture2's client area.
TEST_F(LayoutTest, EveryControlStandsWhereTheDefinitionPutsIt) {
  for (const Expected& e : kControls) {
    // Names the failing control, such as flasher(6), in every message of this pass.
    SCOPED_TRACE(std::string(e.name) + "(" + std::to_string(e.index) + ")");
    QWidget* widget = c().find(controls::controlName(e.name, e.index));
    // Stops the test at the first control that cannot be found, rather than reading through a null
    // pointer.
    ASSERT_NE(widget, nullptr);
    QWidget* container = c().surface;
    // An empty container string has a zero first character, which selects the client area.
    if (*e.container) {
      // Inside a box, positions count from the corner of its client area.
      auto* box = qobject_cast<controls::PictureBox*>(c().find(controls::controlName(e.container)));
      ASSERT_NE(box, nullptr);
      // Children of a picture box hang from its client widget, so comparing with the box itself
      // would fail for every contained control.
      container = box->client();
    }
    EXPECT_EQ(widget->parentWidget(), container);
    EXPECT_EQ(widget->geometry(), QRect(px(e.left), px(e.top), px(e.width), px(e.height)));
    // isHidden reads only the control's own flag; isVisible would also need every ancestor and the
    // window to be shown.
    EXPECT_EQ(!widget->isHidden(), e.visible);
    EXPECT_EQ(widget->isEnabled(), e.enabled);
  }
}

// Each label's caption, plain-text format, bold face of the art's comic family, point size and
// text colour are compared; the no-credit panel and the window title are checked on their own
// afterwards.
TEST_F(LayoutTest, TextsFontsAndColours) {
  struct Text {
    QWidget* widget;
    QString text;
    double points;
    QColor colour;
  };
  // Navy, the text colour most labels share.
  const QColor navy(0, 0, 0x80);
  // LABWIN and LABLAST start with a single blank and only the past-history label has words;
  // fractional sizes such as 14.25 points must be kept exactly.
  const Text texts[] = {
      {c().PANELBANK, "", 14.25, navy},        {c().Lblcredit, "", 8.25, navy},
      {c().LABWIN, " ", 14.25, navy},          {c().lblwin, "", 8.25, navy},
      {c().LABLAST, " ", 14.25, navy},         {c().lbllast, "", 8.25, navy},
      {c().risklab, "", 18, QColor(0, 0, 255)}, {c().lblsuit, "", 8.25, navy},
      {c().lblblackred, "", 8.25, QColor(0, 0, 0)},
      {c().Lblpasthistory, "past history", 9.75, QColor(255, 0, 0)},
  };
  for (const Text& t : texts) {
    // qobject_cast gives null when the widget is not a TextLabel, so the assertion catches a wrong
    // type as well as an absent widget.
    auto* label = qobject_cast<controls::TextLabel*>(t.widget);
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->caption(), t.text);
    // Plain text, so a caption is always shown as its characters and never read as markup.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->font().family(), art::comicFamily());
    EXPECT_TRUE(label->font().bold());
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so 14.25 rounded to 14 would
    // fail.
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), t.points);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), t.colour);
  }
  // The no-credit panel is outside the loop: only its caption and size are checked, not its font
  // family or colour.
  EXPECT_EQ(c().pannomoney->caption(), QStringLiteral("** Not Enough Credit For This Bet !! **"));
  EXPECT_DOUBLE_EQ(c().pannomoney->font().pointSizeF(), 14.25);
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quelmar"));
}

// The client area is fixed at 643 by 441 pixels, the window can be neither resized, maximised nor
// minimised, and the menu bar carries exactly six commands with no menus under them.
TEST_F(LayoutTest, AFixedClientAreaWithSixCommandsOnTheBar) {
  EXPECT_EQ(c().surface->size(), QSize(643, 441));
  // Equal minimum and maximum sizes leave the user nothing to drag.
  EXPECT_EQ(w().minimumSize(), w().maximumSize());
  EXPECT_FALSE(w().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(w().windowFlags() & Qt::WindowMinimizeButtonHint);
  // Captions are compared as raw text, so each ampersand that marks an access key belongs to the
  // expected string.
  const QStringList captions{"&about", "&Collect (Zero Credit)", "&Paytable", "Options", "Quick Credit", "&exit"};
  const QList<QAction*> actions = w().menuBar()->actions();
  // Asserted first so the indexed loop below never reads past the end of the action list.
  ASSERT_EQ(actions.size(), captions.size());
  for (int i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(actions[i]->text(), captions[i]);
    EXPECT_EQ(actions[i]->menu(), nullptr);  // no drop-down list
  }
}

// Five timers must exist with the given intervals, and every one starts stopped.
TEST_F(LayoutTest, TimersAreStoppedWithTheirIntervals) {
  const std::pair<const char*, int> timers[] = {
      {"Timer1", 250}, {"Timer2", 200}, {"Timer4", 100}, {"Timerwincounter", 50}, {"Timerfeature", 1000}};
  for (const auto& [name, interval] : timers) {
    platform::Timer* t = c().timer(name);
    // Streaming the name labels each failure with the timer it concerns.
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->interval(), interval) << name;
    EXPECT_FALSE(t->isEnabled()) << name;
  }
  // After 5000 more units of the fixture's clock, five times the longest interval, Timer1 must
  // still be off, so nothing starts it merely because time passes.
  vp.time.advance(5000);
  EXPECT_FALSE(c().Timer1->isEnabled());
}

// Checks the count and picture size of each image list, the card list's two sizes, and the first
// picture of the picture controls.
TEST_F(LayoutTest, PictureListsAndPictures) {
  const std::tuple<const controls::ImageList*, int, QSize> lists[] = {
      {&c().ImageList1, 10, {100, 100}}, {&c().ImageList2, 29, {100, 100}}, {&c().linepics, 40, {30, 30}},
      {&c().ImageList3, 9, {90, 90}}};
  for (const auto& [list, count, size] : lists) {
    ASSERT_EQ(list->count(), count);
    // Pictures are numbered from 1 to count, not from 0.
    for (int n = 1; n <= count; ++n) EXPECT_EQ(list->picture(n).size(), size) << n;
  }
  // The card list mixes sizes: pictures 1 to 5 are 100 by 153 pixels, 6 to 9 are 50 by 50.
  ASSERT_EQ(c().imagelistcards.count(), 9);
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(c().imagelistcards.picture(n).size(), QSize(100, 153));
  for (int n = 6; n <= 9; ++n) EXPECT_EQ(c().imagelistcards.picture(n).size(), QSize(50, 50));

  // 2900 pixels is the reel controls' 43500 twips, and 29 times the 100-pixel height of each
  // ImageList2 picture.
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(c().reel[r]->picture().size(), QSize(100, 2900));
  // Markers start with the coloured tile of their line.
  for (int n = 1; n <= 20; ++n)
    EXPECT_EQ(c().l[n]->picture().toImage(), c().linepics.picture(n).toImage()) << n;
  // The card holder starts on card-list picture 5; pictures are compared as QImage since QPixmap
  // has no equality.
  EXPECT_EQ(c().piccardholder->picture().toImage(), c().imagelistcards.picture(5).toImage());
  EXPECT_EQ(c().pandouble->picture().size(), QSize(255, 355));
  // The four suit-bet boxes start with no picture at all.
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(c().suitbet[i]->picture().isNull());
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(c().play[i]->picture().size(), QSize(90, 38));
  EXPECT_EQ(c().doublebutton->picture().size(), QSize(92, 79));
}

// Each of the six segments starts hidden, 6 pixels wide, with its first end below the client area.
TEST_F(LayoutTest, SegmentsStartHiddenBelowTheClientArea) {
  for (int k = 1; k <= 6; ++k) {
    const controls::LineControl* line = c().Lineflash[k];
    EXPECT_FALSE(line->isVisible());
    // y1 is in twips, so the bound is 441 pixels times 15, that is 6615.
    EXPECT_GT(line->y1(), 441 * 15);
    EXPECT_EQ(line->widthPixels(), 6);
  }
}

TEST_F(LayoutTest, LayersLieAsDrawn) {
  // Cell boxes above the strip; the no-credit panel above the reels; the
  // gamble panel above reels 4 and 5 but not over the right-hand markers.
  auto above = [](QWidget* upper, QWidget* lower) {
    // Qt keeps a widget's children in stacking order, later ones drawn over earlier, and raising a
    // widget moves it to the end of this list.
    const QObjectList& siblings = upper->parentWidget()->children();
    // indexOf gives -1 for a widget not among the siblings, so such a lower widget always counts
    // as below.
    return siblings.indexOf(upper) > siblings.indexOf(lower);
  };
  EXPECT_TRUE(above(c().flasher[1], c().reel[1]));
  EXPECT_TRUE(above(c().pannomoney, c().find("Picture5")));
  EXPECT_TRUE(above(c().pandouble, c().find("Picture4")));
  EXPECT_TRUE(above(c().pandouble, c().LABLAST));
  EXPECT_TRUE(above(c().piccardholder, c().gamblewin));
  EXPECT_TRUE(above(c().betred, c().risklab));
  // From 5050 and 3855 twips the gamble panel spans pixels 337 to 593 across, while the control at
  // 9100 twips starts at pixel 607.
  EXPECT_FALSE(c().pandouble->geometry().intersects(c().l[12]->geometry()));
  // The no-credit panel runs from pixel 152 to 520, overlapping Picture2 at 163 to 262 and
  // Picture5 at 493 to 592.
  EXPECT_TRUE(c().pannomoney->geometry().intersects(c().find("Picture2")->geometry()));
  EXPECT_TRUE(c().pannomoney->geometry().intersects(c().find("Picture5")->geometry()));
}

// Tab moves from play 6 down to play 1, and the coin, double and payline buttons take no focus
// from Tab.
TEST_F(LayoutTest, TheBetButtonsLeadTheTabOrder) {
  for (int i = 6; i > 1; --i) EXPECT_EQ(c().play[i]->nextInFocusChain(), c().play[i - 1]) << i;
  // A zero TabFocus bit means Tab passes the control by.
  EXPECT_EQ(c().COINSIN->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_EQ(c().doublebutton->focusPolicy() & Qt::TabFocus, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(c().payline[i]->focusPolicy() & Qt::TabFocus, 0);
}

}  // namespace

namespace {

// Fixture for tests that look at pixels rather than at properties.
class RenderTest : public WindowTest {
 protected:
  // The client area as the player sees it.
  QImage rendered() { return c().surface->grab().toImage(); }
};

// A red segment drawn across the middle row must show only between the reel windows, which lie
// above it, and must vanish once hidden.
TEST_F(RenderTest, ASegmentAcrossTheReelsShowsOnlyInTheGaps) {
  controls::LineControl* line = c().Lineflash[1];
  // Ends are in twips: 9645 is the full 643-pixel width, and 3090 is pixel row 206.
  line->setEnds(0, 3090, 9645, 3090);  // the middle row, across every reel
  // In this value red takes the lowest byte; the check below expects pure red for it.
  line->setColor(0x000000FF);          // red
  line->setVisible(true);
  const QImage image = rendered();
  const int y = px(3090);
  const QColor red(255, 0, 0);
  // Reel windows cover pixels 53 to 152, 163 to 262, 273 to 372, 383 to 482 and 493 to 592, so
  // 158, 268, 378, 488 and 600 fall in the gaps and 100 to 540 on the reels.
  for (int gapX : {158, 268, 378, 488, 600}) EXPECT_EQ(image.pixelColor(gapX, y), red) << gapX;
  for (int reelX : {100, 210, 320, 430, 540}) EXPECT_NE(image.pixelColor(reelX, y), red) << reelX;
  line->setVisible(false);
  // A fresh grab after hiding must show the first gap without red.
  EXPECT_NE(rendered().pixelColor(158, y), red);
}

// Shown, the no-credit panel must paint its red ground near both ends and its caption in yellow.
TEST_F(RenderTest, TheNoCreditPanelReadsAcrossTheReels) {
  c().pannomoney->show();
  const QImage image = rendered();
  // Red panel ground over reels 2 and 5, where the panel lies above them.
  const QRect panel = c().pannomoney->geometry();
  // Three pixels in from the left and right edges, three below the panel's top.
  for (int x : {panel.left() + 3, panel.right() - 3})
    EXPECT_EQ(image.pixelColor(x, panel.top() + 3), QColor(255, 0, 0)) << x;
  // Counts every yellow pixel inside the panel's rectangle, edges included.
  int yellow = 0;
  for (int x = panel.left(); x <= panel.right(); ++x)
    for (int yy = panel.top(); yy <= panel.bottom(); ++yy)
      if (image.pixelColor(x, yy) == QColor(255, 255, 0)) ++yellow;
  EXPECT_GT(yellow, 200);  // the caption's letters
}

// A cell box shown in reel 3's middle row must show its picture pixel for pixel.
TEST_F(RenderTest, ACellBoxCoversItsWholeCell) {
  // flasher 8 is Picture3's middle box in the table above, 1500 twips or 100 pixels down.
  c().flasher[8]->setPicture(c().ImageList1.picture(1));
  c().flasher[8]->show();
  const QImage image = rendered();
  const QImage clam = c().ImageList1.picture(1).toImage();
  // Reel 3's middle cell: its window's client area starts one pixel inside
  // the border, and the box's picture one pixel inside the box's own border.
  const QPoint origin = c().find("Picture3")->geometry().topLeft() + QPoint(1, 1) + QPoint(0, 100) + QPoint(1, 1);
  // Three points inside the 100-pixel picture, compared as raw pixel values.
  for (QPoint p : {QPoint(10, 10), QPoint(50, 50), QPoint(90, 40)})
    EXPECT_EQ(image.pixel(origin + p), clam.pixel(p)) << p.x() << "," << p.y();
}

}  // namespace
