#pragma once
// The settings kept between runs, as an INI file in the user's configuration folder:
// $XDG_CONFIG_HOME/gorvel/gorvel.conf, ~/.config/gorvel/gorvel.conf without it.

#include "ui/vcl/Platform.h"

#include <QString>

namespace qtui {

class IniSettings : public vcl::TSettingsStore {
public:
  // The file in the configuration folder as the environment names it now.
  IniSettings();
  explicit IniSettings(QString path) : Path(std::move(path)) {}

  TLoad Load(std::map<std::string, std::string>& values) override;
  // Writes a new file beside the old one and puts it in its place, so that the file is
  // always whole: the old one, or the new one.
  bool Save(const std::map<std::string, std::string>& values) override;
  bool Clear() override;
  std::string Location() const override;

private:
  QString Path;
};

} // namespace qtui
