// The strong opponent measured: matches against the levels from short openings, each
// played with both colours, scored with their error; matches against itself at growing
// thinking times; the tactical suites of bench/strong_suites.txt solved at two times;
// and nodes per second beside the levels' trial moves per second, on the same positions
// in the same run.
//
//   bench_strong [--match NAME]... [--openings N] [--time-ms T] [--threads N]
//                [--parallel N] [--scaling] [--scaling-on NAME] [--suites] [--speed]
//                [--seed S] [--log] [--games DIR]
//
// Without a part named, a short run of each: a few openings of every match at 100 ms a
// move, the suites at 100 ms, and the speed. --parallel plays that many games at once
// (each engine on its own threads). The level always searches on one thread: its moves
// do not depend on its threads, and the machine is shared.

#include "strong/Strong.h"
#include "strong/dots/Position.h"
#include "strong/dots/Searcher.h"
#include "strong/dots/Tactics.h"
#include "strong/lines/Position.h"
#include "strong/lines/Searcher.h"
#include "support/Fixture.h"
#include "support/Percentile.h"
#include "system/UsableCpus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Setting {
  const char* Name;
  std::uint8_t Kind;
  int Lines;
  int LineLength;
  int Level;
};

const Setting Settings[] = {
    {"lines15-level4", KindLines, 15, 5, 4}, {"lines15-level3", KindLines, 15, 5, 3},
    {"lines10-level4", KindLines, 10, 5, 4}, {"dots16-level4", KindDots, 16, 5, 4},
    {"dots10-level5", KindDots, 10, 5, 5},   {"dots32-level3", KindDots, 32, 5, 3},
};

struct Options {
  std::vector<std::string> Matches;
  int Openings = 0; // 0: the part's own default
  int TimeMs = 0;   // 0: the part's own default
  int Threads = 1;
  int Parallel = 1;
  bool Scaling = false;
  bool Suites = false;
  bool Speed = false;
  bool Log = false;                         // a line for every finished game
  std::string ScalingOn = "lines15-level4"; // the board and game of --scaling
  std::string Games;                        // a folder for the record of every game
  std::uint64_t Seed = 1;
};

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The strong engine, which takes either game to its own searcher.
strong::Result StrongThink(strong::Engine& engine, const strong::Game& game,
                           const strong::Limits& limits) {
  return engine.Think(game, limits, {}, nullptr);
}

strong::Game GameOf(const TForm1& f) {
  strong::Game g;
  g.Kind = f.GameKind;
  g.Lines = f.BoardMax + 1;
  g.LineLength = f.LineLength;
  const int width = f.BoardMax + 1;
  for (int i = 0; i < f.MovesPlayed; ++i) {
    g.Moves.push_back({f.Moves[i].Player, f.Moves[i].Index / width, f.Moves[i].Index % width});
  }
  g.ToMove = f.Player;
  return g;
}

// Short openings: three stones near the middle (two dots each for the dots game), the
// same list for a seed, no two alike.
std::vector<std::vector<fixture::Move>> Openings(const Setting& s, int count, std::uint64_t seed) {
  std::vector<std::vector<fixture::Move>> openings;
  std::set<std::vector<int>> seen;
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 12345;
  auto next = [&state](int n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
  };
  const int middle = s.Lines / 2;
  const bool rows = KindRow(s.Kind).CompletesRows;
  const int stones = rows ? 3 : 4;
  for (int tries = 0; static_cast<int>(openings.size()) < count && tries < 100000; ++tries) {
    std::vector<fixture::Move> moves;
    std::vector<int> key;
    std::set<std::pair<int, int>> used;
    for (int k = 0; k < stones; ++k) {
      int r = 0;
      int c = 0;
      do {
        r = k == 0 && rows ? middle : middle - 2 + next(5);
        c = k == 0 && rows ? middle : middle - 2 + next(5);
      } while (used.count({r, c}) != 0);
      used.insert({r, c});
      moves.push_back({r, c, 1 + k % 2});
      key.push_back(r * 100 + c);
    }
    if (seen.insert(key).second) {
      openings.push_back(moves);
    }
  }
  return openings;
}

