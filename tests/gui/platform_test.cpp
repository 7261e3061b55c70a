// The platform services of the Qt backend: boxes, dialogs and the key mapping.

#include "GuiFixture.h"

#include "ui/qt/QtShortcuts.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using gui::Window;

namespace {

// Runs drive on the first modal dialog of type T that comes up during the call of open;
// anything left open afterwards is rejected so that a failure cannot hang the tests.
template <typename T>
bool WithModal(const std::function<void()>& open, const std::function<void(T&)>& drive) {
  // Set before drive runs and returned at the end, so a caller that asserts the result learns
  // whether a dialog of type T came up at all.
  bool seen = false;
  // A local timer, so its polling ends with this call and cannot reach a dialog that a later test
  // opens.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    // The seen check also stops re-entry: drive may spin the event loop itself, with qWaitFor for
    // instance, and this timer goes on firing meanwhile. Modal windows of another type are passed
    // over and the next tick looks again.
    if (seen || dialog == nullptr || !dialog->isVisible()) {
      return;
    }
    seen = true;
    drive(*dialog);
    // An assertion that fails inside drive returns from drive alone, so the dialog can still be up
    // here. Without the reject, open would stay in its modal loop for good.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "left open";
      dialog->reject();
    }
  });
  // The timer has to run before open, which blocks until the dialog closes. The dialog's own event
  // loop is what delivers the ticks.
  poll.start();
  open();
  return seen;
}

} // namespace

TEST(Shortcuts, VirtualKeysBecomeQtKeys) {
  using vcl::scShift;
  // Keys and text are checked apart, because a code may have one without the other: vkAdd reads
  // "Num +" in a menu but gives no key sequence, and 0xFF gives neither. Shift with vkOem2 gives
  // two sequences, since the shifted key may be reported as the question mark or as the slash.
  const struct {
    vcl::TShortCut code;
    QList<QKeySequence> keys;
    const char* text;
  } rows[] = {
      {0, {}, ""},
      {vcl::VkF(2), {QKeySequence(Qt::Key_F2)}, "F2"},
      {vcl::VkF(10), {QKeySequence(Qt::Key_F10)}, "F10"},
      {scShift | vcl::VkF(1), {QKeySequence(Qt::SHIFT | Qt::Key_F1)}, "Shift+F1"},
      // The keypad's Enter comes through KeypadShortCut().
      {vcl::vkReturn, {QKeySequence(Qt::Key_Return)}, "Enter"},
      {vcl::vkBack, {QKeySequence(Qt::Key_Backspace)}, "Backspace"},
      {scShift | vcl::vkBack, {QKeySequence(Qt::SHIFT | Qt::Key_Backspace)}, "Shift+Backspace"},
      {vcl::vkSpace, {QKeySequence(Qt::Key_Space)}, "Пробел"},
      {scShift | vcl::vkSpace, {QKeySequence(Qt::SHIFT | Qt::Key_Space)}, "Shift+Пробел"},
      {vcl::vkInsert, {QKeySequence(Qt::Key_Insert)}, "Ins"},
      {vcl::vkEscape, {QKeySequence(Qt::Key_Escape)}, "Esc"},
      // No QAction gets a keypad key: see KeypadKeysFindTheirShortcut.
      {vcl::vkAdd, {}, "Num +"},
      {vcl::vkSubtract, {}, "Num \u2212"},
      {0x65, {}, "Num 5"},
      {scShift | vcl::vkOem2,
       {QKeySequence(Qt::SHIFT | Qt::Key_Question), QKeySequence(Qt::SHIFT | Qt::Key_Slash)},
       "Shift+/"},
      {vcl::scCtrl | 'S', {QKeySequence(Qt::CTRL | Qt::Key_S)}, "Ctrl+S"},
      {0xFF, {}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(qtui::ShortcutKeys(row.code), row.keys);
    EXPECT_EQ(qtui::ShortcutText(row.code).toStdString(), row.text);
  }
}

// The counterpart of the empty key lists above: a key event carrying the keypad flag is turned
// back into a shortcut code. Shift is carried over as scShift, and 0 means that the event is not
// handled this way, even for F2 with the flag set.
TEST(Shortcuts, KeypadKeysFindTheirShortcut) {
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  // The digit rows count on from one another: 0x65 is shown as "Num 5" in the table above, so 7 on
  // the keypad has to come out as 0x67.
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    vcl::TShortCut code;
  } rows[] = {
      {Qt::Key_Plus, keypad, vcl::vkAdd},
      {Qt::Key_Minus, keypad, vcl::vkSubtract},
      {Qt::Key_Enter, keypad, vcl::vkReturn},
      {Qt::Key_Plus, keypad | Qt::ShiftModifier, vcl::scShift | vcl::vkAdd},
      {Qt::Key_7, keypad, 0x67},
      // The main keyboard's keys are the QActions' business.
      {Qt::Key_Plus, Qt::ShiftModifier, 0},
      {Qt::Key_Plus, {}, 0},
      {Qt::Key_Minus, {}, 0},
      {Qt::Key_Return, {}, 0},
      {Qt::Key_F2, keypad, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(qtui::KeypadShortCut(row.key, row.modifiers), row.code);
  }
}

TEST(FileFilter, ConvertedToQtsForm) {
  // The source is a list of name|mask pairs. Pairs are joined with ";;", a semicolon between masks
  // becomes a space, and *.* becomes * so that names without a dot match too. A name that already
  // ends in its mask does not get it twice, and a name with no mask after it gives nothing.
  const struct {
    const char* from;
    const char* to;
  } rows[] = {
      {"", ""},
      {"Позиции|*.gvl", "Позиции (*.gvl)"},
      {"Точки|*.gvl|Гомоки|*.krn", "Точки (*.gvl);;Гомоки (*.krn)"},
      {"Все файлы|*.*", "Все файлы (*)"},
      {"Обе игры|*.gvl;*.krn", "Обе игры (*.gvl *.krn)"},
      {"Позиции (*.gvl)|*.gvl", "Позиции (*.gvl)"},
      {"Без пары", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(qtui::ToQtFilter(row.from).toStdString(), row.to) << row.from;
  }
}

TEST(Boxes, MessageBoxCaptionLinesAndPlainText) {
  Window w;
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  bool active = false;
  // The message carries markup and a CR LF on purpose: the tags must come back as literal text,
  // and the line break as a single \n.
  ASSERT_TRUE(WithModal<QMessageBox>(
      [&] { w.Host.ShowMessage("Файл справки \"<b>x</b>\" не найден\r\nвторая строка"); },
      [&](QMessageBox& box) {
        // Activation arrives through the event loop, so it is waited for rather than read once.
        // The values are copied out here because the checks run after the box has closed.
        active = QTest::qWaitFor([&] { return box.isActiveWindow(); }, 2000);
        title = box.windowTitle();
        text = box.text();
        format = box.textFormat();
        box.accept();
      }));
  EXPECT_TRUE(active) << "the box is activated when it shows";
  EXPECT_EQ(title.toStdString(), "Gorvel V0.35");
  EXPECT_EQ(text.toStdString(), "Файл справки \"<b>x</b>\" не найден\nвторая строка");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.Main.isActiveWindow(); }, 2000))
      << "the main window is active again afterwards";
}

