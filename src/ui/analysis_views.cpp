// The hint, the values on the board and the review of the game. Each runs on copies of
// the engine in a thread of its own and hands its result to the window through the
// platform's queue, tagged with the run it belongs to: a result of a position the window
// has left is dropped, so nothing stale is ever shown.

#include "ui/AnalysisViews.h"

#include "analysis/Review.h"
#include "analysis/StrongAnalysis.h"
#include "exchange/exchange.h"
#include "text/Texts.h"

#include <algorithm>

namespace {

// Player 1's lead is not what the hint shows: the values are for the side to move.
std::uint64_t Mixed(std::uint64_t hash, std::uint64_t value) {
  return (hash ^ value) * 1099511628211ULL;
}

std::uint64_t PositionKey(const TForm1& form) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const std::uint64_t v :
       {std::uint64_t{form.MovesPlayed}, std::uint64_t{form.Player}, std::uint64_t{form.GameKind},
        static_cast<std::uint64_t>(form.BoardMax), static_cast<std::uint64_t>(form.LineLength),
        std::uint64_t{form.Level}, std::uint64_t{form.StrongOpponent},
        static_cast<std::uint64_t>(form.StrongTimeMs), form.StrongViewNodes}) {
    hash = Mixed(hash, v);
  }
  for (int i = 0; i < form.MovesPlayed; ++i) {
    hash = Mixed(hash, std::uint64_t{form.Moves[i].Index} * 4 + form.Moves[i].Player);
  }
  return hash;
}

std::uint64_t GeometryKey(const TForm1& form) {
  return (std::uint64_t(std::uint16_t(form.CellStep)) << 32) | (std::uint64_t{form.Margin} << 16) |
         std::uint64_t(std::uint16_t(form.image1.Width()));
}

// From the best (0) to the worst (1): green, yellow, a greyed violet; none of them a
// player's colour.
vcl::TColor ScaleColour(double t) {
  struct Stop {
    double At;
    int R, G, B;
  };
  static constexpr Stop Stops[] = {
      {0.0, 0x1E, 0xB4, 0x1E}, {0.5, 0xF0, 0xD2, 0x28}, {1.0, 0x9A, 0x80, 0x9A}};
  t = std::clamp(t, 0.0, 1.0);
  const Stop& a = t <= 0.5 ? Stops[0] : Stops[1];
  const Stop& b = t <= 0.5 ? Stops[1] : Stops[2];
  const double u = (t - a.At) / (b.At - a.At);
  const auto mix = [u](int x, int y) { return static_cast<vcl::TColor>(x + (y - x) * u + 0.5); };
  return (mix(a.R, b.R) << 16) | (mix(a.G, b.G) << 8) | mix(a.B, b.B);
}

// Threads for one valuing: as the computer's own search would take them.
int ThreadsFor(const TGameEngine& position) {
  return position.SearchWorkers();
}

// The strong engine's limits for one view: the time a move, on every CPU; or a node
// budget on one thread, which gives the same answer every run. No coin of the game's
// generator: the seed is fixed.
strong::Limits ViewLimits(const TForm1& form) {
  strong::Limits limits;
  limits.TimeMs = form.StrongTimeMs;
  if (form.StrongViewNodes != 0) {
    limits.TimeMs = 0;
    limits.Nodes = form.StrongViewNodes;
    limits.Threads = 1;
  }
  return limits;
}

std::string LineText(const TGameEngine& position, const std::vector<std::uint16_t>& line) {
  std::string text;
  for (const std::uint16_t cell : line) {
    text += (text.empty() ? "" : " ") + analysis::CellText(position.BoardMax, cell);
  }
  return text;
}

} // namespace

std::uint16_t TForm1::HintCell() const {
  return Views->Hint;
}

bool TForm1::AnalysisShown() const {
  return !Views->Values.empty();
}

void TForm1::DropHint() {
  Views->HintJob.Cancel();
  ++Views->HintRun;
  if (!Views->HintText.empty() && StatusBar1.SimpleText() == Views->HintText) {
    StatusBar1.SetSimpleText("");
  }
  Views->HintText.clear();
  Views->Hint = NoCell;
}

