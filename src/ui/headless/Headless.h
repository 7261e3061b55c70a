#pragma once
// The headless backend: a canvas that records every call, and a platform that records
// every message and answers dialogs from a script set up by the caller (a test or
// gorvel-cli). Nothing here needs a display.

#include "ui/vcl/Platform.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace headless {

struct CanvasOp {
  enum Kind { MoveTo, LineTo, Ellipse, FillRect, TextOut, Resize } Op;
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  vcl::TColor PenColor = 0;
  int PenWidth = 0;
  vcl::TColor BrushColor = 0;
  vcl::TColor FontColor = 0;
  std::string Text;
};

class RecordingCanvas : public vcl::TCanvas {
public:
  RecordingCanvas(int width, int height) : W(width), H(height) {}

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  // A fixed advance per character, so that layouts are predictable in tests.
  int TextWidth(const std::string& utf8) const override;
  void Resize(int width, int height) override;
  int Width() const override { return W; }
  int Height() const override { return H; }

  std::vector<CanvasOp> Ops;
  bool Recording = true;

private:
  void Record(CanvasOp::Kind kind, int x1, int y1, int x2, int y2, const std::string& text = {});
  int W;
  int H;
};

// What the platform was asked to do, in order, for tests to read.
struct Event {
  enum Kind { Message, InputBox, SaveDialog, OpenDialog, NewGameDialog, Sleep, Close, Open } Op;
  std::string Text;
  int Ms = 0;
};

// Settings in memory, for the tests of what the window does with them.
class MemorySettings : public vcl::TSettingsStore {
public:
  TLoad Load(std::map<std::string, std::string>& values) override;
  bool Save(const std::map<std::string, std::string>& values) override;
  bool Clear() override;
  std::string Location() const override { return "/home/user/.config/gorvel/gorvel.conf"; }

  std::map<std::string, std::string> Values;
  // What Load says instead of the values, when set.
  std::optional<TLoad> Failure;
  bool Writable = true;
  int Saves = 0;
};

class HeadlessPlatform : public vcl::Platform {
public:
  std::unique_ptr<vcl::TCanvas> CreateImageCanvas(int width, int height) override;
  std::unique_ptr<vcl::TCanvas> CreateStatusCanvas(int width, int height) override;

  void ShowMessage(const std::string& text) override;
  // Answers from InputAnswers; a used-up script answers Cancel (the default text).
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  // Answers from FileAnswers; an empty answer or a used-up script cancels.
  bool ExecuteSaveDialog(vcl::TFileDialog& dialog) override;
  bool ExecuteOpenDialog(vcl::TFileDialog& dialog) override;
  // Runs NewGameScript on the dialog if set; otherwise cancels.
  vcl::TModalResult ShowNewGameDialog(TForm2& dialog) override;

  void ProcessMessages() override;
  void Sleep(int ms) override;
  // Kept until RunPosted() or the next ProcessMessages runs them, in order.
  void Post(std::function<void()> task) override;
  // Runs the tasks posted so far (and those they post); returns how many ran.
  int RunPosted();

  int ScreenHeight() override { return Screen; }
  int ClientWidth() override { return ClientW; }
  int ClientHeight() override { return ClientH; }
  void SetClientSize(int width, int height) override;
  int WindowHeight() override { return ClientH + FrameHeight; }
  void RequestClose() override;

  std::string ProgramPath() override { return Program; }
  std::vector<std::string> Arguments() override { return Args; }
  bool OpenDocument(const std::string& path) override;
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  vcl::TLanguage Language() override { return CurrentLanguage; }
  void SetLanguage(vcl::TLanguage language) override { CurrentLanguage = language; }
  vcl::TSettingsStore* Settings() override { return SettingsStore; }
  std::optional<std::pair<int, int>> WindowPlace() override { return Place; }
  void PlaceWindow(int x, int y) override { Place = std::make_pair(x, y); }

  // ---- Script and record -------------------------------------------------------
  std::vector<Event> Events;
  std::vector<std::string> Messages;
  std::deque<std::string> InputAnswers;
  std::deque<std::string> FileAnswers;
  std::function<vcl::TModalResult(TForm2&)> NewGameScript;
  // Runs on every ProcessMessages: how a test presses Esc during a search.
  std::function<void()> ProcessMessagesHook;
  int ProcessMessagesCount = 0;
  // Called on a close request (the window would ask its close handler).
  std::function<void()> CloseHook;
  int CloseRequests = 0;
  // Replaces the free-space probe; unset, the real volume is asked.
  std::function<std::optional<std::uint64_t>(const std::string&)> FreeSpaceProbe;
  // Replaces the document viewer; unset, nothing is started and true is returned.
  std::function<bool(const std::string&)> DocumentOpener;
  // Every message is also written here when set (gorvel-cli sends them to stderr).
  std::function<void(const std::string&)> MessageSink;

  int Screen = 1024;
  // Frame, title bar and menu bar above and around the client area.
  int FrameHeight = 50;
  int ClientW = 450;
  int ClientH = 513;
  std::string Program = "/usr/local/bin/gorvel";
  std::vector<std::string> Args;
  // No settings unless a test gives some: gorvel-cli never remembers anything.
  vcl::TSettingsStore* SettingsStore = nullptr;
  vcl::TLanguage CurrentLanguage = vcl::TLanguage::Russian;
  std::optional<std::pair<int, int>> Place;

private:
  std::mutex PostedLock;
  std::deque<std::function<void()>> Posted;
  bool AnswerFileDialog(Event::Kind kind, vcl::TFileDialog& dialog);
};

} // namespace headless
