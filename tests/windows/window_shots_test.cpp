// Keeps a picture of each side window as it opens over a started game, in
// the build's artefacts folder, for looking at them.
#include "side_fixture.hpp"

#include <QDir>

#include <set>

namespace {

class WindowShots : public SideWindowTest {
 protected:
  // Saves the window's client area and returns it.
  QImage keep(QWidget* window, const char* file) {
    // grab() paints the window at its current size, so the size checks below hold only if the
    // window has been laid out before this call.
    const QImage image = window->grab().toImage();
    const QDir folder(QStringLiteral(QUELMAR_ARTEFACTS));
    QDir().mkpath(folder.path());
    // An EXPECT rather than an ASSERT, so a failed save is reported under the file's name and the
    // image is still returned for the checks that follow.
    EXPECT_TRUE(image.save(folder.filePath(QLatin1String(file)))) << file;
    return image;
  }
  // Counts the distinct colours in every second pixel of every second row, a quarter of the image;
  // a window that drew nothing or a single flat colour stays under the tests' thresholds.
  static int colours(const QImage& image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
  }
};

TEST_F(WindowShots, OptionsWindow) {
  store(1, "currentplayer", "Mary Lou");
  store(1, "games", "42");
  store(1, "wager", "1200");
  store(1, "total", "1011");
  store(1, "bank", "2500");
  store(1, "amountinvested", "3000");
  store(1, "reelspeed", "4");
  store(1, "winroll", "1");
  store(3, "currentplayer", "Zoë <b>Ray</b>");
  // The stored records above must be in place before start() for the game to read them.
  start();
  auto* window = openOptions();
  ASSERT_NE(window, nullptr);
  const QImage image = keep(window, "options-window.png");
  EXPECT_EQ(image.size(), QSize(592, 302));
  EXPECT_GT(colours(image), 20);
}

TEST_F(WindowShots, PayTableWindow) {
  start();
  c().mnuptble->trigger();
  ASSERT_NE(pays(), nullptr);
  const QImage image = keep(pays(), "paytable-window.png");
  EXPECT_EQ(image.size(), QSize(500, 330));
  EXPECT_GT(colours(image), 200);
}

TEST_F(WindowShots, AboutWindow) {
  start();
  c().mnuabout->trigger();
  ASSERT_NE(about(), nullptr);
  const QImage image = keep(about(), "about-window.png");
  // Only the width is fixed here; the height is not checked.
  EXPECT_EQ(image.width(), 382);
  EXPECT_GT(colours(image), 20);
}

}  // namespace