TEST(Boxes, InputBoxGivesTheDefaultUnlessAccepted) {
  // Five ways to close the box. The two that accept give the typed text, the other three the
  // default that was passed in.
  const struct {
    const char* name;
    std::function<void(QInputDialog&)> close;
    const char* result;
  } rows[] = {
      {"OK", [](QInputDialog& d) { d.accept(); }, "новое"},
      {"Enter", [](QInputDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }, "новое"},
      {"Cancel", [](QInputDialog& d) { d.reject(); }, "Игрок 1"},
      {"Esc", [](QInputDialog& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }, "Игрок 1"},
      {"close box", [](QInputDialog& d) { d.close(); }, "Игрок 1"},
  };
  Window w;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string answer;
    std::string caption, prompt;
    ASSERT_TRUE(WithModal<QInputDialog>(
        [&] { answer = w.Host.InputBox(" Смена имени ", "Введите новое имя", "Игрок 1"); },
        [&](QInputDialog& d) {
          caption = d.windowTitle().toStdString();
          prompt = d.labelText().toStdString();
          EXPECT_EQ(d.textValue().toStdString(), "Игрок 1");
          // The key rows send to focusWidget(), so the dialog must be active first. If this fails,
          // only the lambda returns, and WithModal rejects the dialog.
          ASSERT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }, 2000));
          // Changed before every way of closing, so that the Cancel, Esc and close box rows show
          // the typed text being dropped, not merely a field nobody touched.
          d.setTextValue("новое");
          row.close(d);
        }));
    EXPECT_EQ(answer, row.result);
    EXPECT_EQ(caption, " Смена имени ");
    EXPECT_EQ(prompt, "Введите новое имя");
  }
  // An emptied field accepted is an empty answer, not the default.
  std::string answer = "x";
  WithModal<QInputDialog>([&] { answer = w.Host.InputBox("c", "p", "d"); },
                          [](QInputDialog& d) {
                            d.setTextValue("");
                            static_cast<QDialog&>(d).accept();
                          });
  EXPECT_EQ(answer, "");
}

