/*
 * Loads Qt's Russian texts and installs them in the application, reporting a failed load to the
 * caller.
 */
#include "ui/qt/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace qtui {

bool InstallQtTranslation(QTranslator& translator, const QString& folder) {
  const QString from =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  if (!translator.load(QStringLiteral("qtbase_ru"), from)) {
    std::fprintf(stderr,
                 "gorvel: перевод Qt qtbase_ru не найден в %s, диалоги Qt будут на "
                 "английском\n",
                 from.toLocal8Bit().constData());
    return false;
  }
  // Qt keeps a pointer and takes no ownership, so the caller's translator must stay alive.
  QCoreApplication::installTranslator(&translator);
  return true;
}

} // namespace qtui