// One game's result from the strong side's view: 1 won, 0.5 drawn, 0 lost.
struct Outcome {
  double Score = 0;
  int Moves = 0;
  int Mine = 0;   // the dots game's score of the strong side
  int Theirs = 0; // and of its opponent
};

double ResultFor(const TForm1& f, int side) {
  if (KindRow(f.GameKind).CompletesRows) {
    if (!f.LineMade || f.MovesPlayed == 0) {
      return 0.5;
    }
    return f.Moves[f.MovesPlayed - 1].Player == side ? 1.0 : 0.0;
  }
  const int mine = f.UserInfo.Score[side];
  const int theirs = f.UserInfo.Score[3 - side];
  return mine > theirs ? 1.0 : mine < theirs ? 0.0 : 0.5;
}

// A player of one side: the level (Level > 0) or the strong engine at a time per move.
struct Player {
  int Level = 0;
  int TimeMs = 100;
  int Threads = 1;
};

Outcome PlayGame(const Setting& s, const std::vector<fixture::Move>& opening, const Player& first,
                 const Player& second, int strongSide, std::uint32_t seed,
                 const std::string& saveAs) {
  fixture::Game g(s.Kind, s.Lines - 1, s.LineLength);
  g.Host.MessageSink = nullptr;
  g.Form.Search.Threads = 1;
  g.Play(opening);
  // The program's own table size: a smaller one fills on many threads.
  strong::Engine one;
  strong::Engine two;
  const int limit = s.Lines * s.Lines;
  while (!g.Form.GameOver() && g.Form.MovesPlayed < limit) {
    const int side = g.Form.Player;
    const Player& p = side == 1 ? first : second;
    if (p.Level > 0) {
      g.Form.SetLevel(static_cast<std::uint8_t>(p.Level));
      g.Form.Randomize(++seed);
      const int before = g.Form.MovesPlayed;
      g.Form.ComputerMove();
      if (g.Form.MovesPlayed == before) {
        break;
      }
    } else {
      const strong::Limits limits{.TimeMs = p.TimeMs, .Threads = p.Threads, .Seed = seed};
      const auto r = StrongThink(side == 1 ? one : two, GameOf(g.Form), limits);
      if (!r.HasMove) {
        break;
      }
      g.Play({{r.Best.Row, r.Best.Column, side}});
    }
  }
  if (!saveAs.empty()) {
    g.Form.SavePosition(saveAs);
  }
  return {ResultFor(g.Form, strongSide), g.Form.MovesPlayed, g.Form.UserInfo.Score[strongSide],
          g.Form.UserInfo.Score[3 - strongSide]};
}

// The results of one side over a match: its score (draws count half) and how sure it is.
struct Tally {
  std::vector<double> Scores;
  int Wins = 0, Draws = 0, Losses = 0;
  void Add(double score) {
    Scores.push_back(score);
    (score == 1 ? Wins : score == 0 ? Losses : Draws) += 1;
  }
  double Mean() const {
    double sum = 0;
    for (const double x : Scores) {
      sum += x;
    }
    return Scores.empty() ? 0 : sum / static_cast<double>(Scores.size());
  }
  // The 95 % interval of the score (Wilson's, which stays honest at 0 and 100 %).
  std::pair<double, double> Interval() const {
    const double n = static_cast<double>(Scores.size());
    if (n == 0) {
      return {0, 1};
    }
    const double z = 1.96;
    const double p = Mean();
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
  }
};

