// The strong opponent in the window: the menu items that switch it on and set its time,
// and its move, thought out in a worker thread while the window keeps running.

#include "strong/GameOf.h"
#include "text/Texts.h"
#include "ui/GamePoint.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Seconds as a person writes them here: "1", "0,5", "2,25".
std::string SecondsText(int ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%d,%03d", ms / 1000, ms % 1000);
  std::string out = text;
  while (out.back() == '0') {
    out.pop_back();
  }
  if (out.back() == ',') {
    out.pop_back();
  }
  return out;
}

// Milliseconds from seconds written with a comma or a point; false unless the whole text
// is such a number from 0,1 to 60.
bool ParseSeconds(std::string text, int& ms) {
  while (!text.empty() && text.front() == ' ') {
    text.erase(text.begin());
  }
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  for (char& c : text) {
    if (c == ',') {
      c = '.';
    }
  }
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
    return false;
  }
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) {
    return false;
  }
  const auto value = static_cast<long long>(std::llround(seconds * 1000));
  if (value < TForm1::LeastStrongTimeMs || value > TForm1::MostStrongTimeMs) {
    return false;
  }
  ms = static_cast<int>(value);
  return true;
}

std::string ProgressText(const strong::Progress& progress) {
  return txt::Format(txt::StatusStrongProgress,
                     {std::to_string(progress.Depth), std::to_string(progress.Best.Row),
                      std::to_string(progress.Best.Column), strong::FormatValue(progress.Value)});
}

} // namespace

void TForm1::StrongItemClick() {
  SetStrongOpponent(!StrongOpponent);
  SaveSettings();
}

void TForm1::SetStrongOpponent(bool on) {
  StrongOpponent = on;
  StrongItem.SetChecked(StrongOpponent);
  if (StrongOpponent) {
    ComputerAnswer = [this] { StrongMove(); };
  } else {
    ComputerAnswer = nullptr;
  }
}

void TForm1::StrongTimeItemClick() {
  const std::string current = SecondsText(StrongTimeMs);
  for (;;) {
    const std::string answer =
        Host.InputBox(txt::Tr(txt::StrongTimeCaption), txt::Tr(txt::StrongTimePrompt), current);
    int ms = 0;
    if (ParseSeconds(answer, ms)) {
      if (ms != StrongTimeMs) {
        StrongTimeMs = ms;
        SaveSettings();
      }
      return;
    }
    // Cancel gives back the current time.
    if (answer == current) {
      return;
    }
  }
}

void TForm1::ComputerTurn() {
  if (StrongOpponent) {
    StrongMove();
  } else {
    ComputerMove();
  }
}

void TForm1::StrongMove() {
  // A program chosen as the opponent plays five-in-a-row before the strong engine does.
  if (ProgramOpponent.Plays()) {
    ProgramOpponent.AskMove();
    return;
  }
  if (!StrongEngine) {
    StrongEngine = std::make_unique<strong::Engine>();
  }
  // What the worker shares with this thread; the worker owns the rest of what it uses.
  struct Shared {
    std::mutex Lock;
    strong::Progress Latest;
    bool Fresh = false;
    std::atomic<bool> Done{false};
    std::atomic<bool> Stop{false};
    strong::Result Result;
  } shared;
  strong::Limits limits;
  limits.TimeMs = StrongTimeMs;
  limits.Seed = static_cast<std::uint64_t>(Random(1 << 30));
  StopRequested = false;
  TGameEngine::Host->SearchStarted();
  Thinking = true;
  StatusBar1.SetSimpleText(txt::Tr(txt::StatusStrongStarted));
  std::thread worker([engine = StrongEngine.get(), game = strong::GameOf(*this), limits, &shared] {
    shared.Result = engine->Think(
        game, limits,
        [&shared](const strong::Progress& progress) {
          const std::lock_guard<std::mutex> lock(shared.Lock);
          shared.Latest = progress;
          shared.Fresh = true;
        },
        &shared.Stop);
    shared.Done.store(true);
  });
  while (!shared.Done.load()) {
    Host.ProcessMessages();
    if (StopRequested) {
      shared.Stop.store(true);
    }
    {
      const std::lock_guard<std::mutex> lock(shared.Lock);
      if (shared.Fresh) {
        shared.Fresh = false;
        StatusBar1.SetSimpleText(ProgressText(shared.Latest));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  worker.join();
  Thinking = false;
  const strong::Result& result = shared.Result;
  const bool moved = !StopRequested && !result.Stopped && result.HasMove;
  if (moved) {
    StatusBar1.SetSimpleText(
        ProgressText({result.Depth, result.Best, result.Value, result.Nodes, {}}));
    MakeMove(static_cast<std::int8_t>(result.Best.Row),
             static_cast<std::int8_t>(result.Best.Column), PlayerButton[result.Best.Player]);
  } else {
    TGameEngine::Host.ShowMessage(txt::Tr(txt::NoMoveMade));
  }
  TGameEngine::Host->SearchFinished();
  StopRequested = false;
  if (moved && GameOver()) {
    TGameEngine::Host.ShowMessage(txt::Tr(txt::GameOver));
  }
}
