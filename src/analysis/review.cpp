// The review: a walk through the game's positions on a copy, each valued by the chosen
// source, the losses measured against the best move, and the curve for the graph.

#include "analysis/Review.h"

#include "analysis/LevelAnalysis.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace analysis {

void RestoreRedoTail(TGameEngine& copy, const TGameEngine& original) {
  // As the list holds them, for the forward command to replay.
  for (int i = original.MovesPlayed; i < original.MovesRecorded; ++i) {
    copy.Moves[i].Index = original.Moves[i].Index;
    copy.Moves[i].Player = original.Moves[i].Player;
  }
  copy.MovesRecorded = original.MovesRecorded;
}

GameWalk::GameWalk(const TGameEngine& game) : Walker(game), Total(game.MovesRecorded) {
  RestoreRedoTail(Walker, game);
  if (Walker.MovesPlayed > 0) {
    // StepBack from one move on the board replays nothing: the empty board.
    Walker.MovesPlayed = 1;
    Walker.StepBack();
  }
}

TGameEngine GameWalk::Position() const {
  TGameEngine position = Walker;
  if (position.MovesPlayed < Total) {
    // In edit mode one side may have moved twice running: the move is judged for the
    // side that made it.
    position.Player = Walker.Moves[Walker.MovesPlayed].Player;
    position.Opponent = NextPlayer[position.Player];
  }
  return position;
}

Evaluator LevelEvaluator(int threads) {
  Evaluator e;
  e.Judge = [threads](const TGameEngine& position, std::uint16_t played, bool,
                      const std::atomic<bool>* stop) {
    PositionVerdict verdict;
    const std::vector<CandidateValue> values = LevelValues(position, stop, threads);
    if (values.empty()) {
      return verdict;
    }
    const std::uint16_t best = BestCell(values);
    const auto it = std::find_if(values.begin(), values.end(),
                                 [played](const CandidateValue& v) { return v.Cell == played; });
    std::optional<std::int64_t> playedValue;
    if (it != values.end()) {
      playedValue = it->Value;
    } else {
      // A move off the candidates still has a value: the search tries any empty cell.
      playedValue = LevelValueOf(position, played, stop);
    }
    if (!playedValue) {
      return verdict;
    }
    verdict.Valued = true;
    verdict.Best = best;
    for (const CandidateValue& v : values) {
      if (v.Cell == best) {
        verdict.BestValue = v.Value;
      }
    }
    verdict.PlayedValue = *playedValue;
    verdict.RootValue = verdict.BestValue;
    // A move better than every candidate is the best there was.
    if (verdict.PlayedValue > verdict.BestValue) {
      verdict.Best = played;
      verdict.BestValue = verdict.PlayedValue;
    }
    return verdict;
  };
  return e;
}

namespace {

// The level's units: DotValue in MoveValue, scaled as the search scales a gain.
std::int64_t DotUnitOf(const TGameEngine& game) {
  return LevelDotUnit(game);
}

void CompleteLevelEvaluator(Evaluator& e, const TGameEngine& game) {
  const std::int64_t unit = DotUnitOf(game);
  if (!e.Format) {
    e.Format = [unit](std::int64_t v) { return FormatLevelValue(v, unit); };
  }
  if (!e.Units) {
    e.Units = [unit](std::int64_t v) { return static_cast<double>(v) / static_cast<double>(unit); };
  }
  if (!e.FormatLoss) {
    e.FormatLoss = [format = e.Format](std::int64_t loss) {
      // A loss is never below 0; its sign says nothing.
      std::string text = format(loss);
      if (!text.empty() && text[0] == '+') {
        text.erase(0, 1);
      }
      return text;
    };
  }
  if (e.MarkFrom == 0) {
    // Half a dot: a capture missed or allowed, less what the static values tell apart.
    e.MarkFrom = unit / 2;
  }
}

} // namespace

