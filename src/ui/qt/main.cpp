// The window program.

#include "system/termination.h"
#include "ui/GamePoint.h"
#include "ui/qt/QtMainWindow.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/QtTranslation.h"

#include "text/Texts.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <new>

namespace {

// Memory that runs out in a handler the game's own steps do not guard (those put the
// game back and say so themselves) ends that event with the message, not the program.
class GuardedApplication final : public QApplication {
public:
  using QApplication::QApplication;
  std::function<void()> OutOfMemory;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      try {
        if (OutOfMemory) {
          OutOfMemory();
        }
      } catch (const std::bad_alloc&) {
        // Not even the message fits: the event is dropped all the same.
      }
      return false;
    }
  }
};

} // namespace

int main(int argc, char* argv[]) {
  // A save cut short by a signal or by the file-size limit leaves nothing behind, and
  // the limit makes the save fail with a message instead of killing the window.
  term::InstallHandlers();
  try {
    GuardedApplication app(argc, argv);
#ifdef GORVEL_APP_ID
    // Lets the desktop match the window to its desktop entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(GORVEL_APP_ID));
#endif
    qtui::QtPlatform host;
    // The locale's language; Qt's own buttons and dialogs follow it.
    host.SetLanguage(qtui::LanguageOfEnvironment());
    TForm1 form(host);
    qtui::QtMainWindow window(form, host);
    app.OutOfMemory = [&host] { host.ShowMessage(txt::Tr(txt::OutOfMemory)); };
    // Start-up defaults; the position file named on the command line, if any, once the
    // window is up, so that a long load shows its progress and Esc calls it off.
    form.FormCreate(false);
    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &window, [&form] {
      // The window takes its size first: fitting it waits while a load runs.
      form.Timer1.Tick();
      form.ProcessCommandLine();
    });
    return QApplication::exec();
  } catch (const std::bad_alloc&) {
    // Before the window is up, or after it is gone: no window to show the message in.
    // The source text itself, as a translation would need memory.
    std::fputs(txt::OutOfMemory.Source, stderr);
    std::fputs("\n", stderr);
    return 2;
  }
}
