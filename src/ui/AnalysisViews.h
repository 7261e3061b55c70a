#pragma once
// The window's state of the three views of what the computer thinks: their background
// work, what they show, and the position it belongs to.

#include "analysis/LevelAnalysis.h"
#include "strong/Strong.h"
#include "ui/BackgroundJob.h"
#include "ui/GamePoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TForm1::TViews {
  // Results posted by a worker reach the window only while it lives, and only for the
  // work they were started for.
  std::shared_ptr<int> Alive = std::make_shared<int>(0);
  TBackgroundJob HintJob;
  TBackgroundJob AnalysisJob;
  TBackgroundJob ReviewJob;
  std::uint64_t HintRun = 0;
  std::uint64_t AnalysisRun = 0;
  std::uint64_t ReviewRun = 0;

  std::uint16_t Hint = NoCell;
  // The status text the hint wrote, taken away with the hint while it still shows.
  std::string HintText;
  std::vector<analysis::CandidateValue> Values;
  // Whose values they are: the strong engine's (hundredths) or the level's (its units).
  bool StrongValues = false;
  // The strong engines of the hint and the analysis, each used only by its job's thread:
  // a job is joined before the next one starts.
  std::unique_ptr<strong::Engine> HintEngine;
  std::unique_ptr<strong::Engine> AnalysisEngine;
  // The position the views follow, and the geometry the marks were placed for.
  std::uint64_t Position = 0;
  std::uint64_t Geometry = 0;
  // The game the review is of: each move's cell and player.
  std::vector<std::pair<std::uint16_t, std::uint8_t>> Reviewed;

  ~TViews() {
    // The jobs end before the engines they use.
    HintJob.Cancel();
    AnalysisJob.Cancel();
    ReviewJob.Cancel();
  }
};
