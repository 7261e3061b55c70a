// Loaded into the installed window program (LD_PRELOAD) under the offscreen platform:
// once the main window is up it presses F1 as a user would, then closes the window.
// It prints the text of every message box, which it answers at once ("message: TEXT"),
// one a line; the test's own launcher on PATH reports what the program asked the
// desktop to open, so that the test can tell where the program found its help.

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void Report(const char* what, QString text) {
  text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  std::printf("%s: %s\n", what, text.toUtf8().constData());
  std::fflush(stdout);
}

QMainWindow* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible()) {
      return window;
    }
  }
  return nullptr;
}

void Start() {
  // Message boxes come at start-up (a file that does not load) and from the command.
  auto* answer = new QTimer(qApp);
  QObject::connect(answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      Report("message", box->text());
      box->done(QMessageBox::Ok);
    }
  });
  answer->start(20);

  auto* press = new QTimer(qApp);
  QObject::connect(press, &QTimer::timeout, [press] {
    QMainWindow* window = MainWindow();
    if (window == nullptr || QApplication::activeModalWidget() != nullptr) {
      return;
    }
    // Shortcuts reach only the active window.
    if (!window->isActiveWindow()) {
      window->activateWindow();
      return;
    }
    press->stop();
    QTest::keyClick(window, Qt::Key_F1);
    Report("pressed", QStringLiteral("F1"));
    window->close();
  });
  press->start(20);

  auto* deadline = new QTimer(qApp);
  QObject::connect(deadline, &QTimer::timeout, [] {
    Report("timeout", QStringLiteral("the main window never became active"));
    std::_Exit(3);
  });
  deadline->start(30000);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