// Games from every opening with both colours, several at once, scored for player a.
Tally Match(const Setting& s, const Player& a, const Player& b, int openings, const Options& o) {
  const auto list = Openings(s, openings, o.Seed);
  struct Job {
    std::size_t Opening;
    bool AFirst;
  };
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < list.size(); ++i) {
    jobs.push_back({i, true});
    jobs.push_back({i, false});
  }
  std::vector<double> scores(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t j = next++; j < jobs.size(); j = next++) {
      const Job& job = jobs[j];
      // The opening's three stones leave the second player to move.
      const Player& first = job.AFirst ? a : b;
      const Player& second = job.AFirst ? b : a;
      const auto seed = static_cast<std::uint32_t>(o.Seed * 7919 + j);
      const auto began = Clock::now();
      const std::string saveAs =
          o.Games.empty() ? std::string()
                          : o.Games + "/" + s.Name + "-" + std::to_string(job.Opening) +
                                (job.AFirst ? "a" : "b") + (s.Kind == KindDots ? ".gvl" : ".krn");
      const Outcome r =
          PlayGame(s, list[job.Opening], first, second, job.AFirst ? 1 : 2, seed, saveAs);
      scores[j] = r.Score;
      if (o.Log) {
        static std::mutex printing;
        const std::lock_guard<std::mutex> lock(printing);
        std::printf("  %s opening %zu, %s first: %.1f, %d moves, dots %d to %d, %.0f s\n", s.Name,
                    job.Opening, job.AFirst ? "a" : "b", r.Score, r.Moves, r.Mine, r.Theirs,
                    Ms(began) / 1000);
        std::fflush(stdout);
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, o.Parallel); ++t) {
    pool.emplace_back(work);
  }
  for (auto& t : pool) {
    t.join();
  }
  Tally tally;
  for (const double x : scores) {
    tally.Add(x);
  }
  return tally;
}

void PrintTally(const std::string& what, const Tally& t) {
  const auto [low, high] = t.Interval();
  std::printf("%-44s %3zu games  +%d =%d -%d  score %5.1f %% (95 %% interval %5.1f to %5.1f %%)\n",
              what.c_str(), t.Scores.size(), t.Wins, t.Draws, t.Losses, 100 * t.Mean(), 100 * low,
              100 * high);
  std::fflush(stdout);
}

void RunMatches(const Options& o) {
  const int openings = o.Openings > 0 ? o.Openings : 3;
  const int time = o.TimeMs > 0 ? o.TimeMs : 100;
  for (const Setting& s : Settings) {
    const bool named = std::find(o.Matches.begin(), o.Matches.end(), s.Name) != o.Matches.end();
    if (!named && !(o.Matches.empty() && s.Level == 4)) {
      continue;
    }
    const Player strongSide{0, time, o.Threads};
    const Player level{s.Level, 0, 1};
    PrintTally(std::string(s.Name) + " strong " + std::to_string(time) + " ms",
               Match(s, strongSide, level, openings, o));
  }
}

void RunScaling(const Options& o) {
  const Setting* chosen = &Settings[0];
  for (const Setting& setting : Settings) {
    if (o.ScalingOn == setting.Name) {
      chosen = &setting;
    }
  }
  const Setting& s = *chosen;
  const int openings = o.Openings > 0 ? o.Openings : 3;
  const int times[] = {100, 300, 1000, 3000};
  for (std::size_t i = 0; i + 1 < std::size(times); ++i) {
    const Player longer{0, times[i + 1], o.Threads};
    const Player shorter{0, times[i], o.Threads};
    PrintTally(std::string(s.Name) + " " + std::to_string(times[i + 1]) + " ms against " +
                   std::to_string(times[i]) + " ms",
               Match(s, longer, shorter, openings, o));
  }
}

// ---- Tactical suites ------------------------------------------------------------------

struct Puzzle {
  std::string Suite;
  std::string Name;
  strong::Game Game;
  // The dots game's puzzles name their right moves; five-in-a-row's are judged by search.
  std::vector<strong::Move> Answers;
};

