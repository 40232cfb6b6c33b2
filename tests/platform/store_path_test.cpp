// Where a store path finally leads, through links in its folders and at its
// end, whether the file is there yet or not.
#include "platform/store_path.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

class FinalFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The temporary folder may itself lie behind a link (/tmp on some systems).
    root_ = QDir(dir_.path()).canonicalPath();
  }
  QString at(const QString& relative) const { return root_ + u'/' + relative; }
  void folder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(at(relative))); }
  void link(const QString& target, const QString& relative) const {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at(relative)).constData()), 0)
        << relative.toStdString();
  }
  void file(const QString& relative) const {
    QFile f(at(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
  }

  QTemporaryDir dir_;
  QString root_;
};

TEST_F(FinalFile, FollowsLinksWhetherTheFileIsThereOrNot) {
  folder("real");
  folder("deep/x");
  folder("dot");
  link(at("real"), "linked");                     // a folder reached by a link
  link("../dot/velmora.ini", "deep/x/rel.ini");   // relative, from the link's own folder
  link(at("deep/x"), "short");                    // so "short/.." is "deep", not the root
  link("short/../dot/velmora.ini", "viashort.ini");  // ".." after a link is the link's target's
  link(at("dot/velmora.ini"), "dangling.ini");    // the file is not made yet
  link("dangling.ini", "chain.ini");              // a link to a link
  file("real/there.ini");
  link("there.ini", "real/tothere.ini");

  struct Case {
    const char* given;
    const char* leadsTo;
  } const cases[] = {
      {"real/velmora.ini", "real/velmora.ini"},
      {"linked/velmora.ini", "real/velmora.ini"},
      {"linked/there.ini", "real/there.ini"},
      {"linked/tothere.ini", "real/there.ini"},
      {"dangling.ini", "dot/velmora.ini"},
      {"chain.ini", "dot/velmora.ini"},
      {"deep/x/rel.ini", "deep/dot/velmora.ini"},
      {"short/rel.ini", "deep/dot/velmora.ini"},
      {"viashort.ini", "deep/dot/velmora.ini"},
      {"short/../dot/velmora.ini", "deep/dot/velmora.ini"},
      {"none/yet/velmora.ini", "none/yet/velmora.ini"},
      {"linked/none/velmora.ini", "real/none/velmora.ini"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::finalFile(at(QString::fromLatin1(c.given))), at(QString::fromLatin1(c.leadsTo))) << c.given;
}

TEST_F(FinalFile, ARelativePathStartsInTheWorkingFolder) {
  folder("real");
  link(at("real"), "linked");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(root_));
  const QString found = platform::finalFile(QStringLiteral("linked/velmora.ini"));
  QDir::setCurrent(before);
  EXPECT_EQ(found, at("real/velmora.ini"));
}

TEST_F(FinalFile, ALoopOfLinksEndsWhereTheSystemRefusesIt) {
  link("b.ini", "a.ini");
  link("a.ini", "b.ini");
  const QString found = platform::finalFile(at("a.ini"));
  errno = 0;
  EXPECT_LT(::open(QFile::encodeName(found).constData(), O_RDONLY), 0);
  EXPECT_EQ(errno, ELOOP) << found.toStdString();
}

}  // namespace
