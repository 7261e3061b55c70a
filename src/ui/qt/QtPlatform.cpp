#include "ui/qt/QtPlatform.h"
#include "text/Texts.h"

#include "system/FileSystem.h"
#include "ui/qt/QtCanvas.h"
#include "ui/qt/QtIcon.h"
#include "ui/qt/QtMainWindow.h"
#include "ui/qt/QtNewGameDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <thread>

namespace qtui {

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Paths travel in the file system's own encoding.
std::string ToLocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// The messages separate lines with CR LF; Qt wants a bare LF.
QString MessageText(const std::string& text) {
  QString result = FromUtf8(text);
  // Both orders of the pair occur in the program's texts.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

// A file dialog that, like the usual toolkit's, will not accept a name in a folder that
// does not exist: saving there could only fail later.
class FolderCheckingFileDialog : public QFileDialog {
public:
  using QFileDialog::QFileDialog;

  void accept() override {
    // A name typed without an extension takes the one of the chosen file type, as in
    // the desktop's own dialogs: "Партии SGF(*.sgf)" saves an .sgf file.
    if (acceptMode() == QFileDialog::AcceptSave) {
      static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
      const QRegularExpressionMatch match = pattern.match(selectedNameFilter());
      if (match.hasMatch()) {
        setDefaultSuffix(match.captured(1));
      }
    }
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
      const QFileInfo chosen(files.first());
      if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
        QMessageBox box(
            QMessageBox::Warning, windowTitle(),
            FromUtf8(txt::Format(txt::FolderMissing,
                                 {QDir::toNativeSeparators(chosen.absolutePath()).toStdString()})),
            QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
      }
    }
    QFileDialog::accept();
  }
};

QColor WindowColour() {
  return QApplication::palette().color(QPalette::Window);
}

vcl::TColor ToTColor(const QColor& colour) {
  return static_cast<vcl::TColor>((colour.red() << 16) | (colour.green() << 8) | colour.blue());
}

} // namespace

QString ToQtFilter(const std::string& filter) {
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString text = parts[i].trimmed();
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      // "*.*" means every file; to Qt it would mean only names with a dot.
      if (pattern == QLatin1String("*.*")) {
        pattern = QStringLiteral("*");
      }
    }
    const QString joined = patterns.join(QLatin1Char(' '));
    // Qt takes the patterns from the last parentheses, so a text that already shows
    // them must not get them twice.
    if (!text.endsWith(QLatin1Char(')'))) {
      text += QStringLiteral(" (") + joined + QLatin1Char(')');
    }
    filters.append(text);
  }
  return filters.join(QStringLiteral(";;"));
}

QtPlatform::QtPlatform() : LastPump(std::chrono::steady_clock::now()) {
  // Every window of the program, dialogs included, shows the program's icon.
  QApplication::setWindowIcon(ProgramIcon());
  // A compact font: one line is 13 pixels, which fits the 19-pixel bar from y = 2, and
  // the search's progress and the turn line both fit their halves of the bar.
  BarFont = QFont(QStringLiteral("DejaVu Sans Condensed"));
  BarFont.setPixelSize(11);
}

qreal QtPlatform::DeviceScale() {
  // The densest screen's: Qt scales every screen alike, and a sharp bitmap on a
  // sparser one is only drawn smaller.
  return qApp->devicePixelRatio();
}

QWidget* QtPlatform::Parent() const {
  return Window;
}

std::unique_ptr<vcl::TCanvas> QtPlatform::CreateImageCanvas(int width, int height) {
  return std::make_unique<QtCanvas>(width, height, Qt::white, BarFont, DeviceScale());
}

std::unique_ptr<vcl::TCanvas> QtPlatform::CreateStatusCanvas(int width, int height) {
  auto canvas = std::make_unique<QtOverlayCanvas>(width, height, BarFont, DeviceScale());
  // Opaque text then sits on the bar's own colour.
  canvas->Brush.Color = ToTColor(WindowColour());
  return canvas;
}

void QtPlatform::ActivateMainWindow() {
  if (Window != nullptr && Window->isVisible()) {
    Window->activateWindow();
  }
}

int QtPlatform::RunModal(QDialog& dialog) {
  QPointer<QDialog> guard(&dialog);
  QTimer::singleShot(0, &dialog, [guard] {
    if (guard) {
      guard->activateWindow();
    }
  });
  const int result = dialog.exec();
  ActivateMainWindow();
  return result;
}

namespace {

int TitleRoom(const QString& title) {
  // The title bar holds the icon and the buttons besides the title, in the desktop's
  // font, which is about the application's; a short message must not cut the title.
  constexpr int ButtonsAndIcon = 140;
  return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) +
         ButtonsAndIcon;
}

} // namespace

void QtPlatform::ShowMessage(const std::string& text) {
  const QString title = QString::fromUtf8(ApplicationTitle);
  QMessageBox box(QMessageBox::NoIcon, title, MessageText(text), QMessageBox::Ok, Parent());
  // File names and user input may appear in messages; never read them as markup.
  box.setTextFormat(Qt::PlainText);
  // A message box sizes itself to its text and ignores a minimum width; a spacer across
  // its grid makes it no narrower than its title needs.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(TitleRoom(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  RunModal(box);
}