void TForm1::DropAnalysis() {
  Views->AnalysisJob.Cancel();
  ++Views->AnalysisRun;
  Views->Values.clear();
}

void TForm1::FollowEveryCommand() {
  const auto follow = [this](vcl::TMenuItem& item) {
    if (item.OnClick) {
      item.OnClick = [this, inner = std::move(item.OnClick)] {
        inner();
        FollowPosition();
      };
    }
  };
  for (vcl::TMenuItem* top : MainMenu1) {
    follow(*top);
    for (vcl::TMenuItem* item : top->Items()) {
      follow(*item);
    }
  }
  // A click anywhere on the board ends the hint, whatever the click then does.
  image1.OnMouseDown = [this, inner = std::move(image1.OnMouseDown)](int button, int x, int y) {
    if (!Thinking && (Views->Hint != NoCell || !Views->HintText.empty())) {
      DropHint();
      ShowMarks();
    }
    inner(button, x, y);
    FollowPosition();
  };
  Timer1.OnTimer = [this, inner = std::move(Timer1.OnTimer)] {
    inner();
    if (!Thinking) {
      FollowPosition();
    }
  };
}

void TForm1::FollowPosition() {
  if (Thinking) {
    return;
  }
  ReviewPanel1.SetCurrent(MovesPlayed);
  const std::uint64_t position = PositionKey(*this);
  if (position != Views->Position) {
    Views->Position = position;
    DropHint();
    DropAnalysis();
    ShowMarks();
    if (AnalysisItem.Checked()) {
      StartAnalysis();
    }
    return;
  }
  if (GeometryKey(*this) != Views->Geometry) {
    ShowMarks();
  }
}

void TForm1::PauseAnalysis() {
  // The position is about to change: what is shown belongs to the one before.
  DropHint();
  DropAnalysis();
  Views->Position = 0;
  ShowMarks();
}

void TForm1::ShowMarks() {
  Views->Geometry = GeometryKey(*this);
  std::vector<vcl::TBoardMark> marks;
  const auto centre = [this](std::uint16_t cell, vcl::TBoardMark& mark) {
    std::int8_t row = 0;
    std::int8_t col = 0;
    CellOf(cell, row, col);
    mark.X = Margin + col * CellStep;
    mark.Y = Margin + row * CellStep;
  };
  const std::vector<analysis::CandidateValue>& values = Views->Values;
  if (!values.empty()) {
    const auto [low, high] =
        std::minmax_element(values.begin(), values.end(),
                            [](const auto& a, const auto& b) { return a.Value < b.Value; });
    const bool strongValues = Views->StrongValues;
    const std::int64_t unit = strongValues ? 100 : analysis::LevelDotUnit(*this);
    // A decided game of the strong engine at the scale's end, not beyond it.
    const auto scaled = [strongValues](std::int64_t v) {
      return strongValues ? std::clamp(v, -analysis::StrongDecided, analysis::StrongDecided) : v;
    };
    const std::int64_t highest = scaled(high->Value);
    // The scale spans a dot at least: moves that differ only in their static values,
    // far below a dot, share the colour of the best.
    const double spread = static_cast<double>(std::max(highest - scaled(low->Value), unit));
    for (const analysis::CandidateValue& v : values) {
      vcl::TBoardMark mark;
      centre(v.Cell, mark);
      mark.Half = std::max(2, CellStep * 2 / 5);
      mark.Filled = true;
      mark.Fill = ScaleColour(static_cast<double>(highest - scaled(v.Value)) / spread);
      mark.Text = strongValues ? analysis::ShortStrongValue(v.Value)
                               : analysis::ShortLevelValue(v.Value, unit);
      marks.push_back(mark);
    }
  }
  if (Views->Hint != NoCell) {
    vcl::TBoardMark mark;
    centre(Views->Hint, mark);
    mark.Half = std::max(3, CellStep / 2 - 1);
    mark.FrameWidth = std::max(2, CellStep / 9);
    mark.Frame = UserInfo.PlayerColor[Player];
    marks.push_back(mark);
  }
  image1.SetMarks(std::move(marks));
}

