/*
 * Answers the file dialog's questions about icons and type names from the current style's standard
 * icons and from QFileInfo's attributes and name alone. A file's icon is picked by reducing it to
 * an icon type first, then asking the style for that type.
 */
#include "ui/qt/QtFileIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace qtui {

QIcon FileTypeIconProvider::icon(IconType type) const {
  QStyle* style = QApplication::style();
  switch (type) {
  case Computer:
    return style->standardIcon(QStyle::SP_ComputerIcon);
  case Desktop:
    return style->standardIcon(QStyle::SP_DesktopIcon);
  case Trashcan:
    return style->standardIcon(QStyle::SP_TrashIcon);
  case Network:
    return style->standardIcon(QStyle::SP_DriveNetIcon);
  case Drive:
    return style->standardIcon(QStyle::SP_DriveHDIcon);
  case Folder:
    return style->standardIcon(QStyle::SP_DirIcon);
  case File:
    break;
  }
  return style->standardIcon(QStyle::SP_FileIcon);
}

QIcon FileTypeIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) {
    return icon(Drive);
  }
  return icon(info.isDir() ? Folder : File);
}

QString FileTypeIconProvider::type(const QFileInfo& info) const {
  // The order matters: the root is also a directory, and isDir() follows links, so a linked folder
  // would otherwise be named a folder.
  if (info.isRoot()) {
    return QStringLiteral("Диск");
  }
  if (info.isSymLink()) {
    return QStringLiteral("Ссылка");
  }
  if (info.isDir()) {
    return QStringLiteral("Папка");
  }
  // Only the part after the last dot counts: "a.tar.gz" gives "Файл GZ".
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? QStringLiteral("Файл") : QStringLiteral("Файл ") + suffix.toUpper();
}

} // namespace qtui
