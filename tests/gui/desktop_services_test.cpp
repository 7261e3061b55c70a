// What the Qt backend brings of its own to a desktop: the program's icon, the file
// dialogs' icons, and the help shown in our own window where no viewer can show it.

#include "GuiFixture.h"

#include "support/ViewerCases.h"
#include "ui/qt/QtFileIcons.h"
#include "ui/qt/QtIcon.h"
#include "ui/qt/QtTranslation.h"

#include <QDir>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

using gui::Window;

namespace {

// PATH names only the given folder while it lives: the help viewer is looked up there.
class PathOnly {
public:
  // Keeps the old PATH for the destructor, so it comes back even when a failed assertion leaves
  // the test early. The object must be alive while OpenDocument runs.
  explicit PathOnly(const QString& folder) : Saved(qgetenv("PATH")) {
    qputenv("PATH", folder.toLocal8Bit());
  }
  ~PathOnly() { qputenv("PATH", Saved); }

private:
  QByteArray Saved;
};

void WriteFile(const QString& path, const std::string& bytes) {
  // Binary mode keeps \r\n and the PNG bytes as they are. The stream is a temporary that closes at
  // the end of the statement, so the file is complete when the function returns.
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

QString ReadFile(const QString& path) {
  QFile file(path);
  // A file that is missing or cannot be opened reads as an empty string, so tests can poll for a
  // record the viewer has not written yet.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ProgramIcon, DotsOfBothColoursAtEverySize) {
  const QIcon icon = qtui::ProgramIcon();
  ASSERT_FALSE(icon.isNull()) << "the SVG did not render";
  for (const int size : {16, 32, 256}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(size, size));
    int blue = 0;
    int red = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QColor c = image.pixelColor(x, y);
        // Counts nearly pure colours: one channel above 200 and the other two below 80. Blended
        // pixels at the edge of a dot fail this, so at size 16 some unblended pixels must remain.
        blue += c.blue() > 200 && c.red() < 80 && c.green() < 80 ? 1 : 0;
        red += c.red() > 200 && c.blue() < 80 && c.green() < 80 ? 1 : 0;
      }
    }
    EXPECT_GT(blue, 0);
    EXPECT_GT(red, 0);
  }
  // Every window of the program has it, the main window and the dialogs alike.
  Window w;
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_FALSE(w.Main.windowIcon().isNull());
}

TEST(FileIcons, TypesFromTheNameNeverFromTheContents) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one, after 8 of its 16 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  WriteFile(dir.filePath("picture"), png); // a PNG by its contents, nothing by its name
  WriteFile(dir.filePath("game.gvl"), "!Gorvel v0.1\r\n");
  WriteFile(dir.filePath("photo.txt"), png);
  ASSERT_TRUE(QDir(dir.path()).mkdir("games"));
  // The extension in capitals makes the type, a name without one is just a file, and a folder has
  // its own word. photo.txt holds the PNG bytes and must still be a TXT.
  const struct {
    const char* name;
    const char* type;
  } rows[] = {
      {"picture", "Файл"},
      {"game.gvl", "Файл GVL"},
      {"photo.txt", "Файл TXT"},
      {"games", "Папка"},
  };
  qtui::FileTypeIconProvider provider;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QFileInfo info(dir.filePath(row.name));
    EXPECT_EQ(provider.type(info).toStdString(), row.type);
    EXPECT_FALSE(provider.icon(info).isNull());
  }
}

TEST(FileIcons, TheFileDialogsUseThem) {
  Window w;
  const QAbstractFileIconProvider* used = nullptr;
  QTimer poll;
  poll.setInterval(5);
  // ExecuteSaveDialog does not return while its dialog is open, so the timer, which fires inside
  // the dialog's event loop, has to look at it and close it. Rejecting the dialog is what makes
  // the call return false.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      used = dialog->iconProvider();
      dialog->reject();
    }
  });
  poll.start();
  vcl::TFileDialog settings;
  settings.Title = "Сохранение игры";
  EXPECT_FALSE(w.Host.ExecuteSaveDialog(settings));
  EXPECT_NE(dynamic_cast<const qtui::FileTypeIconProvider*>(used), nullptr);
}

