#pragma once
// What the engine needs of the window around it, and the engine's hold on it.

#include "graphics/Graphics.h"

#include <cstdint>
#include <optional>
#include <string>

class TEngineHost {
public:
  virtual ~TEngineHost() = default;

  // The board picture and its size in pixels; RefreshBoard shows it at once.
  virtual vcl::TCanvas& BoardCanvas() = 0;
  virtual int BoardWidth() = 0;
  virtual int BoardHeight() = 0;
  virtual void RefreshBoard() = 0;
  // The status bar: its one-line text, and the canvas of the score and the turn.
  virtual void SetStatusText(const std::string& text) = 0;
  virtual vcl::TCanvas& StatusCanvas() = 0;
  virtual int StatusWidth() = 0;

  // A modal message box; "\r\n" separates lines.
  virtual void ShowMessage(const std::string& text) = 0;
  // Lets pending window events run; PollMessages may skip a pass made moments ago.
  virtual void ProcessMessages() = 0;
  virtual void PollMessages() = 0;
  // Free bytes on the volume holding path; nullopt when it cannot be found.
  virtual std::optional<std::uint64_t> FreeSpace(const std::string& path) = 0;

  // The menu items that follow the game.
  virtual void LevelChanged(std::uint8_t level) = 0;
  // "Back" with its half-move twin, "Forward" with its twin, and the last-move display.
  virtual void SetBackEnabled(bool enabled) = 0;
  virtual void SetForwardEnabled(bool enabled) = 0;
  virtual void SetShowEnabled(bool enabled) = 0;
  // Around the computer's search: only the stop command stays reachable, the cursor
  // shows that the program is busy; then all is given back.
  virtual void SearchStarted() = 0;
  virtual void SearchFinished() = 0;
  // A load that reads a large file: told how far it has got, the host may show it and
  // let its events run. False when the user has asked for the load to be called off.
  virtual bool LoadProgress(std::uint64_t done, std::uint64_t total) = 0;
  // The load is over, whatever became of it.
  virtual void LoadFinished() = 0;
};

// The engine's link to its host. A copy of an engine starts without one, so that a
// copy made for a search worker shows, polls and draws nothing and may run on any
// thread; an assignment keeps the host the engine already has.
class THostLink {
public:
  THostLink() = default;
  THostLink(const THostLink&) noexcept {}
  THostLink& operator=(const THostLink&) noexcept { return *this; }
  ~THostLink() = default;

  void Attach(TEngineHost* host) { Target = host; }
  explicit operator bool() const { return Target != nullptr; }
  TEngineHost* operator->() const { return Target; }

  void ShowMessage(const std::string& text) const {
    if (Target != nullptr) {
      Target->ShowMessage(text);
    }
  }
  void ProcessMessages() const {
    if (Target != nullptr) {
      Target->ProcessMessages();
    }
  }
  void PollMessages() const {
    if (Target != nullptr) {
      Target->PollMessages();
    }
  }
  std::optional<std::uint64_t> FreeSpace(const std::string& path) const {
    return Target != nullptr ? Target->FreeSpace(path) : std::nullopt;
  }

private:
  TEngineHost* Target = nullptr;
};