// bench/strong_suites.txt: a line "suite SUITE NAME LINES ROW TOMOVE" starts a puzzle of
// five-in-a-row, "dots SUITE NAME LINES TOMOVE ROW,COL..." one of the dots game with its
// right moves; the rows of the board follow ("x", "o", "." for every cell, the dots
// played row by row), "#" starts a comment.
std::vector<Puzzle> ReadSuites(const std::string& file) {
  std::vector<Puzzle> puzzles;
  std::ifstream in(file);
  std::string text;
  int row = 0;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') {
      continue;
    }
    std::istringstream words(text);
    std::string first;
    words >> first;
    if (first == "suite") {
      Puzzle p;
      int toMove = 1;
      words >> p.Suite >> p.Name >> p.Game.Lines >> p.Game.LineLength >> toMove;
      p.Game.Kind = KindLines;
      p.Game.ToMove = static_cast<std::uint8_t>(toMove);
      puzzles.push_back(p);
      row = 0;
      continue;
    }
    if (first == "dots") {
      Puzzle p;
      int toMove = 1;
      words >> p.Suite >> p.Name >> p.Game.Lines >> toMove;
      p.Game.Kind = KindDots;
      p.Game.ToMove = static_cast<std::uint8_t>(toMove);
      std::string answer;
      while (words >> answer) {
        const auto comma = answer.find(',');
        if (comma != std::string::npos) {
          p.Answers.push_back(
              {p.Game.ToMove, std::atoi(answer.c_str()), std::atoi(answer.c_str() + comma + 1)});
        }
      }
      puzzles.push_back(p);
      row = 0;
      continue;
    }
    if (puzzles.empty()) {
      continue;
    }
    std::istringstream cells(text);
    std::string cell;
    int column = 0;
    while (cells >> cell) {
      if (cell == "x" || cell == "o") {
        puzzles.back().Game.Moves.push_back(
            {static_cast<std::uint8_t>(cell == "x" ? 1 : 2), row, column});
      }
      ++column;
    }
    ++row;
  }
  return puzzles;
}

strong::Game After(strong::Game g, const strong::Move& m) {
  g.Moves.push_back(m);
  g.ToMove = static_cast<std::uint8_t>(3 - m.Player);
  return g;
}

bool CompletesRow(const strong::Game& g, const strong::Move& m) {
  std::vector<std::vector<int>> board(static_cast<std::size_t>(g.Lines),
                                      std::vector<int>(static_cast<std::size_t>(g.Lines)));
  for (const auto& s : g.Moves) {
    board[static_cast<std::size_t>(s.Row)][static_cast<std::size_t>(s.Column)] = s.Player;
  }
  const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
  for (const auto& d : dirs) {
    int run = 1;
    for (const int sign : {-1, 1}) {
      for (int r = m.Row + sign * d[0], c = m.Column + sign * d[1];
           r >= 0 && c >= 0 && r < g.Lines && c < g.Lines &&
           board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == m.Player;
           r += sign * d[0], c += sign * d[1]) {
        ++run;
      }
    }
    if (run >= g.LineLength) {
      return true;
    }
  }
  return false;
}

// Whether a move solves its puzzle, checked by a deep search of fours rather than by one
// answer, since a position may have several winning moves.
bool Solves(const Puzzle& p, const strong::Move& m) {
  if (p.Game.Kind == KindDots) {
    return std::find(p.Answers.begin(), p.Answers.end(), m) != p.Answers.end();
  }
  if (CompletesRow(p.Game, m)) {
    return true;
  }
  const strong::Game next = After(p.Game, m);
  if (p.Suite == "win-in-one") {
    return false;
  }
  if (p.Suite == "block-four") {
    // Stopped when the opponent has no row to complete next (it may still win later).
    return strong::lines::FourWin(next, 1, 1000, nullptr) != strong::lines::WinIn(1);
  }
  if (p.Suite == "fours") {
    // Won if every reply leaves a win by fours; the replies worth trying are the blocks,
    // which the engine's own check of the opponent's fours lists: test them all.
    strong::lines::Searcher verifier(8);
    const auto replies =
        verifier.ValueMoves(next, {.TimeMs = 0, .Nodes = 200000, .Threads = 1}, nullptr);
    for (const auto& r : replies) {
      if (CompletesRow(next, r.Cell)) {
        return false;
      }
      if (strong::lines::FourWin(After(next, r.Cell), 40, 2000000, nullptr) == 0) {
        return false;
      }
    }
    return !replies.empty();
  }
  // Defences: afterwards the opponent's own search finds no forced win.
  strong::lines::Searcher verifier(8);
  const auto reply =
      verifier.Think(next, {.TimeMs = 0, .Nodes = 300000, .Threads = 1}, {}, nullptr);
  return !(reply.HasMove && strong::IsDecided(reply.Value) && reply.Value > 0);
}