std::string QtPlatform::InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) {
  QInputDialog dialog(Parent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(FromUtf8(caption));
  dialog.setMinimumWidth(TitleRoom(dialog.windowTitle()));
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setTextValue(FromUtf8(defaultText));
  // Cancel, Esc and the close box all reject; each gives back the default text.
  if (RunModal(dialog) != QDialog::Accepted) {
    return defaultText;
  }
  return dialog.textValue().toStdString();
}

bool QtPlatform::RunFileDialog(vcl::TFileDialog& settings, bool save) {
  FolderCheckingFileDialog dialog(Parent(), FromUtf8(settings.Title));
  // The same dialog on every desktop, and one that the tests can drive.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(!save && settings.FileMustExist ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && settings.OverwritePrompt));
  dialog.setSizeGripEnabled(true);
  dialog.setIconProvider(&FileIcons);
  if (!settings.Filter.empty()) {
    dialog.setNameFilter(ToQtFilter(settings.Filter));
  }
  if (!settings.DefaultExt.empty()) {
    dialog.setDefaultSuffix(FromUtf8(settings.DefaultExt));
  }
  if (!settings.FileName.empty()) {
    const QFileInfo start(FromLocalPath(settings.FileName));
    if (start.absoluteDir().exists()) {
      dialog.setDirectory(start.absolutePath());
    }
    dialog.selectFile(start.fileName());
  } else {
    dialog.setDirectory(QDir::currentPath());
  }
  if (RunModal(dialog) != QDialog::Accepted) {
    return false;
  }
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) {
    return false;
  }
  settings.FileName = ToLocalPath(files.first());
  return true;
}

bool QtPlatform::ExecuteSaveDialog(vcl::TFileDialog& dialog) {
  return RunFileDialog(dialog, true);
}

bool QtPlatform::ExecuteOpenDialog(vcl::TFileDialog& dialog) {
  return RunFileDialog(dialog, false);
}

vcl::TModalResult QtPlatform::ShowNewGameDialog(TForm2& dialog) {
  const vcl::TModalResult result = RunQtNewGameDialog(dialog, Parent());
  ActivateMainWindow();
  return result;
}

void QtPlatform::ProcessMessages() {
  // All events, input included: the stop key and the close box must reach the search.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  LastPump = std::chrono::steady_clock::now();
}

void QtPlatform::PollMessages() {
  if (std::chrono::steady_clock::now() - LastPump >= std::chrono::milliseconds(10)) {
    ProcessMessages();
  }
}

void QtPlatform::Post(std::function<void()> task) {
  // Queued to the application object, which lives on the interface thread.
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

void QtPlatform::Sleep(int ms) {
  // Blocking on purpose: an event loop here would run input and the fit timer in the
  // middle of the last-move blink.
  if (ms > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

int QtPlatform::ScreenHeight() {
  QScreen* screen = Window != nullptr ? Window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  return screen != nullptr ? screen->availableGeometry().height() : 0;
}

int QtPlatform::ClientWidth() {
  return Window != nullptr ? Window->ClientArea()->width() : 0;
}

int QtPlatform::ClientHeight() {
  return Window != nullptr ? Window->ClientArea()->height() : 0;
}

void QtPlatform::SetClientSize(int width, int height) {
  if (Window != nullptr) {
    Window->SetClientSize(width, height);
  }
}

int QtPlatform::WindowHeight() {
  return Window != nullptr ? Window->frameGeometry().height() : 0;
}

void QtPlatform::RequestClose() {
  if (Window != nullptr) {
    Window->close();
  }
}

std::string QtPlatform::ProgramPath() {
  return ToLocalPath(QCoreApplication::applicationFilePath());
}

std::vector<std::string> QtPlatform::Arguments() {
  const QStringList arguments = QCoreApplication::arguments();
  std::vector<std::string> result;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    result.push_back(ToLocalPath(arguments[i]));
  }
  return result;
}

bool QtPlatform::OpenDocument(const std::string& path) {
  return Viewer.Open(FromLocalPath(path), Parent());
}

std::string QtPlatform::ToolkitVersion() {
  return std::string("Qt ") + qVersion();
}

std::optional<std::uint64_t> QtPlatform::FreeSpace(const std::string& path) {
  return sys::VolumeFreeSpace(path);
}

std::optional<std::pair<int, int>> QtPlatform::WindowPlace() {
  if (Window == nullptr) {
    return std::nullopt;
  }
  const QPoint place = Window->pos();
  return std::make_pair(place.x(), place.y());
}

namespace {

void PlaceWindowOnScreen(QWidget& window, int x, int y) {
  // A place on a screen that is no longer there would hide the window.
  const QPoint corner(x, y);
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(corner)) {
      window.move(corner);
      return;
    }
  }
}

} // namespace

void QtPlatform::PlaceWindow(int x, int y) {
  if (Window != nullptr) {
    PlaceWindowOnScreen(*Window, x, y);
  }
}

} // namespace qtui