TEST(Help, OurOwnWindowWhereNoViewerShowsTheText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString help = dir.filePath("gorvel.txt");
  const std::string text = "Справка\r\nвторая строка\n";
  WriteFile(help, text);
  for (const fixture::ViewerCase& c : fixture::ViewerCases) {
    SCOPED_TRACE(c.Case);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // A case without a script leaves the folder empty, so no viewer can be found on PATH.
    if (c.Viewer != nullptr) {
      const QString viewer = bin.filePath("xdg-open");
      WriteFile(viewer, c.Viewer);
      // A freshly written file is not executable, and without the permission the script could not
      // be started as a viewer.
      QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Window w;
    {
      // PATH is changed for this call alone, so the viewer has to be looked up before OpenDocument
      // returns.
      PathOnly path(bin.path());
      EXPECT_TRUE(w.Host.OpenDocument(help.toStdString()));
    }
    const auto shown = [&] {
      QWidget* window = w.Host.Documents().TextWindow();
      return window != nullptr && window->isVisible();
    };
    if (c.Viewer != nullptr) {
      const QString record = bin.filePath(QString::fromLatin1(fixture::ViewerRecord));
      // The script records its argument followed by a newline. Waiting for the whole line also
      // covers the moment when the file exists but is still empty.
      EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFile(record) == help + "\n"; }, 20000))
          << "the viewer was asked for: " << ReadFile(record).toStdString();
      // Its exit code is what decides; only once it is seen does our window's absence
      // mean anything.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Host.Documents().ViewerPending(); }, 20000));
    }
    if (!c.OwnWindow) {
      EXPECT_FALSE(shown());
      continue;
    }
    // Our window may appear some time after OpenDocument returned, since a viewer's exit code has
    // to arrive first; hence the wait.
    ASSERT_TRUE(QTest::qWaitFor(shown, 5000));
    QWidget* window = w.Host.Documents().TextWindow();
    EXPECT_EQ(window->objectName().toStdString(), qtui::HelpWindowName);
    const auto* view = window->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isReadOnly());
    // The \r\n of the file comes back as a single line break, so no stray \r shows in the window.
    EXPECT_EQ(view->toPlainText().toStdString(), "Справка\nвторая строка\n");
  }
}

TEST(Help, ASecondRequestWhileTheViewerStillRunsShowsOurOwnWindow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString help = dir.filePath("gorvel.txt");
  WriteFile(help, "Справка\n");
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  // A viewer that does not return until told to, as xdg-open waiting for the program it
  // started; it gives up by itself once its folder is gone.
  const QString viewer = bin.filePath("xdg-open");
  WriteFile(viewer, "#!/bin/sh\n"
                    "printf '%s\\n' \"$1\" > \"${0%/*}/opened\"\n"
                    "while [ -e \"${0%/*}/opened\" ] && [ ! -e \"${0%/*}/release\" ]; do\n"
                    "  /bin/sleep 0.05\n"
                    "done\n"
                    "exit 0\n");
  QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString record = bin.filePath(QString::fromLatin1(fixture::ViewerRecord));
  Window w;
  const auto shown = [&] {
    QWidget* window = w.Host.Documents().TextWindow();
    return window != nullptr && window->isVisible();
  };
  // Unlike in the test above, PATH stays changed to the end, because OpenDocument is called twice.
  PathOnly path(bin.path());
  EXPECT_TRUE(w.Host.OpenDocument(help.toStdString()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ReadFile(record) == help + "\n"; }, 20000));
  EXPECT_TRUE(w.Host.Documents().ViewerPending());
  EXPECT_FALSE(shown());
  EXPECT_TRUE(w.Host.OpenDocument(help.toStdString()));
  // Checked without waiting: the window must be up by the time the second call returns, as the
  // first viewer has not ended.
  EXPECT_TRUE(shown()) << "the second F1 showed nothing while the viewer ran";
  if (shown()) {
    const auto* view = w.Host.Documents().TextWindow()->findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->toPlainText().toStdString(), "Справка\n");
  }
  // Lets the script leave its loop; its exit must then clear the pending state.
  WriteFile(bin.filePath("release"), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Host.Documents().ViewerPending(); }, 20000));
}

