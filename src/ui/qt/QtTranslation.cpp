/*
 * Picks the interface language from the locale variables and switches the program's texts and Qt's
 * own to it. SetLanguage takes out the translator in use, installs the one for the new language
 * and routes the catalogue through Translate, which asks Qt's installed translators. Translations
 * owns its two QTranslator objects, so its destructor takes them out of the application before
 * they are destroyed.
 */
#include "ui/qt/QtTranslation.h"

#include "text/Texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstdio>

namespace qtui {

namespace {

std::string Translate(const char* context, const char* source) {
  const QString translated = QCoreApplication::translate(context, source);
  const QByteArray utf8 = translated.toUtf8();
  return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

} // namespace

bool InstallQtTranslation(QTranslator& translator, const QString& folder) {
  const QString from =
      folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  if (!translator.load(QStringLiteral("qtbase_ru"), from)) {
    const std::string said = txt::Format(txt::QtRussianMissing, {from.toLocal8Bit().toStdString()});
    std::fprintf(stderr, "%s\n", said.c_str());
    return false;
  }
  QCoreApplication::installTranslator(&translator);
  return true;
}

vcl::TLanguage LanguageOfLocaleName(const QString& name) {
  // Cuts off the encoding and the modifier: "ru_RU.UTF-8" becomes "ru_RU", whose part before "_"
  // is then compared with "ru".
  const QString language = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  if (language.isEmpty() || language == QLatin1String("C") || language == QLatin1String("POSIX") ||
      language.section(QLatin1Char('_'), 0, 0) == QLatin1String("ru")) {
    return vcl::TLanguage::Russian;
  }
  return vcl::TLanguage::English;
}

vcl::TLanguage LanguageOfEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    // An empty variable counts as unset, and the next one is tried.
    if (!value.isEmpty()) {
      return LanguageOfLocaleName(value);
    }
  }
  return vcl::TLanguage::Russian;
}

bool Translations::LoadEnglish(QTranslator& translator) {
  return translator.load(QStringLiteral(":/i18n/gorvel_en.qm"));
}

Translations::~Translations() {
  Remove();
  txt::SetTranslator(nullptr);
}

void Translations::Remove() {
  if (QtRussianLoaded) {
    QCoreApplication::removeTranslator(&QtRussian);
  }
  if (EnglishLoaded) {
    QCoreApplication::removeTranslator(&English);
  }
}

void Translations::SetLanguage(vcl::TLanguage language) {
  // Current is Russian before anything is installed; without Applied a first call for Russian
  // would return here and Qt's Russian texts would not be loaded.
  if (Applied && language == Current) {
    return;
  }
  Remove();
  QtRussianLoaded = false;
  EnglishLoaded = false;
  if (language == vcl::TLanguage::Russian) {
    QtRussianLoaded = InstallQtTranslation(QtRussian);
  } else {
    EnglishLoaded = LoadEnglish(English) && QCoreApplication::installTranslator(&English);
  }
  // Serves Russian too: QCoreApplication::translate returns the source text when no translator has
  // it.
  txt::SetTranslator(&Translate);
  Current = language;
  Applied = true;
}

} // namespace qtui
