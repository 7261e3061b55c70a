/*
 * Gives file dialogs their icons from the application's current style and their type names from
 * the program's texts. Both lookups by entry test for a root first, since a root is also a
 * directory.
 */
#include "ui/qt/QtFileIcons.h"
#include "text/Texts.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace qtui {

namespace {

QString FromText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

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
    // File shares the return below with any value not listed here.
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
  if (info.isRoot()) {
    return FromText(txt::Tr(txt::FileTypeDrive));
  }
  // Must come before isDir(), which follows links: a link to a folder is named a link here, though
  // icon() shows it as a folder.
  if (info.isSymLink()) {
    return FromText(txt::Tr(txt::FileTypeLink));
  }
  if (info.isDir()) {
    return FromText(txt::Tr(txt::FileTypeFolder));
  }
  // Only the part after the last dot: "a.tar.gz" gives "GZ".
  const QString suffix = info.suffix();
  return FromText(suffix.isEmpty()
                      ? txt::Tr(txt::FileTypeFile)
                      : txt::Format(txt::FileTypeFileOf, {suffix.toUpper().toStdString()}));
}

} // namespace qtui
