// The real new-game dialog, opened from the main window and driven with mouse and keys.

#include "GuiFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using gui::Window;

namespace {

// Opens the dialog with F9 and runs drive on it while it is up. The dialog is closed
// afterwards if drive left it open, so that a failing test cannot hang.
void WithNewGameDialog(Window& w, const std::function<void(QDialog&)>& drive) {
  // After a modal box the main window is activated again, which takes a pass of the
  // event loop; F9 reaches only the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.Main));
  bool seen = false;
  // A timer of our own, not a static single shot: it dies with this call, so it can
  // never fire later into a finished test.
  QTimer driver;
  driver.setSingleShot(true);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QDialog* dialog = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
          dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          return dialog != nullptr && dialog->objectName() == "TForm2" && dialog->isActiveWindow();
        },
        5000);
    ASSERT_TRUE(up) << "the new-game dialog did not come up";
    seen = true;
    drive(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      dialog->reject();
    }
  });
  driver.start(0);
  w.Key(Qt::Key_F9);
  EXPECT_TRUE(seen) << "F9 opened no dialog";
}

template <typename T> T* Child(QDialog& dialog, const char* name) {
  T* child = dialog.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void TypeInto(QLineEdit* edit, const QString& text) {
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

} // namespace

TEST(NewGameDialogGui, FiveInARowOfTwelveLines) {
  Window w;
  ASSERT_TRUE(w.Active);
  WithNewGameDialog(w, [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Новая игра");
    EXPECT_EQ(d.size(), QSize(270, 161));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QPoint offset = d.geometry().center() - w.Main.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 40) << "centred on the main window";
    auto* ok = Child<QPushButton>(d, "Button2");
    auto* combo = Child<QComboBox>(d, "ComboBox1");
    auto* lines = Child<QLineEdit>(d, "SpinEdit2.Edit");
    auto* length = Child<QLineEdit>(d, "SpinEdit1.Edit");
    auto* level = Child<QLineEdit>(d, "SpinEdit3.Edit");
    auto* levelUp = Child<QToolButton>(d, "SpinEdit3.Up");
    auto* vassal = Child<QCheckBox>(d, "CheckBox1");
    ASSERT_TRUE(ok && combo && lines && length && level && levelUp && vassal);
    EXPECT_EQ(QApplication::focusWidget(), ok) << "Enter accepts at once";
    EXPECT_FALSE(vassal->isVisible());
    EXPECT_EQ(lines->text(), "16");
    EXPECT_FALSE(length->isEnabled());

    // The list is the next stop after OK; the arrow key picks five-in-a-row.
    QTest::keyClick(ok, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText().toStdString(), "Гомоки");
    EXPECT_TRUE(length->isEnabled());

    TypeInto(lines, "12");
    QTest::keyClick(lines, Qt::Key_Tab); // leaves the field: 12 lines allow level 4
    EXPECT_NE(QApplication::focusWidget(), lines);
    QTest::mouseClick(levelUp, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), level) << "the arrows focus their field";
    EXPECT_EQ(level->text(), "4");
    QTest::mouseClick(levelUp, Qt::LeftButton);
    EXPECT_EQ(level->text(), "4") << "the maximum follows the board";

    ASSERT_TRUE(d.grab().save("/tmp/gorvel-new-game-dialog.png"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(w.Form.GameKind, KindLines);
  EXPECT_EQ(w.Form.BoardMax, 11);
  EXPECT_EQ(w.Form.Level, 4);
  EXPECT_EQ(w.Form.LineLength, 5);
  EXPECT_EQ(w.Action(w.Form.N15)->text().toStdString(), "Уровень...(4)\tF8");
  EXPECT_FALSE(w.Action(w.Form.N23)->isEnabled());
  EXPECT_FALSE(w.Action(w.Form.N22)->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.Main.isActiveWindow(); }, 2000));
  // The new board takes moves: a cross goes on the left button.
  w.Click(5, 5);
  EXPECT_EQ(w.Form.Board[w.Form.CellIndex(5, 5)], 1);
}

TEST(NewGameDialogGui, TheFieldIsCheckedBeforeTheDialogCloses) {
  struct Case {
    const char* Typed;
    bool ByEnter; // else by a click on OK
    int BoardMax;
  };
  const Case cases[] = {
      {nullptr, true, 15}, // Enter at once
      {"abc", false, 7},   // not a number: the dots game's minimum of 8 lines
      {"99", false, 62},   {"5", true, 7}, {"20", true, 19},
  };
  for (const Case& c : cases) {
    Window w;
    ASSERT_TRUE(w.Active);
    WithNewGameDialog(w, [&](QDialog& d) {
      auto* lines = Child<QLineEdit>(d, "SpinEdit2.Edit");
      auto* ok = Child<QPushButton>(d, "Button2");
      ASSERT_TRUE(lines && ok);
      QWidget* focused = ok;
      if (c.Typed != nullptr) {
        TypeInto(lines, c.Typed);
        focused = lines;
      }
      if (c.ByEnter) {
        QTest::keyClick(focused, Qt::Key_Return);
      } else {
        QTest::mouseClick(ok, Qt::LeftButton);
      }
      EXPECT_FALSE(d.isVisible());
    });
    const std::string typed = c.Typed != nullptr ? c.Typed : "nothing";
    EXPECT_EQ(w.Form.GameKind, KindDots) << typed;
    EXPECT_EQ(w.Form.BoardMax, c.BoardMax) << typed;
  }
}

TEST(NewGameDialogGui, CancelLeavesTheGame) {
  Window w;
  ASSERT_TRUE(w.Active);
  w.Form.N14Click(); // two people: no answer from the computer
  w.Click(7, 7);
  ASSERT_EQ(w.Form.MovesPlayed, 1);
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_unknown}) {
    WithNewGameDialog(w, [&](QDialog& d) {
      auto* lines = Child<QLineEdit>(d, "SpinEdit2.Edit");
      auto* cancel = Child<QPushButton>(d, "Button1");
      ASSERT_TRUE(lines && cancel);
      TypeInto(lines, "30");
      if (key == Qt::Key_Escape) {
        QTest::keyClick(lines, key);
      } else {
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(w.Form.BoardMax, 15);
    EXPECT_EQ(w.Form.MovesPlayed, 1);
  }
}
