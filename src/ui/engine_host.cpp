// The window as the engine's host: its picture, status bar, messages and the menu
// items that follow the game.

#include "text/Texts.h"
#include "ui/GamePoint.h"

#include <algorithm>

vcl::TCanvas& TForm1::TWindowHost::BoardCanvas() {
  return *Form.image1.Canvas();
}

int TForm1::TWindowHost::BoardWidth() {
  return Form.image1.Width();
}

int TForm1::TWindowHost::BoardHeight() {
  return Form.image1.Height();
}

void TForm1::TWindowHost::RefreshBoard() {
  Form.image1.Refresh();
}

void TForm1::TWindowHost::SetStatusText(const std::string& text) {
  Form.StatusBar1.SetSimpleText(text);
}

vcl::TCanvas& TForm1::TWindowHost::StatusCanvas() {
  return *Form.StatusBar1.Canvas();
}

int TForm1::TWindowHost::StatusWidth() {
  return Form.StatusBar1.Width();
}

void TForm1::TWindowHost::ShowMessage(const std::string& text) {
  Form.Host.ShowMessage(text);
}

void TForm1::TWindowHost::ProcessMessages() {
  Form.Host.ProcessMessages();
}

void TForm1::TWindowHost::PollMessages() {
  Form.Host.PollMessages();
}

std::optional<std::uint64_t> TForm1::TWindowHost::FreeSpace(const std::string& path) {
  return Form.Host.FreeSpace(path);
}

void TForm1::TWindowHost::LevelChanged(std::uint8_t level) {
  Form.N15.SetCaption(txt::Format(txt::MenuLevelValue, {std::to_string(level)}));
}

void TForm1::TWindowHost::SetBackEnabled(bool enabled) {
  Form.N23.SetEnabled(enabled);
  Form.N18.SetEnabled(enabled);
}

void TForm1::TWindowHost::SetForwardEnabled(bool enabled) {
  Form.N24.SetEnabled(enabled);
  Form.N28.SetEnabled(enabled);
}

void TForm1::TWindowHost::SetShowEnabled(bool enabled) {
  Form.N22.SetEnabled(enabled);
}

// Locks the menu for a search or a long load: of the items set here only N19 is switched on.
// SearchFinished must follow before the next call, or the hourglass itself would be saved as the
// cursor to restore.
void TForm1::TWindowHost::SearchStarted() {
  Form.PauseAnalysis();
  Form.N19.SetEnabled(true);
  Form.N1.SetEnabled(false);
  Form.N2.SetEnabled(false);
  Form.N21.SetEnabled(false);
  Form.N20.SetEnabled(false);
  SetForwardEnabled(false);
  SetBackEnabled(false);
  Form.N10.SetEnabled(false);
  SetShowEnabled(false);
  Form.image1.Refresh();
  SavedCursor = Form.image1.Cursor();
  Form.image1.SetCursor(vcl::crHourGlass);
}

void TForm1::TWindowHost::SearchFinished() {
  Form.image1.SetCursor(SavedCursor);
  Form.N19.SetEnabled(false);
  Form.N1.SetEnabled(true);
  Form.N21.SetEnabled(true);
  Form.N20.SetEnabled(true);
  Form.N2.SetEnabled(true);
  SetForwardEnabled(false);
  // With no move on the board there is nothing to take back or show, so these items stay off as
  // SearchStarted left them.
  if (Form.MovesPlayed != 0) {
    SetBackEnabled(true);
    SetShowEnabled(true);
  }
  Form.N10.SetEnabled(true);
}

// Called repeatedly during a load; false asks the loader to stop. The first call starts the clock,
// and until LoadQuietMs has passed the calls return true without polling messages, so a quick load
// never locks the menu or shows a percentage.
bool TForm1::TWindowHost::LoadProgress(std::uint64_t done, std::uint64_t total) {
  const auto now = std::chrono::steady_clock::now();
  if (!LoadBegun) {
    LoadBegun = true;
    LoadSince = now;
  }
  if (!Form.Loading) {
    if (now - LoadSince < std::chrono::milliseconds(Form.LoadQuietMs)) {
      return true;
    }
    // From here on the window is live: only the stop command stays reachable.
    Form.Loading = true;
    // A stop request left from earlier would otherwise end this load at once.
    Form.StopRequested = false;
    SearchStarted();
    // Dated one second back so that the 100 ms test below passes at once and the first percentage
    // appears without delay.
    LoadShownAt = now - std::chrono::seconds(1);
  }
  if (now - LoadShownAt >= std::chrono::milliseconds(100)) {
    LoadShownAt = now;
    // Rounded down and capped: 50 of 200 gives 25, 199 of 200 gives 99, and done beyond total
    // stays at 100. A total of 0 shows 0 instead of dividing by it.
    const std::uint64_t percent = total > 0 ? std::min<std::uint64_t>(100, done * 100 / total) : 0;
    Form.StatusBar1.SetSimpleText(txt::Format(txt::StatusLoading, {std::to_string(percent)}));
  }
  // Polled on every call, not just when the text changes, so that a stop command is noticed before
  // the return below reads StopRequested.
  Form.Host.PollMessages();
  return !Form.StopRequested;
}

void TForm1::TWindowHost::LoadFinished() {
  // Reset even when the load stayed quiet, so that the next one measures its own quiet time.
  LoadBegun = false;
  if (!Form.Loading) {
    return;
  }
  Form.Loading = false;
  Form.StopRequested = false;
  Form.StatusBar1.SetSimpleText("");
  // Goes before the forward items are set, because it switches them off.
  SearchFinished();
  // A load called off leaves the game it found, whose moves taken back can be replayed.
  SetForwardEnabled(Form.MovesPlayed < Form.MovesRecorded);
}
