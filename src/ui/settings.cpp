// The table of the settings kept between runs, and their loading and saving.

#include "ui/Settings.h"

#include "text/Texts.h"
#include "ui/GamePoint.h"

#include <charconv>
#include <map>

namespace settings {

namespace {

constexpr int ImageSize = 450;
// Anything the zoom and the fitting can make, on any screen; the fitting shrinks a board
// that is too big for this one.
constexpr int SmallestImage = 20;
constexpr int LargestImage = 4000;

std::string Bool(bool value) {
  return value ? "true" : "false";
}

bool ValidBool(const std::string& text) {
  return text == "true" || text == "false";
}

std::string Int(int value) {
  return std::to_string(value);
}

const char* LanguageCode(vcl::TLanguage language) {
  return language == vcl::TLanguage::English ? "en" : "ru";
}

// A name as the rename box gives it: one line, of a sensible length.
bool ValidName(const std::string& text) {
  return text.size() <= 256 && text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool ReadPlace(const std::string& text, int& x, int& y) {
  const std::size_t comma = text.find(',');
  return comma != std::string::npos && ReadInt(text.substr(0, comma), -100000, 100000, x) &&
         ReadInt(text.substr(comma + 1), -100000, 100000, y);
}

} // namespace

bool ReadInt(const std::string& text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && !text.empty() && value >= low && value <= high;
}

const std::vector<TSetting>& All() {
  static const std::vector<TSetting> table = {
      {"view/language", [](TForm1& f) { return std::string(LanguageCode(f.Host.Language())); },
       [](TForm1& f) { return std::string(LanguageCode(f.Host.LocaleLanguage())); },
       [](TForm1&, const std::string& v) { return v == "ru" || v == "en"; },
       [](TForm1& f, const std::string& v) {
         f.LanguageClick(v == "en" ? vcl::TLanguage::English : vcl::TLanguage::Russian);
       }},
      {"game/kind", [](TForm1& f) { return Int(f.GameKind); },
       [](TForm1&) { return Int(KindDots); },
       [](TForm1&, const std::string& v) { return v == "0" || v == "1"; },
       [](TForm1& f, const std::string& v) { f.GameKind = v == "1" ? KindLines : KindDots; }},
      {"game/lines", [](TForm1& f) { return Int(f.BoardMax + 1); }, [](TForm1&) { return Int(16); },
       [](TForm1&, const std::string& v) {
         int lines = 0;
         return ReadInt(v, 3, 64, lines);
       },
       [](TForm1& f, const std::string& v) {
         int lines = 16;
         ReadInt(v, 3, 64, lines);
         f.BoardMax = static_cast<std::int8_t>(lines - 1);
       }},
      {"game/row", [](TForm1& f) { return Int(f.LineLength); },
       [](TForm1& f) { return Int(std::min(5, f.BoardMax + 1)); },
       [](TForm1& f, const std::string& v) {
         // A row longer than the board is never set up by the program.
         int row = 0;
         return ReadInt(v, 3, 6, row) && (!f.Kind().CompletesRows || row <= f.BoardMax + 1);
       },
       [](TForm1& f, const std::string& v) {
         int row = 5;
         ReadInt(v, 3, 6, row);
         f.LineLength = static_cast<std::uint8_t>(row);
       }},
      {"game/level", [](TForm1& f) { return Int(f.Level); },
       [](TForm1& f) { return Int(f.DefaultLevel()); },
       [](TForm1&, const std::string& v) {
         int level = 0;
         return ReadInt(v, 2, 8, level);
       },
       // CreateBoard lowers it to what the board allows.
       [](TForm1& f, const std::string& v) {
         int level = 3;
         ReadInt(v, 2, 8, level);
         f.Level = static_cast<std::uint8_t>(level);
       }},
      {"game/computer", [](TForm1& f) { return Bool(f.VsComputer); },
       [](TForm1&) { return Bool(true); },
       [](TForm1&, const std::string& v) { return ValidBool(v); },
       [](TForm1& f, const std::string& v) {
         // Play against the computer and edit mode exclude each other; at start edit
         // mode is off either way.
         f.VsComputer = v == "true";
         f.N14.SetChecked(f.VsComputer);
       }},
      // The program that plays the computer's moves of five-in-a-row; empty for none.
      {"game/engine", [](TForm1& f) { return f.HostedEngine().Program(); },
       [](TForm1&) { return std::string(); },
       [](TForm1&, const std::string& v) { return v.find_first_of("\r\n") == std::string::npos; },
       [](TForm1& f, const std::string& v) { f.ChooseProgramOpponent(v); }},
      // The strong opponent in place of the level, and its time a move in milliseconds.
      {"game/strong", [](TForm1& f) { return Bool(f.StrongOpponent); },
       [](TForm1&) { return Bool(false); },
       [](TForm1&, const std::string& v) { return ValidBool(v); },
       [](TForm1& f, const std::string& v) { f.SetStrongOpponent(v == "true"); }},
      {"game/strong_ms", [](TForm1& f) { return Int(f.StrongTimeMs); },
       [](TForm1&) { return Int(1000); },
       [](TForm1&, const std::string& v) {
         int ms = 0;
         return ReadInt(v, TForm1::LeastStrongTimeMs, TForm1::MostStrongTimeMs, ms);
       },
       [](TForm1& f, const std::string& v) {
         int ms = 1000;
         ReadInt(v, TForm1::LeastStrongTimeMs, TForm1::MostStrongTimeMs, ms);
         f.StrongTimeMs = ms;
       }},
      {"players/first", [](TForm1& f) { return f.UserInfo.PlayerName[1]; },
       [](TForm1&) { return txt::Tr(txt::PlayerOne); },
       [](TForm1&, const std::string& v) { return ValidName(v); },
       [](TForm1& f, const std::string& v) { f.UserInfo.PlayerName[1] = v; }},
      {"players/second", [](TForm1& f) { return f.UserInfo.PlayerName[2]; },
       [](TForm1&) { return txt::Tr(txt::PlayerTwo); },
       [](TForm1&, const std::string& v) { return ValidName(v); },
       [](TForm1& f, const std::string& v) { f.UserInfo.PlayerName[2] = v; }},
      // The board image's size in pixels: the zoom steps, and what the fitting to a
      // short screen made of them.
      {"view/size", [](TForm1& f) { return Int(f.image1.Width()); },
       [](TForm1&) { return Int(ImageSize); },
       [](TForm1&, const std::string& v) {
         int size = 0;
         return ReadInt(v, SmallestImage, LargestImage, size);
       },
       [](TForm1& f, const std::string& v) {
         int size = ImageSize;
         ReadInt(v, SmallestImage, LargestImage, size);
         f.SetImageSize(size);
       }},
      {"view/coordinates", [](TForm1& f) { return Bool(f.ShowCoordinates); },
       [](TForm1&) { return Bool(false); },
       [](TForm1&, const std::string& v) { return ValidBool(v); },
       [](TForm1& f, const std::string& v) {
         f.ShowCoordinates = v == "true";
         f.NCoordinates.SetChecked(f.ShowCoordinates);
         f.ApplyBand();
       }},
      {"view/numbers", [](TForm1& f) { return Bool(f.ShowMoveNumbers); },
       [](TForm1&) { return Bool(false); },
       [](TForm1&, const std::string& v) { return ValidBool(v); },
       [](TForm1& f, const std::string& v) {
         f.ShowMoveNumbers = v == "true";
         f.NMoveNumbers.SetChecked(f.ShowMoveNumbers);
         f.image1.Refresh();
       }},
      {"window/place",
       [](TForm1& f) {
         const auto place = f.Host.WindowPlace();
         return place ? Int(place->first) + "," + Int(place->second) : std::string();
       },
       [](TForm1&) { return std::string(); },
       [](TForm1&, const std::string& v) {
         int x = 0;
         int y = 0;
         return v.empty() || ReadPlace(v, x, y);
       },
       [](TForm1& f, const std::string& v) {
         int x = 0;
         int y = 0;
         if (ReadPlace(v, x, y)) {
           f.Host.PlaceWindow(x, y);
         }
       }},
  };
  return table;
}

} // namespace settings

void TForm1::LoadSettings() {
  vcl::TSettingsStore* store = Host.Settings();
  if (store == nullptr) {
    return;
  }
  std::map<std::string, std::string> values;
  const vcl::TSettingsStore::TLoad state = store->Load(values);
  std::string bad;
  LoadingSettings = true;
  for (const settings::TSetting& setting : settings::All()) {
    std::string value = setting.Default(*this);
    if (const auto found = values.find(setting.Key); found != values.end()) {
      if (setting.Valid(*this, found->second)) {
        value = found->second;
      } else {
        bad += (bad.empty() ? "" : ", ") + std::string(setting.Key);
      }
    }
    setting.Apply(*this, value);
  }
  LoadingSettings = false;
  // One message for whatever was wrong; the next change writes the file anew, whole.
  switch (state) {
  case vcl::TSettingsStore::TLoad::Unreadable:
    Host.ShowMessage(txt::Format(txt::SettingsUnreadable, {store->Location()}));
    break;
  case vcl::TSettingsStore::TLoad::Malformed:
    Host.ShowMessage(txt::Format(txt::SettingsMalformed, {store->Location()}));
    break;
  case vcl::TSettingsStore::TLoad::Ok:
  case vcl::TSettingsStore::TLoad::Missing:
    if (!bad.empty()) {
      Host.ShowMessage(txt::Format(txt::SettingsBadValues, {store->Location(), bad}));
    }
    break;
  }
}

void TForm1::SaveSettings() {
  vcl::TSettingsStore* store = Host.Settings();
  if (store == nullptr || LoadingSettings || !Started) {
    return;
  }
  std::map<std::string, std::string> values;
  for (const settings::TSetting& setting : settings::All()) {
    values[setting.Key] = setting.Get(*this);
  }
  // Only the remembering is lost, so this is said once a run.
  if (!store->Save(values) && !SaveFailureShown) {
    SaveFailureShown = true;
    Host.ShowMessage(txt::Format(txt::SettingsUnwritable, {store->Location()}));
  }
}

void TForm1::ResetSettingsClick() {
  if (vcl::TSettingsStore* store = Host.Settings(); store != nullptr) {
    store->Clear();
  }
  // What the game on the board is (its kind, board and row) stays until the next new
  // game; the rest takes its default now.
  LoadingSettings = true;
  for (const settings::TSetting& setting : settings::All()) {
    const std::string key = setting.Key;
    if (key == "game/kind" || key == "game/lines" || key == "game/row" || key == "window/place") {
      continue;
    }
    setting.Apply(*this, setting.Default(*this));
  }
  LoadingSettings = false;
  SetLevel(std::min<std::uint8_t>(Level, MaxLevel(static_cast<std::uint8_t>(BoardMax))));
  if (EditMode && VsComputer) {
    EditMode = false;
    N4.SetEnabled(true);
    N7.SetChecked(false);
  }
  RedrawByReplay();
  CorrectSize();
  ShowScore();
  ShowTurn();
}
