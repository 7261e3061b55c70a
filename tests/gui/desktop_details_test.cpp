// Details of the desktop: the help window's keys and place, and message boxes that
// never cut their title short.

#include "GuiFixture.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gui::Window;

// Only an empty folder on PATH: no viewer can start, so our own window shows the text.
class NoViewer {
public:
  NoViewer() : Saved(qgetenv("PATH")) { qputenv("PATH", Empty.path().toLocal8Bit()); }
  ~NoViewer() { qputenv("PATH", Saved); }

private:
  QTemporaryDir Empty;
  QByteArray Saved;
};

TEST(HelpWindow, OpensCentredOverTheMainWindowAndClosesWithEscOrCtrlW) {
  QTemporaryDir dir;
  const QString help = dir.filePath(QStringLiteral("gorvel.txt"));
  {
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Справка\n");
  }
  Window w;
  ASSERT_TRUE(w.Active);
  w.Main.move(100, 60);
  for (const QKeyCombination key :
       {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    {
      NoViewer none;
      ASSERT_TRUE(w.Host.OpenDocument(help.toStdString()));
    }
    QWidget* window = w.Host.Documents().TextWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QPoint centre = window->frameGeometry().center();
    const QPoint mainCentre = w.Main.frameGeometry().center();
    EXPECT_LE((centre - mainCentre).manhattanLength(), 4)
        << centre.x() << "," << centre.y() << " over " << mainCentre.x() << "," << mainCentre.y();
    // To the text, which has the focus, as a real key press comes.
    QTest::keyClick(window->findChild<QPlainTextEdit*>(), key.key(), key.keyboardModifiers());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Host.Documents().TextWindow() == nullptr; }, 2000));
  }
}

TEST(MessageBoxes, AShortMessageLeavesRoomForTheWholeTitle) {
  Window w;
  int width = 0;
  QString title;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      width = box->width();
      title = box->windowTitle();
      box->accept();
    }
  });
  poll.start();
  w.Host.ShowMessage("OK");
  ASSERT_FALSE(title.isEmpty());
  // The title's own width and room for the icon and the three buttons of a title bar.
  EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title) + 120) << width;
}

} // namespace