void RunSuites(const Options& o) {
  const auto puzzles = ReadSuites(std::string(GORVEL_SOURCE_DIR) + "/bench/strong_suites.txt");
  if (puzzles.empty()) {
    std::printf("no puzzles in bench/strong_suites.txt\n");
    return;
  }
  std::vector<int> times = {100, 1000};
  if (o.TimeMs > 0) {
    times = {o.TimeMs};
  }
  for (const int time : times) {
    std::vector<std::string> suites;
    for (const auto& p : puzzles) {
      if (std::find(suites.begin(), suites.end(), p.Suite) == suites.end()) {
        suites.push_back(p.Suite);
      }
    }
    for (const auto& suite : suites) {
      int solved = 0;
      int total = 0;
      std::string missed;
      for (const auto& p : puzzles) {
        if (p.Suite != suite) {
          continue;
        }
        strong::Engine engine(64);
        const auto r = engine.Think(p.Game, {.TimeMs = time, .Threads = o.Threads}, {}, nullptr);
        ++total;
        if (r.HasMove && Solves(p, r.Best)) {
          ++solved;
        } else {
          missed += " " + p.Name;
        }
      }
      std::printf("suite %-14s at %5d ms: %3d of %3d solved (%5.1f %%)%s%s\n", suite.c_str(), time,
                  solved, total, 100.0 * solved / std::max(total, 1),
                  missed.empty() ? "" : "  missed:", missed.c_str());
      std::fflush(stdout);
    }
  }
}

// ---- Speed ------------------------------------------------------------------------------

// A middle game: the opening, then moves of level 3 against itself.
void RunSpeedOn(const Setting& s, int premoves, const Options& o) {
  const int time = o.TimeMs > 0 ? o.TimeMs : 300;
  const int all = cpus::Usable();
  std::vector<double> one;
  std::vector<double> many;
  std::vector<double> level;
  std::vector<double> ratio;
  std::vector<double> speedUp;
  const auto list = Openings(s, o.Openings > 0 ? o.Openings : 6, o.Seed + 100);
  for (std::size_t i = 0; i < list.size(); ++i) {
    fixture::Game g(s.Kind, s.Lines - 1, s.LineLength);
    g.Host.MessageSink = nullptr;
    g.Form.Search.Threads = 1;
    g.Play(list[i]);
    g.Form.SetLevel(3);
    for (int m = 0; m < premoves && !g.Form.GameOver(); ++m) {
      g.Form.Randomize(static_cast<std::uint32_t>(i * 100 + m));
      g.Form.ComputerMove();
    }
    if (g.Form.GameOver()) {
      continue;
    }
    const strong::Game position = GameOf(g.Form);
    double nps[2] = {};
    for (int k = 0; k < 2; ++k) {
      strong::Engine engine(64);
      const auto start = Clock::now();
      const auto r =
          engine.Think(position, {.TimeMs = time, .Threads = k == 0 ? 1 : all}, {}, nullptr);
      nps[k] = static_cast<double>(r.Nodes) * 1000.0 / std::max(Ms(start), 0.001);
    }
    // The level's search on the same position, one thread, its trial moves counted.
    g.Form.SetLevel(static_cast<std::uint8_t>(s.Level));
    g.Form.Randomize(7);
    g.Form.Search.NodeCount = 0;
    const auto start = Clock::now();
    g.Form.ComputerMove();
    const double tps =
        static_cast<double>(g.Form.Search.NodeCount) * 1000.0 / std::max(Ms(start), 0.001);
    one.push_back(nps[0]);
    many.push_back(nps[1]);
    level.push_back(tps);
    ratio.push_back(nps[0] / std::max(tps, 1.0));
    speedUp.push_back(nps[1] / std::max(nps[0], 1.0));
  }
  auto line = [](const char* what, const std::vector<double>& v) {
    std::printf("%-46s median %10.0f (p5 %10.0f, p95 %10.0f)\n", what, Percentile(v, 0.5),
                Percentile(v, 0.05), Percentile(v, 0.95));
  };
  std::printf("speed on %zu middle games of %s, %d ms a move, %d threads available\n", one.size(),
              s.Name, time, all);
  line("strong nodes per second, 1 thread", one);
  line("strong nodes per second, all threads", many);
  line("level trial moves per second, 1 thread", level);
  std::printf("%-46s median %10.2f (p5 %10.2f, p95 %10.2f)\n",
              "strong nodes / level trial moves, 1 thread", Percentile(ratio, 0.5),
              Percentile(ratio, 0.05), Percentile(ratio, 0.95));
  std::printf("%-46s median %10.2f (p5 %10.2f, p95 %10.2f)\n", "speed-up of all threads",
              Percentile(speedUp, 0.5), Percentile(speedUp, 0.05), Percentile(speedUp, 0.95));
  std::fflush(stdout);
}

