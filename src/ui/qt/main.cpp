// The window program.

#include "ui/GamePoint.h"
#include "ui/qt/QtMainWindow.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
#ifdef GORVEL_APP_ID
  // Lets the desktop match the window to its desktop entry, and so to its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(GORVEL_APP_ID));
#endif
  // Qt's own buttons and dialogs in Russian, like the rest of the program. Without the
  // translation they stay English, which is worth a word on stderr.
  QTranslator translator;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (translator.load(QStringLiteral("qtbase_ru"), folder)) {
    QApplication::installTranslator(&translator);
  } else {
    std::fprintf(stderr,
                 "gorvel: перевод Qt qtbase_ru не найден в %s, диалоги Qt будут на "
                 "английском\n",
                 folder.toLocal8Bit().constData());
  }

  qtui::QtPlatform host;
  TForm1 form(host);
  qtui::QtMainWindow window(form, host);
  // Start-up defaults, then the position file named on the command line, if any.
  form.FormCreate();
  window.show();
  window.activateWindow();
  return QApplication::exec();
}
