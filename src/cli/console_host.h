#pragma once
// The engine's host in gorvel-cli: no window to draw on, messages kept and passed on
// (to stderr), and a hook where the window would let its events run.

#include "game/EngineHost.h"

#include <functional>
#include <string>
#include <vector>

namespace cli {

// A canvas that keeps nothing: nobody looks at the drawing.
class BlindCanvas final : public vcl::TCanvas {
public:
  void LineTo(int x, int y) override { PenPos = {x, y}; }
  void Ellipse(int, int, int, int) override {}
  void FillRect(int, int, int, int) override {}
  void TextOut(int x, int y, const std::string&) override { PenPos = {x, y}; }
  int TextWidth(const std::string&) const override { return 0; }
  void Resize(int width, int height) override {
    W = width;
    H = height;
  }
  int Width() const override { return W; }
  int Height() const override { return H; }

private:
  int W = 450;
  int H = 450;
};

class ConsoleHost final : public TEngineHost {
public:
  vcl::TCanvas& BoardCanvas() override { return Board; }
  int BoardWidth() override { return Board.Width(); }
  int BoardHeight() override { return Board.Height(); }
  void RefreshBoard() override {}
  void SetStatusText(const std::string&) override {}
  vcl::TCanvas& StatusCanvas() override { return Status; }
  int StatusWidth() override { return Status.Width(); }
  void ShowMessage(const std::string& text) override;
  void ProcessMessages() override;
  void PollMessages() override { ProcessMessages(); }
  std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
  void LevelChanged(std::uint8_t) override {}
  void SetBackEnabled(bool) override {}
  void SetForwardEnabled(bool) override {}
  void SetShowEnabled(bool) override {}
  void SearchStarted() override {}
  void SearchFinished() override {}
  // Nothing to show and nobody to call a load off: it runs to its end.
  bool LoadProgress(std::uint64_t, std::uint64_t) override { return true; }
  void LoadFinished() override {}

  // Every message shown, in order.
  std::vector<std::string> Messages;
  // Every message is also passed here when set.
  std::function<void(const std::string&)> MessageSink;
  // Runs where the window would let its events run: how Ctrl-C reaches a search.
  std::function<void()> ProcessMessagesHook;

private:
  BlindCanvas Board;
  BlindCanvas Status;
};

} // namespace cli
