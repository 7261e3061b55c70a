#pragma once
// Services of the windowing system and the operating system that the game uses.
// The Qt backend talks to a real desktop; the headless backend answers from a script.

#include "ui/vcl/Controls.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm2;

namespace vcl {

enum class TModalResult { Ok, Cancel };

// The languages of the interface.
enum class TLanguage { Russian, English };

// The settings kept between runs, as text by key ("game/level" -> "4").
class TSettingsStore {
public:
  virtual ~TSettingsStore() = default;
  enum class TLoad { Ok, Missing, Unreadable, Malformed };
  // Every key the store holds; nothing when it is missing, unreadable or malformed.
  virtual TLoad Load(std::map<std::string, std::string>& values) = 0;
  // Replaces everything stored by values, whole; false when that cannot be written.
  virtual bool Save(const std::map<std::string, std::string>& values) = 0;
  // Forgets everything; false when the old settings could not be removed.
  virtual bool Clear() = 0;
  // Where the settings are kept, for messages.
  virtual std::string Location() const = 0;
};

class Platform {
public:
  virtual ~Platform() = default;

  // Components.
  virtual std::unique_ptr<TCanvas> CreateImageCanvas(int width, int height) = 0;
  virtual std::unique_ptr<TCanvas> CreateStatusCanvas(int width, int height) = 0;

  // Modal boxes. Texts are UTF-8; "\r\n" separates lines.
  virtual void ShowMessage(const std::string& text) = 0;
  // Returns the edited text, or defaultText on Cancel, Esc or closing the box.
  virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) = 0;
  // Return false when the user cancels; on true, dialog.FileName holds the chosen path.
  virtual bool ExecuteSaveDialog(TFileDialog& dialog) = 0;
  virtual bool ExecuteOpenDialog(TFileDialog& dialog) = 0;
  virtual TModalResult ShowNewGameDialog(TForm2& dialog) = 0;

  // Lets pending window events run in the middle of a long computation.
  virtual void ProcessMessages() = 0;
  // The same, but a backend may skip the pass when it pumped only a few milliseconds
  // ago: the search calls this at every node, where an event-loop pass is costly.
  virtual void PollMessages() { ProcessMessages(); }
  virtual void Sleep(int ms) = 0;
  // Runs task on the interface thread once the events before it are handled; may be
  // called from any thread. Work done in the background hands its results over this way.
  virtual void Post(std::function<void()> task) = 0;

  // Window metrics of the main window, in pixels.
  virtual int ScreenHeight() = 0;
  virtual int ClientWidth() = 0;
  virtual int ClientHeight() = 0;
  virtual void SetClientSize(int width, int height) = 0;
  // Outer height: frame, title bar, menu bar and client area.
  virtual int WindowHeight() = 0;
  // Asks the main window to close; its close handler may refuse.
  virtual void RequestClose() = 0;

  // The running program and its command line (arguments after the program name).
  virtual std::string ProgramPath() = 0;
  virtual std::vector<std::string> Arguments() = 0;
  // Shows a text document with the desktop's viewer, without waiting. When no viewer can
  // be started, or the one started reports failure, the backend shows the text in a
  // window of its own. False when nothing could show it.
  virtual bool OpenDocument(const std::string& path) = 0;
  // The window toolkit and its version ("Qt 6.4.2") for the about box; empty if none.
  virtual std::string ToolkitVersion() { return {}; }
  // The interface's language. Setting it changes what every text of the catalogue
  // (text/Texts.h) gives from then on; a backend without translations stays Russian.
  virtual TLanguage Language() { return TLanguage::Russian; }
  virtual void SetLanguage(TLanguage /*language*/) {}
  // The language of the user's locale: what a first run speaks.
  virtual TLanguage LocaleLanguage() { return TLanguage::Russian; }
  // The settings kept between runs; none (nullptr) where nothing is remembered.
  virtual TSettingsStore* Settings() { return nullptr; }
  // The main window's place on the screen (its frame's top left), when there is one.
  virtual std::optional<std::pair<int, int>> WindowPlace() { return std::nullopt; }
  // Puts the main window there, if that is on a screen.
  virtual void PlaceWindow(int /*x*/, int /*y*/) {}
  // Free bytes on the volume holding path; nullopt when it cannot be found.
  virtual std::optional<std::uint64_t> FreeSpace(const std::string& path) = 0;
};

} // namespace vcl
