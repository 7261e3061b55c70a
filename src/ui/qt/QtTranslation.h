#pragma once
// The interface's language on a Qt desktop: our catalogue's English translation (built
// into the program) and, for Russian, Qt's own texts (file dialogs, standard buttons,
// the overwrite question) in Russian.

#include "ui/vcl/Platform.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace qtui {

// Loads qtbase_ru from folder (Qt's translations folder unless given) into translator
// and installs it. Without it Qt's texts stay English, which is said on stderr.
bool InstallQtTranslation(QTranslator& translator, const QString& folder = {});

// English for an English locale, Russian for a Russian one and for C and POSIX (the
// program's own language, and what scripts and tests run under), English for the rest:
// we have no other translation, and English is the likelier one to be read.
vcl::TLanguage LanguageOfLocale(const QLocale& locale);

// Switches every text: the catalogue's (text/Texts.h) and Qt's own.
class Translations {
public:
  Translations() = default;
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;
  ~Translations();

  vcl::TLanguage Language() const { return Current; }
  void SetLanguage(vcl::TLanguage language);
  // The English catalogue as built into the program; false if it is missing.
  static bool LoadEnglish(QTranslator& translator);

private:
  void Remove();

  vcl::TLanguage Current = vcl::TLanguage::Russian;
  bool Applied = false;
  QTranslator QtRussian;
  bool QtRussianLoaded = false;
  QTranslator English;
  bool EnglishLoaded = false;
};

} // namespace qtui