void RunSpeed(const Options& o) {
  // Five-in-a-row after twelve moves; the dots game after forty, when captures are near.
  RunSpeedOn(Settings[0], 12, o);
  RunSpeedOn(Settings[3], 40, o);
}

// ---- Making the suites ------------------------------------------------------------------

std::string Picture(const strong::Game& g) {
  std::vector<std::string> rows(static_cast<std::size_t>(g.Lines),
                                std::string(static_cast<std::size_t>(g.Lines), '.'));
  for (const auto& m : g.Moves) {
    rows[static_cast<std::size_t>(m.Row)][static_cast<std::size_t>(m.Column)] =
        m.Player == 1 ? 'x' : 'o';
  }
  std::string text;
  for (const auto& r : rows) {
    for (std::size_t c = 0; c < r.size(); ++c) {
      text += c == 0 ? "" : " ";
      text += r[c];
    }
    text += '\n';
  }
  return text;
}

// Positions of games of the strong engine against itself on a small budget, sorted into
// the suites by what the position holds; prints them in the suites' format.
void MakeSuites(const Options& o, int perSuite) {
  const Setting& s = Settings[0];
  std::map<std::string, int> found;
  const auto list = Openings(s, 400, o.Seed + 500);
  for (std::size_t i = 0; i < list.size(); ++i) {
    fixture::Game g(s.Kind, s.Lines - 1, s.LineLength);
    g.Host.MessageSink = nullptr;
    g.Form.Search.Threads = 1;
    g.Play(list[i]);
    strong::lines::Searcher searcher(16);
    while (!g.Form.GameOver()) {
      const strong::Game position = GameOf(g.Form);
      strong::lines::Position p;
      p.Reset(position.Lines, position.LineLength);
      for (const auto& m : position.Moves) {
        p.MakeAs(p.At(m.Row, m.Column), m.Player);
      }
      p.SetToMove(position.ToMove);
      const int me = p.ToMove();
      const int opp = 3 - me;
      using namespace strong::lines;
      std::string suite;
      std::string name;
      if (p.ThreatCount(me, ThreatFive) > 0) {
        suite = "win-in-one";
      } else if (p.ThreatCount(opp, ThreatFive) == 1) {
        suite = "block-four";
      } else if (p.ThreatCount(opp, ThreatFive) == 0) {
        std::vector<strong::Move> line;
        const int v = FourWin(position, 40, 3000000, &line);
        const int plies = v != 0 ? PliesToEnd(v) : 0;
        if (plies >= 7) {
          suite = "fours";
          name = std::to_string(plies) + "-plies";
        } else if (v == 0 && p.ThreatCount(opp, ThreatFlexFour) > 0 &&
                   p.ThreatsAtLeast(me, ThreatFour) == 0 && found["open-three"] < perSuite) {
          // Only the threes that can be stopped.
          strong::lines::Searcher judge(16);
          const auto values =
              judge.ValueMoves(position, {.TimeMs = 0, .Nodes = 200000, .Threads = 1}, nullptr);
          if (!values.empty() && values.front().Value > -strong::WinValue) {
            suite = "open-three";
          }
        }
      }
      if (!suite.empty() && found[suite] < perSuite) {
        ++found[suite];
        std::printf("suite %s %s%s%d %d %d %d\n%s\n", suite.c_str(), name.c_str(),
                    name.empty() ? "" : "-", found[suite], position.Lines, position.LineLength,
                    position.ToMove, Picture(position).c_str());
      }
      // Both sides on a budget small enough to let threats through now and then.
      const strong::Limits budget{
          .TimeMs = 0, .Nodes = 400, .Threads = 1, .Seed = i * 1000 + g.Form.MovesPlayed};
      const auto r = searcher.Think(position, budget, {}, nullptr);
      if (!r.HasMove) {
        break;
      }
      g.Play({{r.Best.Row, r.Best.Column, g.Form.Player}});
    }
  }
}

