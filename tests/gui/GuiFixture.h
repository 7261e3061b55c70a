#pragma once
// The real window under the offscreen platform, started the way the program starts it,
// and a watcher that answers the modal boxes the program opens.

#include "ui/GamePoint.h"
#include "ui/qt/QtBoardView.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/QtMainWindow.h"
#include "ui/qt/QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace gui {

struct Window {
  // Defaults of a new run with a fixed seed, the window shown and active. Unless
  // waitForFit is false, also waits for the first tick of the fit timer.
  explicit Window(bool waitForFit = true) {
    Form.FormCreate();
    Form.Randomize(1);
    Main.show();
    Main.activateWindow();
    Active = QTest::qWaitForWindowActive(&Main);
    if (waitForFit) {
      Fitted = QTest::qWaitFor([this] { return Main.FitTimer().interval() == 1000; }, 5000);
    }
  }

  // Pixel centre of an intersection at the current geometry.
  QPoint CellPixel(int row, int col) const {
    return {Form.Margin + col * Form.CellStep, Form.Margin + row * Form.CellStep};
  }
  void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Main.BoardWidget(), button, {}, CellPixel(row, col));
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(&Main, key, modifiers);
  }
  const QImage& BoardImage() const {
    return static_cast<const qtui::QtCanvas*>(Form.image1.Canvas())->Image();
  }
  QRgb BoardPixel(QPoint p) const { return BoardImage().pixel(p) & 0xFFFFFF; }
  QAction* Action(const vcl::TMenuItem& item) const { return Main.ActionOf(item); }
  std::string StatusText() const { return Main.StatusWidget()->SimpleText().toStdString(); }
  std::string OverlayText() const { return Main.StatusWidget()->OverlayText(); }

  qtui::QtPlatform Host;
  TForm1 Form{Host};
  qtui::QtMainWindow Main{Form, Host};
  bool Active = false;
  bool Fitted = false;
};

// Closes every modal box as soon as it is up, noting what it said. Message boxes are
// accepted, anything else is rejected: tests see in Opened whether a dialog appeared.
class ModalWatcher {
public:
  ModalWatcher() {
    Timer.setInterval(5);
    QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
    Timer.start();
  }

  std::vector<std::string> Messages;
  std::vector<std::string> Opened;
  // When the first message box was seen up.
  std::chrono::steady_clock::time_point FirstMessageAt{};

private:
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      if (Messages.empty()) {
        FirstMessageAt = std::chrono::steady_clock::now();
      }
      Messages.push_back(box->text().toStdString());
      box->accept();
      return;
    }
    Opened.push_back(dialog->metaObject()->className());
    dialog->reject();
  }
  QTimer Timer;
};

// Runs a check at every pass of the event loop while the computer is thinking, that is
// inside the search's own message pumping.
class DuringSearch {
public:
  DuringSearch(const TForm1& form, std::function<void()> check)
      : Form(form), Check(std::move(check)) {
    Timer.setInterval(0);
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      if (Form.Thinking) {
        ++Passes;
        Check();
      }
    });
    Timer.start();
  }
  int Passes = 0;

private:
  const TForm1& Form;
  std::function<void()> Check;
  QTimer Timer;
};

} // namespace gui