TEST(FileDialogs, SaveDialogSettingsAndChoice) {
  Window w;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Compared at the end: browsing to another folder in the dialog must not move the process's
  // current directory.
  const QString before = QDir::currentPath();
  vcl::TFileDialog settings;
  settings.Title = "Сохранить позицию";
  settings.Filter = "Позиции|*.gvl|Все файлы|*.*";
  settings.DefaultExt = "gvl";
  settings.OverwritePrompt = true;
  bool result = false;
  QString chosen = dir.filePath("партия");
  ASSERT_TRUE(WithModal<QFileDialog>(
      [&] { result = w.Host.ExecuteSaveDialog(settings); },
      [&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Сохранить позицию");
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d.nameFilters(), (QStringList{"Позиции (*.gvl)", "Все файлы (*)"}));
        EXPECT_EQ(d.defaultSuffix(), "gvl");
        EXPECT_FALSE(d.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_FALSE(d.testOption(QFileDialog::ReadOnly));
        d.setDirectory(dir.path());
        d.selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. The cast makes it callable,
        // and being virtual it still runs the file dialog's own checks.
        static_cast<QDialog&>(d).accept();
      }));
  ASSERT_TRUE(result);
  // The settings object also carries the answer back. The name was chosen without an extension, so
  // the default suffix is added: "партия" becomes "партия.gvl".
  EXPECT_EQ(QString::fromStdString(settings.FileName), chosen + ".gvl");
  EXPECT_EQ(QDir::currentPath(), before);
}

TEST(FileDialogs, SaveTakesTheExtensionOfTheChosenType) {
  struct Case {
    const char* Type;
    const char* Typed;
    const char* Saved;
  };
  // The chosen type's extension is added only to a name that has none: "партия" under the SGF type
  // is saved as "партия.sgf", while "партия.gvl" under the same type stays as typed. The all-files
  // type has no extension to offer, so DefaultExt fills in.
  const Case cases[] = {{"Партии SGF(*.sgf)", "партия", "партия.sgf"},
                        {"Позиции (*.gvl)", "партия", "партия.gvl"},
                        {"Партии SGF(*.sgf)", "партия.gvl", "партия.gvl"},
                        {"Все файлы (*)", "партия", "партия.gvl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + c.Typed);
    Window w;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vcl::TFileDialog settings;
    settings.Filter = "Позиции|*.gvl|Партии SGF(*.sgf)|*.sgf|Все файлы|*.*";
    settings.DefaultExt = "gvl";
    bool result = false;
    ASSERT_TRUE(WithModal<QFileDialog>([&] { result = w.Host.ExecuteSaveDialog(settings); },
                                       [&](QFileDialog& d) {
                                         d.setDirectory(dir.path());
                                         // The string must equal the filter in its converted form.
                                         // "Позиции" has gained its mask there, while the SGF name
                                         // already contained one and is unchanged.
                                         d.selectNameFilter(QString::fromUtf8(c.Type));
                                         d.selectFile(dir.filePath(QString::fromUtf8(c.Typed)));
                                         static_cast<QDialog&>(d).accept();
                                       }));
    ASSERT_TRUE(result);
    EXPECT_EQ(QString::fromStdString(settings.FileName), dir.filePath(QString::fromUtf8(c.Saved)));
  }
}

TEST(FileDialogs, SaveRefusesAFolderThatDoesNotExist) {
  Window w;
  QTemporaryDir dir;
  vcl::TFileDialog settings;
  settings.DefaultExt = "gvl";
  // Starts true, so the false expected below can only come from the call.
  bool result = true;
  bool stayedOpen = false;
  std::string warning;
  ASSERT_TRUE(WithModal<QFileDialog>([&] { result = w.Host.ExecuteSaveDialog(settings); },
                                     [&](QFileDialog& d) {
                                       // The folder "нет" is never created inside the temporary
                                       // one, so the path has no valid parent.
                                       d.selectFile(dir.filePath("нет/такой.gvl"));
                                       // The warning comes up inside accept(); answer it from
                                       // there.
                                       QTimer answer;
                                       // A second timer is needed because WithModal's own poll
                                       // cannot answer the warning: it looks for a QFileDialog,
                                       // and it has already seen one.
                                       answer.setInterval(5);
                                       QObject::connect(&answer, &QTimer::timeout, [&] {
                                         if (auto* box = qobject_cast<QMessageBox*>(
                                                 QApplication::activeModalWidget())) {
                                           warning = box->text().toStdString();
                                           box->accept();
                                         }
                                       });
                                       answer.start();
                                       static_cast<QDialog&>(d).accept();
                                       // Read between accept() and reject(): the refusal must
                                       // leave the dialog up for another try. The reject then ends
                                       // it, which is why the call as a whole gives false.
                                       stayedOpen = d.isVisible();
                                       d.reject();
                                     }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(result);
  EXPECT_NE(warning.find("не существует"), std::string::npos) << warning;
}

TEST(FileDialogs, OpenDialogWantsAnExistingFile) {
  Window w;
  vcl::TFileDialog settings;
  settings.FileMustExist = true;
  settings.Filter = "Позиции|*.gvl";
  // Both modes and the result start as the opposite of what is expected, so the test fails if the
  // dialog never appears, although WithModal's answer is not looked at.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
  bool result = true;
  WithModal<QFileDialog>([&] { result = w.Host.ExecuteOpenDialog(settings); },
                         [&](QFileDialog& d) {
                           mode = d.fileMode();
                           accept = d.acceptMode();
                           d.reject();
                         });
  EXPECT_FALSE(result);
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_EQ(accept, QFileDialog::AcceptOpen);
}
