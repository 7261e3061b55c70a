// The window program.

#include "system/termination.h"
#include "ui/GamePoint.h"
#include "ui/qt/QtMainWindow.h"
#include "ui/qt/QtPlatform.h"
#include "ui/qt/QtTranslation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // A save cut short by a signal or by the file-size limit leaves nothing behind, and
  // the limit makes the save fail with a message instead of killing the window.
  term::InstallHandlers();
  QApplication app(argc, argv);
#ifdef GORVEL_APP_ID
  // Lets the desktop match the window to its desktop entry, and so to its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(GORVEL_APP_ID));
#endif
  qtui::QtPlatform host;
  // The locale's language; Qt's own buttons and dialogs follow it.
  host.SetLanguage(qtui::LanguageOfEnvironment());
  TForm1 form(host);
  qtui::QtMainWindow window(form, host);
  // Start-up defaults, then the position file named on the command line, if any.
  form.FormCreate();
  window.show();
  window.activateWindow();
  return QApplication::exec();
}
