#pragma once
// The review of a game: every position of the move list valued, the move played set
// against the best one, the moves that lost the most marked, and the evaluation along
// the game for the graph. The text form is what the window saves and gorvel-cli prints.

#include "game/GameEngine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace analysis {

// What one source thinks of one position: its best move and value, and the value of the
// move that was played there, all for the side to move.
struct PositionVerdict {
  bool Valued = false;
  std::uint16_t Best = NoCell;
  std::int64_t BestValue = 0;
  std::int64_t PlayedValue = 0;
  // The position's own value for the side to move, as the source's search of it gives it:
  // what the move before it is valued by when the source asks for that.
  std::int64_t RootValue = 0;
};

// A source of values and how its values read.
struct Evaluator {
  // Values one position for the move played there; may run on any thread. Without
  // playedToo the played move's value is left to the next position (PlayedFromNext).
  std::function<PositionVerdict(const TGameEngine& position, std::uint16_t played, bool playedToo,
                                const std::atomic<bool>* stop)>
      Judge;
  // "+1.25": a value as the window and the text show it.
  std::function<std::string(std::int64_t value)> Format;
  // "1.25": a loss, never below 0 (unset: Format without its sign).
  std::function<std::string(std::int64_t loss)> FormatLoss;
  // A value in the units of the graph (a captured dot, a completed row).
  std::function<double(std::int64_t value)> Units;
  // The least loss that marks a move (0: half a dot of the level's values), and whether
  // the values already count the score of the game (else the graph adds it).
  std::int64_t MarkFrom = 0;
  bool CountsScore = false;
  // The value of a move played other than the best is the next position's RootValue,
  // turned round, where there is a next position of the other side: a source whose
  // values of the moves it barely looked at are rough judges a move by the search of the
  // position it made.
  bool PlayedFromNext = false;
  // Whether the values lean to the side to move: the graph then shows each point as the
  // mean of it and its neighbours, weighted 1, 2, 1, which cancels a lean that changes
  // sides with every move.
  bool SmoothCurve = false;
};

// The level's search of position's level: its exact root values.
Evaluator LevelEvaluator(int threads = 1);

struct ReviewMove {
  int Number = 0; // 1 for the first move
  std::uint8_t Player = 1;
  std::uint16_t Played = 0;
  PositionVerdict Verdict;
  std::int64_t Loss = 0; // best value less the played one; 0 without values
  bool Marked = false;
};

struct Review {
  int BoardMax = 0;
  std::vector<ReviewMove> Moves;
  // The evaluation for player 1 before each move and after the last: Moves.size() + 1
  // points, none where the position has no value.
  std::vector<std::optional<double>> Curve;
  // Every value as text, through the evaluator that made it.
  std::function<std::string(std::int64_t)> Format;
  std::function<std::string(std::int64_t)> FormatLoss;
};

// The most moves marked as the ones that lost the most.
constexpr int MostMarked = 5;

// The whole move list of game (the moves undone for redo too), valued position by
// position. progress(done, total) after each position, from the thread that runs this.
// Stopped: nullopt.
std::optional<Review> ReviewGame(const TGameEngine& game, const Evaluator& evaluator,
                                 const std::function<void(int done, int total)>& progress = {},
                                 const std::atomic<bool>* stop = nullptr);

// The copy of an engine keeps only the moves on the board: this puts the moves of
// original undone for redo back into its copy.
void RestoreRedoTail(TGameEngine& copy, const TGameEngine& original);

// The game's positions one by one, from the empty board to the end of the move list
// (redo tail included), each a copy with the player of its next move to move.
class GameWalk {
public:
  explicit GameWalk(const TGameEngine& game);
  int Moves() const { return Total; }
  int At() const { return Walker.MovesPlayed; }
  // The position before move At() + 1, its mover to move.
  TGameEngine Position() const;
  const MoveRecord& NextMove() const { return Walker.Moves[Walker.MovesPlayed]; }
  void Forward() { Walker.StepForward(); }
  const TGameEngine& Current() const { return Walker; }

private:
  TGameEngine Walker;
  int Total = 0;
};

// "12 2 7,8 -1.00 6,9 +0.00 1.00 ??": number, player, move, its value, the best move, its
// value, the loss, and the mark; "-" for a value the position has not.
std::string ReviewLineText(const Review& review, const ReviewMove& move);
std::vector<std::string> ReviewText(const Review& review);

// "7,8": row and column as the status bar shows them.
std::string CellText(int boardMax, std::uint16_t cell);

// The level's values in dots: "+1.25", "-0.50", "0.00".
std::string FormatLevelValue(std::int64_t value, std::int64_t dotUnit);
// The same, short enough for a cell of the board: tenths, and whole numbers without
// them ("1", "-0.5", "16", "0").
std::string ShortLevelValue(std::int64_t value, std::int64_t dotUnit);

} // namespace analysis
