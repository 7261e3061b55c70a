// The strong opponent in the window: the menu items that switch it on and set its time,
// and its move, thought out in a worker thread while the window keeps running.

#include "strong/GameOf.h"
#include "text/Texts.h"
#include "ui/GamePoint.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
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
    // Memory or a thread that could not be had: the game goes on as it was.
    std::exception_ptr Failure;
  } shared;
  strong::Limits limits;
  limits.TimeMs = StrongTimeMs;
  limits.Seed = static_cast<std::uint64_t>(Random(1 << 30));
  StopRequested = false;
  TGameEngine::Host->SearchStarted();
  Thinking = true;
  try {
    StatusBar1.SetSimpleText(txt::Tr(txt::StatusStrongStarted));
    std::thread worker;
    try {
      worker =
          std::thread([engine = StrongEngine.get(), game = strong::GameOf(*this), limits, &shared] {
            try {
              shared.Result = engine->Think(
                  game, limits,
                  [&shared](const strong::Progress& progress) {
                    // A progress that cannot be kept is not shown; the search goes on.
                    try {
                      const std::lock_guard<std::mutex> lock(shared.Lock);
                      shared.Latest = progress;
                      shared.Fresh = true;
                    } catch (const std::bad_alloc&) {
                    }
                  },
                  &shared.Stop);
            } catch (...) {
              shared.Failure = std::current_exception();
            }
            shared.Done.store(true);
          });
    } catch (...) {
      shared.Failure = std::current_exception();
      shared.Done.store(true);
    }
    // However this function is left, the worker is stopped and joined first.
    struct JoinWorker {
      std::atomic<bool>& Stop;
      std::thread& Worker;
      ~JoinWorker() {
        Stop.store(true);
        if (Worker.joinable()) {
          Worker.join();
        }
      }
    } const joinWorker{shared.Stop, worker};
    while (!shared.Done.load()) {
      Host.ProcessMessages();
      if (StopRequested) {
        shared.Stop.store(true);
      }
      try {
        const std::lock_guard<std::mutex> lock(shared.Lock);
        if (shared.Fresh) {
          shared.Fresh = false;
          StatusBar1.SetSimpleText(ProgressText(shared.Latest));
        }
      } catch (const std::bad_alloc&) {
        // The progress stays as it was shown.
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (worker.joinable()) {
      worker.join();
    }
  } catch (...) {
    // Memory for the window's own texts ran out while the worker thought: the worker is
    // joined by now, and the window leaves its thinking state before the message.
    Thinking = false;
    StopRequested = false;
    TGameEngine::Host->SearchFinished();
    throw;
  }
  if (shared.Failure) {
    Thinking = false;
    TGameEngine::Host->SearchFinished();
    StopRequested = false;
    StatusBar1.SetSimpleText("");
    TGameEngine::Host.ShowMessage(txt::Tr(txt::OutOfMemory));
    return;
  }
  Thinking = false;
  const strong::Result& result = shared.Result;
  bool moved = !StopRequested && !result.Stopped && result.HasMove;
  try {
    if (moved) {
      try {
        StatusBar1.SetSimpleText(
            ProgressText({result.Depth, result.Best, result.Value, result.Nodes, {}}));
      } catch (const std::bad_alloc&) {
        // The move is made without its text.
      }
      // Memory that runs out in the middle of the move (its drawing, the status line)
      // puts the game back as before it, and says so.
      moved = WholeOrNothing([&] {
        MakeMove(static_cast<std::int8_t>(result.Best.Row),
                 static_cast<std::int8_t>(result.Best.Column), PlayerButton[result.Best.Player]);
      });
    } else {
      TGameEngine::Host.ShowMessage(txt::Tr(txt::NoMoveMade));
    }
  } catch (...) {
    StopRequested = false;
    TGameEngine::Host->SearchFinished();
    throw;
  }
  TGameEngine::Host->SearchFinished();
  StopRequested = false;
  if (moved && GameOver()) {
    TGameEngine::Host.ShowMessage(txt::Tr(txt::GameOver));
  }
}
