#pragma once
// The interface's language on a Qt desktop: our catalogue's English translation (built
// into the program) and, for Russian, Qt's own texts (file dialogs, standard buttons,
// the overwrite question) in Russian.

#include "ui/vcl/Platform.h"

#include <QString>
#include <QTranslator>

namespace qtui {

// Loads qtbase_ru from folder (Qt's translations folder unless given) into translator
// and installs it. Without it Qt's texts stay English, which is said on stderr.
bool InstallQtTranslation(QTranslator& translator, const QString& folder = {});

// The language of a locale's name as the environment spells it ("ru_RU.UTF-8", "en_GB",
// "C.UTF-8"): Russian for Russian and for C and POSIX (the program's own language, and
// what scripts and tests run under), English for English and for the rest, since we
// have no other translation and English is the likelier one to be read.
vcl::TLanguage LanguageOfLocaleName(const QString& name);
// The locale that messages follow: LC_ALL, else LC_MESSAGES, else LANG.
vcl::TLanguage LanguageOfEnvironment();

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