// Positions of the levels' games on 10 and 16 lines before their first capture and
// before half the board is full, sorted
// into the dots suites by what a deep capture search finds in them: a capture in one, a
// capture in two (a quiet move that leaves two threats or a threat that cannot be met), a
// longer forced capture (a ladder), an escape of own dots from a closing cell, and a
// capture of the enemy's that must be prevented. Only positions whose right moves are few
// and clearly better than the rest are kept; printed in the suites' format.
void MakeDotsSuites(const Options& o, int perSuite) {
  std::map<std::string, int> found;
  const Setting boards[] = {{"dots10", KindDots, 10, 5, 3}, {"dots16", KindDots, 16, 5, 3}};
  const auto allFound = [&] {
    int count = 0;
    for (const auto& f : found) {
      count += f.second == perSuite ? 1 : 0;
    }
    return count == 5;
  };
  for (int game = 0; game < 400 && !allFound(); ++game) {
    const Setting& s = boards[game % 2];
    const auto list = Openings(s, 1, o.Seed + 900 + static_cast<std::uint64_t>(game));
    fixture::Game g(s.Kind, s.Lines - 1, s.LineLength);
    g.Host.MessageSink = nullptr;
    g.Form.Search.Threads = 1;
    g.Play(list[0]);
    // One puzzle of a suite from a game: its next positions are much the same.
    std::set<std::string> taken;
    // Up to half the board: later the cells left are mostly inside someone's area.
    while (!g.Form.GameOver() && g.Form.UserInfo.Score[1] + g.Form.UserInfo.Score[2] == 0 &&
           2 * g.Form.MovesPlayed < s.Lines * s.Lines) {
      const strong::Game position = GameOf(g.Form);
      strong::dots::Position p;
      if (!strong::dots::Replay(position, p)) {
        break;
      }
      p.SetToMove(position.ToMove);
      // The picture plays its dots row by row: it must give the same board.
      strong::Game drawn = position;
      std::sort(drawn.Moves.begin(), drawn.Moves.end(), [](const auto& a, const auto& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
      });
      strong::dots::Position q;
      bool same = strong::dots::Replay(drawn, q);
      for (int cell = 0; same && cell < p.Stride() * p.Stride(); ++cell) {
        same = p.At(cell) == q.At(cell);
      }
      const int me = p.ToMoveNow();
      const int opp = 3 - me;
      // Every free cell near a dot, valued shallow and deep.
      std::vector<int> cells;
      std::vector<int> shallow;
      std::vector<int> deep;
      bool enemyCloses = false;
      bool complete = true;
      for (int i = 0; i < p.FreeCells(); ++i) {
        const int cell = p.FreeCell(i);
        bool near = false;
        for (int dr = -2; dr <= 2; ++dr) {
          for (int dc = -2; dc <= 2; ++dc) {
            const int r = p.RowOf(cell) + dr;
            const int c = p.ColOf(cell) + dc;
            const auto b = r >= 0 && c >= 0 && r < s.Lines && c < s.Lines ? p.At(p.CellOf(r, c))
                                                                          : std::uint8_t{0};
            near = near || b == 1 || b == 2;
          }
        }
        if (!near || !same) {
          continue;
        }
        enemyCloses = enemyCloses || (p.Links(cell, opp) >= 2 && p.Captures(opp, cell));
        strong::dots::Tactics quick(200000);
        strong::dots::Tactics full(300000);
        cells.push_back(cell);
        shallow.push_back(quick.MoveValue(p, cell, 3));
        deep.push_back(full.MoveValue(p, cell, 7));
        complete = complete && !quick.Aborted && !full.Aborted;
      }
      const int best = cells.empty() ? 0 : *std::max_element(deep.begin(), deep.end());
      std::vector<strong::Move> answers;
      std::vector<int> others;
      int bestShallow = -1000;
      bool immediate = false;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        if (deep[k] == best) {
          answers.push_back({static_cast<std::uint8_t>(me), p.RowOf(cells[k]), p.ColOf(cells[k])});
          strong::dots::Position after;
          after.CopyFrom(p);
          after.Play(me, cells[k]);
          immediate = immediate || after.Score(me) > 0;
          bestShallow = std::max(bestShallow, shallow[k]);
        } else {
          others.push_back(deep[k]);
        }
      }
      std::sort(others.begin(), others.end());
      const int typical = others.empty() ? best : others[others.size() / 2];
      std::string suite;
      if (complete && !answers.empty() && answers.size() <= 3 && typical < best) {
        if (best > 0 && immediate) {
          suite = "dots-capture-one";
        } else if (best > 0 && bestShallow > 0) {
          suite = "dots-capture-two";
        } else if (best > 0) {
          suite = "dots-ladder";
        } else if (enemyCloses) {
          suite = "dots-escape";
        } else {
          suite = "dots-prevent";
        }
      }
      if (!suite.empty() && found[suite] < perSuite && taken.insert(suite).second) {
        ++found[suite];
        std::printf("dots %s %d %d %d", suite.c_str(), found[suite], position.Lines,
                    position.ToMove);
        for (const auto& a : answers) {
          std::printf(" %d,%d", a.Row, a.Column);
        }
        std::printf("\n# the right moves win %d, the others %d (median)\n%s\n", best, typical,
                    Picture(position).c_str());
        std::fflush(stdout);
      }
      g.Form.SetLevel(static_cast<std::uint8_t>(2 + (g.Form.MovesPlayed + game) % 2));
      g.Form.Randomize(static_cast<std::uint32_t>(game * 1000 + g.Form.MovesPlayed));
      const int before = g.Form.MovesPlayed;
      g.Form.ComputerMove();
      if (g.Form.MovesPlayed == before) {
        break;
      }
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  Options o;
  bool any = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--match" && more) {
      o.Matches.emplace_back(argv[++i]);
      any = true;
    } else if (a == "--openings" && more) {
      o.Openings = std::atoi(argv[++i]);
    } else if (a == "--time-ms" && more) {
      o.TimeMs = std::atoi(argv[++i]);
    } else if (a == "--threads" && more) {
      o.Threads = std::atoi(argv[++i]);
    } else if (a == "--parallel" && more) {
      o.Parallel = std::atoi(argv[++i]);
    } else if (a == "--seed" && more) {
      o.Seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--scaling-on" && more) {
      o.ScalingOn = argv[++i];
      o.Scaling = any = true;
    } else if (a == "--games" && more) {
      o.Games = argv[++i];
    } else if (a == "--log") {
      o.Log = true;
    } else if (a == "--scaling") {
      o.Scaling = any = true;
    } else if (a == "--suites") {
      o.Suites = any = true;
    } else if (a == "--speed") {
      o.Speed = any = true;
    } else if (a == "--make-dots-suites" && more) {
      MakeDotsSuites(o, std::atoi(argv[++i]));
      return 0;
    } else if (a == "--make-suites" && more) {
      MakeSuites(o, std::atoi(argv[++i]));
      return 0;
    } else if (a.rfind("--benchmark", 0) == 0) {
      // bench.sh hands its arguments to every program; these are not ours.
    } else {
      std::cerr << "usage: bench_strong [--match NAME]... [--openings N] [--time-ms T] "
                   "[--threads N] [--parallel N] [--scaling] [--scaling-on NAME] [--suites] "
                   "[--speed] [--seed S] "
                   "[--log] [--games DIR]\n";
      return 1;
    }
  }
  if (!any) {
    Options quick = o;
    quick.TimeMs = 100;
    RunSuites(quick);
    RunMatches(o);
    RunSpeed(o);
    return 0;
  }
  if (!o.Matches.empty()) {
    RunMatches(o);
  }
  if (o.Scaling) {
    RunScaling(o);
  }
  if (o.Suites) {
    RunSuites(o);
  }
  if (o.Speed) {
    RunSpeed(o);
  }
  return 0;
}
