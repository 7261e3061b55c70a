#pragma once
// The settings kept between runs. Each is a key of the store with its default, its
// check, and how it is read from and given to the window. The store itself belongs to
// the platform (Platform::Settings()): the Qt backend keeps an INI file, the headless
// backend none, so gorvel-cli and the tests of the rules always start from the defaults.
//
// A new setting is one more row in the table of settings.cpp; the code that changes
// it then calls TForm1::SaveSettings().

#include <functional>
#include <string>
#include <vector>

class TForm1;

namespace settings {

struct TSetting {
  const char* Key; // "group/name"
  // The window's value now, as the store keeps it.
  std::function<std::string(TForm1&)> Get;
  // What a first run, or a reset, starts from.
  std::function<std::string(TForm1&)> Default;
  // Whether text is a value of this setting for the window as it stands: the rows
  // before this one have been applied already.
  std::function<bool(TForm1&, const std::string&)> Valid;
  // Gives a valid value to the window.
  std::function<void(TForm1&, const std::string&)> Apply;
};

// In the order they are applied: the language first, so that default names come in it.
const std::vector<TSetting>& All();

// An integer in decimal and nothing else, within [low, high].
bool ReadInt(const std::string& text, int low, int high, int& value);

} // namespace settings
