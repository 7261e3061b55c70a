// Screens other than the offscreen default of 800 x 800: the test program runs itself
// again with a screen of its own, and the DISABLED_ tests run only in that child.

#include "GuiFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using gui::Window;

namespace {

struct ChildRun {
  int ExitCode = -1;
  std::string Output;
};

ChildRun RunOnScreen(const QString& tests, int height, double dpr) {
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!dir.isValid() || !file.open(QIODevice::WriteOnly)) {
    return {};
  }
  file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 800,)"
                            R"( "height": %1, "logicalDpi": 96, "dpr": %2}]})")
                 .arg(height)
                 .arg(dpr)
                 .toUtf8());
  file.close();
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                     QStringLiteral("offscreen:configfile=") + config);
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=") + tests});
  if (!child.waitForFinished(120000)) {
    child.kill();
    child.waitForFinished();
    return {-1, "the child did not finish"};
  }
  return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
          child.readAll().toStdString()};
}

void ExpectPassed(const ChildRun& run, int tests) {
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("[  PASSED  ] " + std::to_string(tests) + " test"), std::string::npos)
      << run.Output;
}

} // namespace

TEST(Screen, ShortScreenShrinksTheBoardInOneStep) {
  ExpectPassed(RunOnScreen(QStringLiteral("DISABLED_OnShortScreen.*"), 200, 1), 1);
}

TEST(Screen, ShortScreenKeepsTheWholeBoardWithItsLabels) {
  ExpectPassed(RunOnScreen(QStringLiteral("DISABLED_OnShortScreenWithLabels.*"), 300, 1), 1);
}

TEST(Screen, DenseScreenShowsTheBoardSharp) {
  for (const double dpr : {2.0, 1.5}) {
    SCOPED_TRACE(dpr);
    ExpectPassed(RunOnScreen(QStringLiteral("DISABLED_OnDenseScreen.*"), 800, dpr), 1);
  }
}

TEST(DISABLED_OnShortScreen, FirstTickFitsTheWindowToTheScreen) {
  Window w;
  ASSERT_TRUE(w.Fitted);
  ASSERT_EQ(w.Host.ScreenHeight(), 200);
  // Menu bar and frame keep their size; the board gives up the whole overhang at once,
  // even below the smallest cell the zoom commands allow.
  const int chrome = w.Host.WindowHeight() - w.Host.ClientHeight();
  const int image = 200 - chrome - 19;
  EXPECT_EQ(w.Host.WindowHeight(), 200);
  EXPECT_EQ(w.Form.image1.Width(), image);
  EXPECT_EQ(w.Main.BoardWidget()->size(), QSize(image, image));
  EXPECT_EQ(w.Main.ClientArea()->size(), QSize(image, image + 19));
  EXPECT_LE((image - 30) / 15, 10) << "smaller than the zoom commands go";
  EXPECT_EQ(w.Form.CellStep, (image - 20) / 15);
  EXPECT_FALSE(w.Action(w.Form.N26)->isEnabled());
  EXPECT_FALSE(w.Action(w.Form.N27)->isEnabled());
  EXPECT_EQ(w.Form.ZoomStep, 30);
  EXPECT_EQ(w.Form.MinCellStep, 10);
  // The grid was drawn again for the new size.
  EXPECT_EQ(w.BoardPixel({w.Form.Margin, w.Form.Margin + 3}), 0u);
  EXPECT_EQ(w.BoardPixel({w.Form.Margin + 15 * w.Form.CellStep, 3}), 0u);
}

TEST(DISABLED_OnShortScreenWithLabels, FirstTickMakesRoomForTheLabelsAndFitsTheScreen) {
  // The labels on from the start, as a last run leaves them in the settings.
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/gorvel";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile settings(folder + "/gorvel.conf");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[view]\ncoordinates=true\n");
  settings.close();
  Window w;
  ASSERT_TRUE(w.Fitted);
  ASSERT_TRUE(w.Form.ShowCoordinates);
  const int band = w.Form.LabelBand();
  const int image = w.Form.image1.Width();
  EXPECT_EQ(w.Host.WindowHeight(), 300);
  EXPECT_EQ(w.Main.BoardWidget()->size(), QSize(image + 2 * band, image + 2 * band));
  EXPECT_EQ(w.Main.ClientArea()->size(), QSize(image + 2 * band, image + 2 * band + 19));
  EXPECT_EQ(w.Form.CellStep, (image - 20) / 15);
  // The lowest row's number is on the screen, and the bottom edge's letters too.
  EXPECT_LE(w.Main.BoardWidget()->mapToGlobal(QPoint(0, image + 2 * band)).y(), 300);
}

TEST(DISABLED_OnDenseScreen, TheBoardIsDrawnAtTheScreensPixels) {
  Window w;
  const qreal scale = w.Main.devicePixelRatio();
  ASSERT_GT(scale, 1);
  w.Form.N14Click();
  w.Click(7, 7);
  w.Click(3, 9, Qt::RightButton);
  // The game's coordinates, the hit test among them, stay those of a 450-pixel board.
  EXPECT_EQ(w.Form.image1.Width(), 450);
  EXPECT_EQ(w.Form.CellStep, 28);
  EXPECT_EQ(w.Form.Board[w.Form.CellIndex(7, 7)], 1);
  EXPECT_EQ(w.Form.Board[w.Form.CellIndex(3, 9)], 2);

  const auto& canvas = *static_cast<const qtui::QtCanvas*>(w.Form.image1.Canvas());
  const QImage& drawn = canvas.Image();
  const int size = qRound(450 * scale);
  ASSERT_EQ(drawn.size(), QSize(size, size));
  // Shown one to one: no pixel of the screen is a stretched pixel of the bitmap.
  const QImage shown = w.Main.BoardWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), drawn.size());
  EXPECT_TRUE(shown == drawn.convertToFormat(QImage::Format_RGB32));

  // Every grid line equally thick: a whole number of device pixels.
  const int pen = qRound(scale);
  auto pixel = [&](int x, int y) { return drawn.pixel(x, y) & 0xFFFFFF; };
  const int across = canvas.Device(15 + 5 * 28 + 14); // between two columns, no dot there
  for (int line = 0; line < 16; ++line) {
    SCOPED_TRACE(line);
    const int top = canvas.Device(15 + 28 * line);
    EXPECT_EQ(pixel(across, top - 1), 0xFFFFFFu);
    for (int i = 0; i < pen; ++i) {
      EXPECT_EQ(pixel(across, top + i), 0u);
    }
    EXPECT_EQ(pixel(across, top + pen), 0xFFFFFFu);
  }
  // The dots sit on their intersections, in their players' colours.
  const int half = pen / 2;
  EXPECT_EQ(pixel(canvas.Device(15 + 7 * 28) + half + 3, canvas.Device(15 + 7 * 28) + half + 3),
            0x0000FFu);
  EXPECT_EQ(pixel(canvas.Device(15 + 9 * 28) + half + 3, canvas.Device(15 + 3 * 28) + half + 3),
            0xFF0000u);
}
