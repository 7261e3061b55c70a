#pragma once
// Icons and type names for the file dialogs that never read a file. Qt's own provider
// asks the MIME database, which opens files to guess their type: in a folder such as
// /proc a read can block, and the whole program with it.

#include <QAbstractFileIconProvider>

namespace qtui {

class FileTypeIconProvider : public QAbstractFileIconProvider {
public:
  QIcon icon(IconType type) const override;
  QIcon icon(const QFileInfo& info) const override;
  // From what a directory listing tells: a folder, a link, or a file by its extension.
  QString type(const QFileInfo& info) const override;
};

} // namespace qtui