std::optional<Review> ReviewGame(const TGameEngine& game, const Evaluator& given,
                                 const std::function<void(int, int)>& progress,
                                 const std::atomic<bool>* stop) {
  Evaluator evaluator = given;
  CompleteLevelEvaluator(evaluator, game);
  Review review;
  review.BoardMax = game.BoardMax;
  review.Format = evaluator.Format;
  review.FormatLoss = evaluator.FormatLoss;

  // 1. Every position valued for the move made there.
  GameWalk walk(game);
  const int total = walk.Moves();
  std::vector<int> scoreLead; // player 1's lead in captured dots, position by position
  std::vector<bool> judgedByNext;
  while (walk.At() < total) {
    if (stop != nullptr && stop->load()) {
      return std::nullopt;
    }
    const MoveRecord& next = walk.NextMove();
    ReviewMove move;
    move.Number = walk.At() + 1;
    move.Player = next.Player;
    move.Played = next.Index;
    const TGameEngine position = walk.Position();
    // The next move, by the other side, values this one.
    const bool fromNext =
        evaluator.PlayedFromNext && walk.At() + 1 < total &&
        walk.Current().Moves[static_cast<std::size_t>(walk.At()) + 1].Player != next.Player;
    judgedByNext.push_back(fromNext);
    move.Verdict = evaluator.Judge(position, next.Index, !fromNext, stop);
    if (stop != nullptr && stop->load()) {
      return std::nullopt;
    }
    scoreLead.push_back(game.Kind().Encloses
                            ? walk.Current().UserInfo.Score[1] - walk.Current().UserInfo.Score[2]
                            : 0);
    review.Moves.push_back(move);
    walk.Forward();
    if (progress) {
      progress(static_cast<int>(review.Moves.size()), total);
    }
  }

  // 2. The losses, against the next position where the source asks for it.
  for (std::size_t k = 0; k < review.Moves.size(); ++k) {
    ReviewMove& move = review.Moves[k];
    if (!move.Verdict.Valued) {
      continue;
    }
    if (judgedByNext[k] && move.Played != move.Verdict.Best) {
      const ReviewMove& next = review.Moves[k + 1];
      if (!next.Verdict.Valued) {
        move.Verdict.Valued = false;
        continue;
      }
      move.Verdict.PlayedValue = -next.Verdict.RootValue;
      if (move.Verdict.PlayedValue > move.Verdict.BestValue) {
        move.Verdict.Best = move.Played;
        move.Verdict.BestValue = move.Verdict.PlayedValue;
      }
    }
    move.Loss = std::max<std::int64_t>(0, move.Verdict.BestValue - move.Verdict.PlayedValue);
  }

  // 3. The moves that lost the most: the largest losses from the least that counts.
  std::vector<ReviewMove*> byLoss;
  for (ReviewMove& move : review.Moves) {
    if (move.Verdict.Valued && move.Loss >= evaluator.MarkFrom) {
      byLoss.push_back(&move);
    }
  }
  std::stable_sort(byLoss.begin(), byLoss.end(),
                   [](const ReviewMove* a, const ReviewMove* b) { return a->Loss > b->Loss; });
  for (std::size_t i = 0; i < byLoss.size() && i < static_cast<std::size_t>(MostMarked); ++i) {
    byLoss[i]->Marked = true;
  }

  // 4. The curve for player 1: the best value before each move, and after the last
  // the value of the move that was played.
  const auto forPlayer1 = [](std::uint8_t player, double v) { return player == 1 ? v : -v; };
  for (std::size_t k = 0; k < review.Moves.size(); ++k) {
    const ReviewMove& move = review.Moves[k];
    if (!move.Verdict.Valued) {
      review.Curve.emplace_back();
      continue;
    }
    const double lead = evaluator.CountsScore ? 0.0 : scoreLead[k];
    review.Curve.emplace_back(lead +
                              forPlayer1(move.Player, evaluator.Units(move.Verdict.BestValue)));
  }
  if (!review.Moves.empty()) {
    const ReviewMove& last = review.Moves.back();
    if (last.Verdict.Valued) {
      const double lead = evaluator.CountsScore ? 0.0 : scoreLead.back();
      review.Curve.emplace_back(lead +
                                forPlayer1(last.Player, evaluator.Units(last.Verdict.PlayedValue)));
    } else {
      review.Curve.emplace_back();
    }
  } else {
    review.Curve.emplace_back();
  }
  if (evaluator.SmoothCurve) {
    const std::vector<std::optional<double>> raw = review.Curve;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      if (!raw[k]) {
        continue;
      }
      double sum = 2 * *raw[k];
      double weight = 2;
      for (const std::size_t j : {k - 1, k + 1}) {
        if (j < raw.size() && raw[j]) {
          sum += *raw[j];
          weight += 1;
        }
      }
      review.Curve[k] = sum / weight;
    }
  }
  return review;
}

std::string CellText(int boardMax, std::uint16_t cell) {
  const int width = boardMax + 1;
  return std::to_string(cell / width) + "," + std::to_string(cell % width);
}

std::string FormatLevelValue(std::int64_t value, std::int64_t dotUnit) {
  // Hundredths of a dot, rounded half away from zero, in whole numbers only.
  const std::int64_t magnitude = (std::llabs(value) * 100 + dotUnit / 2) / dotUnit;
  char text[32];
  std::snprintf(text, sizeof text, "%s%" PRId64 ".%02" PRId64,
                magnitude == 0 ? "" : (value < 0 ? "-" : "+"), magnitude / 100, magnitude % 100);
  return text;
}

std::string ShortLevelValue(std::int64_t value, std::int64_t dotUnit) {
  const std::int64_t tenths = (std::llabs(value) * 10 + dotUnit / 2) / dotUnit;
  std::string text = tenths != 0 && value < 0 ? "-" : "";
  text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += "." + std::to_string(tenths % 10);
  }
  return text;
}

std::string ReviewLineText(const Review& review, const ReviewMove& move) {
  std::string line = std::to_string(move.Number) + " " + std::to_string(move.Player) + " " +
                     CellText(review.BoardMax, move.Played);
  if (move.Verdict.Valued) {
    line += " " + review.Format(move.Verdict.PlayedValue) + " " +
            CellText(review.BoardMax, move.Verdict.Best) + " " +
            review.Format(move.Verdict.BestValue) + " " + review.FormatLoss(move.Loss);
  } else {
    line += " - - - -";
  }
  if (move.Marked) {
    line += " ??";
  }
  return line;
}

std::vector<std::string> ReviewText(const Review& review) {
  std::vector<std::string> lines;
  for (const ReviewMove& move : review.Moves) {
    lines.push_back(ReviewLineText(review, move));
  }
  return lines;
}

} // namespace analysis