void TForm1::HintItemClick() {
  if (Thinking) {
    return;
  }
  FollowPosition();
  if (GameOver()) {
    Host.ShowMessage(txt::Tr(txt::GameOver));
    return;
  }
  DropHint();
  ShowMarks();
  const std::uint64_t run = Views->HintRun;
  Views->HintText = txt::Tr(txt::HintWorking);
  StatusBar1.SetSimpleText(Views->HintText);
  auto position = std::make_shared<TGameEngine>(*this);
  vcl::Platform& host = Host;
  const std::weak_ptr<int> alive = Views->Alive;
  // The strong engine for the time a move when it is the opponent, else the level's
  // search; the level's values on the board, when they are there, are those it needs.
  const bool strongHint = StrongOpponent;
  std::function<analysis::LevelHint(const std::atomic<bool>&)> think;
  if (strongHint) {
    if (!Views->HintEngine) {
      Views->HintEngine = std::make_unique<strong::Engine>(analysis::StrongViewMegabytes);
    }
    think = [engine = Views->HintEngine.get(), position,
             limits = ViewLimits(*this)](const std::atomic<bool>& stop) {
      return analysis::StrongHint(*engine, *position, limits, &stop);
    };
  } else {
    auto values = Views->StrongValues ? std::vector<analysis::CandidateValue>{} : Views->Values;
    think = [position, values](const std::atomic<bool>& stop) {
      return values.empty() ? analysis::HintOfLevel(*position, &stop, ThreadsFor(*position))
                            : analysis::HintOfLevel(*position, values, &stop);
    };
  }
  Views->HintJob.Start([this, position, think, strongHint, run, &host,
                        alive](const std::atomic<bool>& stop) {
    const analysis::LevelHint hint = think(stop);
    if (stop.load()) {
      return;
    }
    host.Post([this, position, hint, strongHint, run, alive] {
      if (alive.expired() || run != Views->HintRun || Thinking || !hint.HasMove) {
        return;
      }
      Views->Hint = hint.Cell;
      std::string text = txt::Format(txt::HintMove, {analysis::CellText(BoardMax, hint.Cell)});
      if (hint.HasValue) {
        text += txt::Format(txt::HintValue,
                            {strongHint ? strong::FormatValue(analysis::StrongUnscale(hint.Value))
                                        : analysis::FormatLevelValue(
                                              hint.Value, analysis::LevelDotUnit(*position))});
      }
      if (hint.Line.size() > 1) {
        text += txt::Format(txt::HintLine, {LineText(*position, hint.Line)});
      }
      Views->HintText = text;
      StatusBar1.SetSimpleText(text);
      ShowMarks();
    });
  });
}

void TForm1::AnalysisItemClick() {
  if (Thinking) {
    return;
  }
  AnalysisItem.SetChecked(!AnalysisItem.Checked());
  DropAnalysis();
  ShowMarks();
  if (AnalysisItem.Checked()) {
    Views->Position = PositionKey(*this);
    StartAnalysis();
  }
}

void TForm1::StartAnalysis() {
  // The level's search needs a dot on the board; the strong engine values the first move.
  if (Thinking || GameOver() || (MovesPlayed == 0 && !StrongOpponent)) {
    return;
  }
  ++Views->AnalysisRun;
  const std::uint64_t run = Views->AnalysisRun;
  auto position = std::make_shared<TGameEngine>(*this);
  vcl::Platform& host = Host;
  const std::weak_ptr<int> alive = Views->Alive;
  const bool strongValues = StrongOpponent;
  std::function<std::vector<analysis::CandidateValue>(const std::atomic<bool>&)> value;
  if (strongValues) {
    if (!Views->AnalysisEngine) {
      Views->AnalysisEngine = std::make_unique<strong::Engine>(analysis::StrongViewMegabytes);
    }
    value = [engine = Views->AnalysisEngine.get(), position,
             limits = ViewLimits(*this)](const std::atomic<bool>& stop) {
      return analysis::StrongValues(*engine, *position, limits, &stop);
    };
  } else {
    value = [position](const std::atomic<bool>& stop) {
      return analysis::LevelValues(*position, &stop, ThreadsFor(*position));
    };
  }
  Views->AnalysisJob.Start(
      [this, value, strongValues, run, &host, alive](const std::atomic<bool>& stop) {
        std::vector<analysis::CandidateValue> values = value(stop);
        if (stop.load() || values.empty()) {
          return;
        }
        host.Post([this, values = std::move(values), strongValues, run, alive]() mutable {
          if (alive.expired() || run != Views->AnalysisRun || Thinking || !AnalysisItem.Checked()) {
            return;
          }
          Views->Values = std::move(values);
          Views->StrongValues = strongValues;
          ShowMarks();
        });
      });
}