TEST(Help, AFileThatCannotBeReadIsNotShown) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder with a text file's name exists but has no text to read, so a test for existence alone
  // would not refuse it.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString viewer = bin.filePath("xdg-open");
  // This viewer would work and report success, so the refusal below must come from the check of
  // the document.
  WriteFile(viewer, "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"${0%/*}/opened\"\nexit 0\n");
  QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const char* name : {"missing.txt", "folder.txt"}) {
    SCOPED_TRACE(name);
    Window w;
    PathOnly path(bin.path());
    EXPECT_FALSE(w.Host.OpenDocument(dir.filePath(QString::fromLatin1(name)).toStdString()));
    EXPECT_FALSE(w.Host.Documents().ViewerPending()) << "a viewer was started";
    EXPECT_EQ(w.Host.Documents().TextWindow(), nullptr);
  }
  // A second proof that no viewer ran for either name: the script would have left its record here.
  EXPECT_FALSE(QFile::exists(bin.filePath(QString::fromLatin1(fixture::ViewerRecord))));
}

TEST(Help, TheViewerStartsWithTheDefaultActionOfTheFileSizeLimit) {
  // The program ignores SIGXFSZ for its saves; an ignored signal would pass on to the
  // viewer and to whatever it starts.
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  const QString seen = bin.filePath("seen");
  const QString viewer = bin.filePath("xdg-open");
  // The shell writes down its own ignored signals as /proc reports them. The result goes to a
  // ".part" file that is renamed when complete, so once "seen" exists it can be read in full.
  WriteFile(viewer, "#!/bin/sh\n/bin/grep SigIgn /proc/$$/status >'" + seen.toStdString() +
                        ".part' && /bin/mv '" + seen.toStdString() + ".part' '" +
                        seen.toStdString() + "'\n");
  QFile::setPermissions(viewer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // A help file to show: one that cannot be read starts no viewer.
  WriteFile(bin.filePath("help.txt"), "Справка\n");
  // Puts the test into the state the program runs in. An ignored signal stays ignored across exec,
  // while a handler would be reset, so the start of the viewer has to restore the default itself.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  Window w;
  {
    PathOnly path(bin.path());
    EXPECT_TRUE(w.Host.OpenDocument(bin.filePath("help.txt").toStdString()));
  }
  // The viewer has been started by now, so the old action can return before the result is read.
  std::signal(SIGXFSZ, previous);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(seen); }, 5000));
  std::ifstream in(seen.toStdString());
  std::string key;
  std::string mask;
  in >> key >> mask;
  ASSERT_EQ(key, "SigIgn:");
  // The mask is hexadecimal, and signal n has bit n - 1. Where SIGXFSZ is 25, as on x86 Linux,
  // that is bit 24, or 0x1000000, and it must be clear.
  const unsigned long long ignored = std::stoull(mask, nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << "SigIgn " << mask;
}

TEST(QtTranslation, RussianWhereInstalledAndSaidWhereNot) {
  const struct {
    const char* folder; // "" for Qt's own translations folder
    bool found;
  } rows[] = {{"", true}, {"/nonexistent/translations", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.folder);
    QTranslator translator;
    // The capture ends before the first assertion, so a failure cannot leave stderr redirected for
    // later tests.
    testing::internal::CaptureStderr();
    const bool found = qtui::InstallQtTranslation(translator, QString::fromUtf8(row.folder));
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(found, row.found) << said;
    if (!found) {
      // The warning has to name both the translation and the folder searched, so that a user can
      // tell what is missing and where.
      EXPECT_NE(said.find("qtbase_ru"), std::string::npos) << said;
      EXPECT_NE(said.find(row.folder), std::string::npos) << said;
      continue;
    }
    EXPECT_EQ(said, "");
    // Qt's own texts in our windows: a standard button, a label of the file dialog.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Перейти к:");
    // An installed translator works for the whole application; taking it out keeps the Russian
    // texts from the tests that follow.
    QCoreApplication::removeTranslator(&translator);
  }
}
