#pragma once
// Qt's own texts (file dialogs, standard buttons, the overwrite question) in Russian.

#include <QString>

class QTranslator;

namespace qtui {

// Loads qtbase_ru from folder (Qt's translations folder unless given) into translator
// and installs it. Without it Qt's texts stay English, which is said on stderr.
bool InstallQtTranslation(QTranslator& translator, const QString& folder = {});

} // namespace qtui
