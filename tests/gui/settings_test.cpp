// The settings file itself: an INI file in the configuration folder, read at start and
// written at each change, and what a damaged file or a folder that takes nothing gives.

#include "GuiFixture.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gui::Window;

// Points the settings at a folder of the test's own for as long as it lives.
class ConfigFolder {
public:
  explicit ConfigFolder(const QString& path) : Saved(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
  }
  ~ConfigFolder() { qputenv("XDG_CONFIG_HOME", Saved); }

private:
  QByteArray Saved;
};

QString FileIn(const QTemporaryDir& dir) {
  return dir.filePath(QStringLiteral("gorvel/gorvel.conf"));
}

void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(SettingsFile, EverySettingComesBackThroughARestart) {
  QTemporaryDir dir;
  ConfigFolder folder(dir.path());
  {
    Window w;
    w.Form.N14.Click();
    w.Form.N26.Click();
    w.Form.StrongItem.Click();
    w.Form.NEnglish.Click();
    w.Main.move(40, 30);
    w.Main.close();
  }
  ASSERT_TRUE(QFile::exists(FileIn(dir)));
  QSettings file(FileIn(dir), QSettings::IniFormat);
  EXPECT_EQ(file.value(QStringLiteral("game/computer")).toString(), QStringLiteral("false"));
  EXPECT_EQ(file.value(QStringLiteral("view/size")).toString(), QStringLiteral("480"));
  EXPECT_EQ(file.value(QStringLiteral("view/language")).toString(), QStringLiteral("en"));
  EXPECT_EQ(file.value(QStringLiteral("game/strong")).toString(), QStringLiteral("true"));
  EXPECT_EQ(file.value(QStringLiteral("game/strong_ms")).toString(), QStringLiteral("1000"));
  file.setValue(QStringLiteral("game/strong_ms"), QStringLiteral("2500"));
  // A name with the characters INI files treat specially comes back as it was.
  file.setValue(QStringLiteral("players/first"), QStringLiteral("Маша, \"Петя\"; =x"));
  file.sync();

  Window again;
  EXPECT_FALSE(again.Form.VsComputer);
  EXPECT_EQ(again.Form.image1.Width(), 480);
  EXPECT_EQ(again.Host.Language(), vcl::TLanguage::English);
  EXPECT_EQ(again.Main.menuBar()->actions().first()->text().toStdString(), "&File");
  EXPECT_EQ(again.Form.UserInfo.PlayerName[1], "Маша, \"Петя\"; =x");
  EXPECT_TRUE(again.Form.StrongOpponent);
  EXPECT_TRUE(again.Form.StrongItem.Checked());
  EXPECT_EQ(again.Form.StrongTimeMs, 2500);
  again.Form.StrongItem.Click();
  again.Form.NRussian.Click();
}

TEST(SettingsFile, GarbageOrAFolderInItsPlaceGivesTheDefaultsAndIsWrittenAnewWhole) {
  const struct {
    const char* what;
    std::function<void(const QString&)> spoil;
  } rows[] = {
      {"garbage",
       [](const QString& path) {
         Write(path, QByteArray("\x00\xff[\n=\x01 ]]]\n[game\nlevel", 24));
       }},
      {"bad values",
       [](const QString& path) { Write(path, "[game]\nlevel=11\nkind=x\n[view]\nsize=many\n"); }},
      // Root reads any file, so a folder stands for a file that cannot be read.
      {"unreadable", [](const QString& path) { QDir().mkpath(path); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QTemporaryDir dir;
    ConfigFolder folder(dir.path());
    row.spoil(FileIn(dir));
    gui::ModalWatcher watcher;
    Window w;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Messages.empty(); }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(watcher.Messages.size(), 1u);
    EXPECT_NE(watcher.Messages[0].find("gorvel.conf"), std::string::npos) << watcher.Messages[0];
    EXPECT_EQ(w.Form.Level, 3);
    EXPECT_EQ(w.Form.GameKind, KindDots);
    EXPECT_EQ(w.Form.image1.Width(), 450);
    if (QFileInfo(FileIn(dir)).isDir()) {
      QDir(FileIn(dir)).removeRecursively();
    }
    w.Form.N14.Click();
    QSettings file(FileIn(dir), QSettings::IniFormat);
    EXPECT_EQ(file.status(), QSettings::NoError);
    EXPECT_EQ(file.value(QStringLiteral("game/level")).toString(), QStringLiteral("3"));
    EXPECT_EQ(file.value(QStringLiteral("game/computer")).toString(), QStringLiteral("false"));
  }
}

TEST(SettingsFile, AFolderThatTakesNothingCostsOnlyTheRemembering) {
  QTemporaryDir dir;
  // A file where the folder should be: nothing can be written below it, even by root.
  Write(dir.filePath(QStringLiteral("blocked")), "x");
  ConfigFolder folder(dir.filePath(QStringLiteral("blocked")));
  gui::ModalWatcher watcher;
  Window w;
  EXPECT_TRUE(watcher.Messages.empty());
  w.Form.N14.Click();
  w.Form.N14.Click();
  w.Click(7, 7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Messages.empty(); }, 5000));
  QTest::qWait(50);
  ASSERT_EQ(watcher.Messages.size(), 1u);
  EXPECT_NE(watcher.Messages[0].find("не будут запомнены"), std::string::npos);
  // The game went on: the click and the computer's answer are on the board.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.Form.MovesPlayed == 2; }, 10000));
  EXPECT_EQ(w.Form.CheckConsistency(), "");
}

} // namespace
