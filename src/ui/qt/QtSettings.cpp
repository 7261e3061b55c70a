/*
 * Moves a flat map of UTF-8 keys and values to and from one INI file through QSettings. Load tells
 * a missing, an unreadable and a malformed file apart, and fills the map only from a file that
 * parsed. Save builds a complete file under a temporary name and renames it over the old one, so a
 * failed write leaves the previous settings in place.
 */
#include "ui/qt/QtSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace qtui {

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

IniSettings::IniSettings()
    : Path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/gorvel/gorvel.conf")) {}

std::string IniSettings::Location() const {
  return ToUtf8(QDir::toNativeSeparators(Path));
}

IniSettings::TLoad IniSettings::Load(std::map<std::string, std::string>& values) {
  // Cleared first, so each early return hands back an empty map.
  values.clear();
  const QFileInfo info(Path);
  if (!info.exists()) {
    return TLoad::Missing;
  }
  // QSettings reads a file it cannot open as an empty one, and says so only sometimes.
  QFile probe(Path);
  if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
    return TLoad::Unreadable;
  }
  probe.close();
  QSettings file(Path, QSettings::IniFormat);
  if (file.status() == QSettings::AccessError) {
    return TLoad::Unreadable;
  }
  if (file.status() == QSettings::FormatError) {
    return TLoad::Malformed;
  }
  for (const QString& key : file.allKeys()) {
    // A hand-typed window/place=10,20 comes back as two strings and is joined to "10,20" again.
    const QVariant value = file.value(key);
    // A value with commas that nobody quoted reads as a list.
    values[ToUtf8(key)] = ToUtf8(value.typeId() == QMetaType::QStringList
                                     ? value.toStringList().join(QLatin1Char(','))
                                     : value.toString());
  }
  return TLoad::Ok;
}

bool IniSettings::Save(const std::map<std::string, std::string>& values) {
  const QFileInfo info(Path);
  if (!QDir().mkpath(info.absolutePath())) {
    return false;
  }
  // The process id keeps two running copies of the program from writing the same temporary file.
  const QString fresh = Path + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
  // QSettings would merge the keys of a leftover under this name into the new file.
  QFile::remove(fresh);
  bool written = false;
  {
    QSettings file(fresh, QSettings::IniFormat);
    for (const auto& [key, value] : values) {
      file.setValue(FromUtf8(key), FromUtf8(value));
    }
    // Forces the write now, since the status says nothing yet about values still held in memory.
    file.sync();
    written = file.status() == QSettings::NoError && QFileInfo::exists(fresh);
  }
  // rename() replaces the old file in one step; QFile::rename would not replace it.
  if (written &&
      std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(Path).constData()) == 0) {
    return true;
  }
  QFile::remove(fresh);
  return false;
}

bool IniSettings::Clear() {
  // No file counts as success.
  return !QFileInfo::exists(Path) || QFile::remove(Path);
}

} // namespace qtui