void TForm1::ReviewItemClick() {
  if (Thinking) {
    return;
  }
  Views->ReviewJob.Cancel();
  ++Views->ReviewRun;
  const std::uint64_t run = Views->ReviewRun;
  // The whole list, the moves undone for redo too.
  auto game = std::make_shared<TGameEngine>(*this);
  analysis::RestoreRedoTail(*game, *this);
  Views->Reviewed.clear();
  for (int i = 0; i < MovesRecorded; ++i) {
    Views->Reviewed.emplace_back(Moves[i].Index, Moves[i].Player);
  }
  ReviewPanel1.SetCurrent(MovesPlayed);
  ReviewPanel1.Start(MovesRecorded);
  vcl::Platform& host = Host;
  const std::weak_ptr<int> alive = Views->Alive;
  const auto stillThisRun = [this, run, alive] {
    return !alive.expired() && run == Views->ReviewRun;
  };
  // The strong engine when it is the opponent, on an engine of the review's own.
  const analysis::Evaluator evaluator = StrongOpponent
                                            ? analysis::StrongEvaluator(ViewLimits(*this))
                                            : analysis::LevelEvaluator(ThreadsFor(*game));
  Views->ReviewJob.Start(
      [this, game, evaluator, &host, stillThisRun](const std::atomic<bool>& stop) {
        const auto progress = [&host, this, stillThisRun](int done, int) {
          host.Post([this, done, stillThisRun] {
            if (stillThisRun()) {
              ReviewPanel1.SetProgress(done);
            }
          });
        };
        std::optional<analysis::Review> review =
            analysis::ReviewGame(*game, evaluator, progress, &stop);
        if (stop.load()) {
          return;
        }
        host.Post([this, review = std::move(review), stillThisRun]() mutable {
          if (stillThisRun()) {
            ReviewPanel1.Finish(std::move(review));
          }
        });
      });
}

void TForm1::ReviewCancel() {
  Views->ReviewJob.Cancel();
  ++Views->ReviewRun;
  if (ReviewPanel1.Running()) {
    ReviewPanel1.Finish(std::nullopt);
  }
}

void TForm1::ReviewPick(int position) {
  if (Thinking || !ReviewPanel1.Result() || position < 0 ||
      position > static_cast<int>(Views->Reviewed.size())) {
    return;
  }
  // Only within the game reviewed: the list must still hold its moves.
  const auto& reviewed = Views->Reviewed;
  if (MovesRecorded < reviewed.size()) {
    return;
  }
  for (std::size_t i = 0; i < reviewed.size(); ++i) {
    if (Moves[i].Index != reviewed[i].first || Moves[i].Player != reviewed[i].second) {
      return;
    }
  }
  // Back: a step back from one move past the target replays the moves up to it, as
  // every step back does; forward: step by step.
  if (position < MovesPlayed) {
    MovesPlayed = static_cast<std::uint16_t>(position + 1);
    N18Click();
  }
  while (MovesPlayed < position) {
    N28Click();
  }
  FollowPosition();
}

void TForm1::ReviewSave() {
  if (!ReviewPanel1.Result()) {
    return;
  }
  ReviewDialog.Title = txt::Tr(txt::ReviewSaveTitle);
  ReviewDialog.Filter = txt::Tr(txt::ReviewSaveFilter);
  ReviewDialog.DefaultExt = "txt";
  ReviewDialog.OverwritePrompt = true;
  ReviewDialog.FileMustExist = false;
  if (!Host.ExecuteSaveDialog(ReviewDialog)) {
    return;
  }
  exchange::SaveLinesFile(*this, ReviewDialog.FileName,
                          analysis::ReviewText(*ReviewPanel1.Result()));
}
