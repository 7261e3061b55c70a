// Computer-against-computer games: every answer of the bounded search timed, and the
// reference search timed beside it on the same position, in the same run, so that the
// figures are ratios measured side by side. Also the parallel speed-up over one thread,
// on the positions with at least 16 root candidates.
//
//   bench_games [--games N] [--moves N | --whole] [--cap-ms T] [--threads N]
//               [--setting NAME]...
//
// By default one short game per setting; --games and --moves make it longer, --whole
// plays every game to its end. The reference may take minutes on one position, so it is
// stopped after --cap-ms (1000 by default) and its time is then a lower bound, marked
// ">=" and counted as capped. Beside the figures of all answers: the ratio on the
// positions where the reference took a second or more, and the speed-up over one thread
// on the slowest quarter of the positions.

#include "support/Fixture.h"
#include "support/Percentile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Setting {
  const char* Name;
  std::uint8_t Kind;
  int BoardMax;
  int LineLength;
  int Level;
  // Moves played at OpeningLevel before the measured ones, to reach a crowded board.
  int OpeningMoves;
  int OpeningLevel;
  // Measured moves per game in the default run.
  int Moves;
};

// Five-in-a-row at the highest level of each board size, rows of 4 and 6 beside 5 on two
// of them, and the default level on boards of 15 to 64 lines.
const Setting Settings[] = {
    {"dots16-level4", KindDots, 15, 5, 4, 0, 4, 12},
    {"dots10-level5", KindDots, 9, 5, 5, 0, 5, 12},
    {"dots16-level3", KindDots, 15, 5, 3, 0, 3, 20},
    {"dots64-level3-150dots", KindDots, 63, 5, 3, 150, 2, 8},
    {"lines4-level8", KindLines, 3, 5, 8, 0, 8, 8},
    {"lines7-level6", KindLines, 6, 5, 6, 0, 6, 8},
    {"lines10-level5", KindLines, 9, 5, 5, 0, 5, 8},
    {"lines10-level5-rows4", KindLines, 9, 4, 5, 0, 5, 8},
    {"lines10-level5-rows6", KindLines, 9, 6, 5, 0, 5, 8},
    {"lines15-level4", KindLines, 14, 5, 4, 0, 4, 10},
    {"lines15-level4-rows4", KindLines, 14, 4, 4, 0, 4, 8},
    {"lines15-level4-rows6", KindLines, 14, 6, 4, 0, 4, 8},
    {"lines16-level4", KindLines, 15, 5, 4, 0, 4, 8},
    {"lines15-level3", KindLines, 14, 5, 3, 0, 3, 8},
    {"lines24-level3", KindLines, 23, 5, 3, 0, 3, 8},
    {"lines40-level3", KindLines, 39, 5, 3, 0, 3, 8},
    {"lines64-level3", KindLines, 63, 5, 3, 0, 3, 8},
};

struct Options {
  int Games = 1;
  int Moves = 0; // 0: the setting's own
  bool Whole = false;
  double CapMs = 1000;
  int Threads = 0; // 0: the hardware threads
  std::vector<std::string> Only;
};

// The thread counts of the speed-up figures; 0 stands for the hardware's threads.
constexpr int SpeedUpThreads[] = {1, 2, 4, 8, 0};

// A fresh program with the moves of another game played in edit mode.
std::unique_ptr<fixture::Game> Replay(const fixture::Game& from, const Setting& s) {
  auto g = std::make_unique<fixture::Game>(s.Kind, s.BoardMax, s.LineLength);
  const TForm1& f = from.Form;
  const int width = f.BoardMax + 1;
  std::vector<fixture::Move> moves;
  for (int i = 0; i < f.MovesPlayed; ++i) {
    moves.push_back({f.Moves[i].Index / width, f.Moves[i].Index % width, f.Moves[i].Player});
  }
  g->Play(moves);
  g->Form.SetLevel(static_cast<std::uint8_t>(s.Level));
  g->Host.Messages.clear();
  return g;
}

struct Timing {
  double Ms = 0;
  bool Capped = false;
  // When the cap stopped the search: from then to Ms the search was winding down.
  double StoppedAtMs = 0;
  std::uint16_t Cell = NoCell;
};

Timing TimedMove(fixture::Game& g, std::uint32_t seed, double capMs) {
  TForm1& f = g.Form;
  f.Randomize(seed);
  const auto start = std::chrono::steady_clock::now();
  bool capped = false;
  double stoppedAt = 0;
  g.Host.ProcessMessagesHook = [&] {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (capMs > 0 && ms > capMs && !capped) {
      capped = true;
      stoppedAt = ms;
      f.StopRequested = true;
    }
  };
  const std::uint16_t before = f.MovesPlayed;
  f.ComputerMove();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  g.Host.ProcessMessagesHook = nullptr;
  Timing t{ms, capped, stoppedAt, NoCell};
  if (f.MovesPlayed == before + 1) {
    t.Cell = f.Moves[before].Index;
  }
  return t;
}

void RunSetting(const Setting& s, const Options& o) {
  // Per position with work to share: the one-thread time and the speed-up of each count.
  std::vector<std::pair<double, std::vector<double>>> speedUps;
  std::vector<double> fast;
  std::vector<double> reference;
  std::vector<double> ratios;
  std::vector<double> slowRatios;
  std::vector<double> stopLatency;
  int capped = 0;
  int mismatches = 0;
  const int moves = o.Whole ? 1 << 20 : o.Moves > 0 ? o.Moves : s.Moves;
  for (int game = 0; game < o.Games; ++game) {
    fixture::Game g(s.Kind, s.BoardMax, s.LineLength);
    g.Host.MessageSink = nullptr;
    std::uint32_t seed = 1000u * static_cast<std::uint32_t>(game) + 17u;
    // The opening: the computer's own moves at a lower level, not measured.
    g.Form.SetLevel(static_cast<std::uint8_t>(s.OpeningLevel));
    for (int m = 0; m < s.OpeningMoves && !g.Form.GameOver(); ++m) {
      g.Form.Randomize(++seed);
      g.Form.ComputerMove();
    }
    g.Form.SetLevel(static_cast<std::uint8_t>(s.Level));
    for (int m = 0; m < moves && !g.Form.GameOver(); ++m) {
      ++seed;
      if (g.Form.MovesPlayed < 2) {
        g.Form.Randomize(seed);
        g.Form.ComputerMove();
        continue;
      }
      const auto before = Replay(g, s);
      auto ref = Replay(*before, s);
      ref->Form.Search.Exhaustive = true;
      const Timing r = TimedMove(*ref, seed, o.CapMs);
      g.Form.Search.Threads = o.Threads;
      const Timing b = TimedMove(g, seed, 0);
      if (b.Cell == NoCell) {
        break;
      }
      // The speed-up over one thread where there is work to share.
      if (g.Form.CandidateCount >= 16) {
        double one = 0;
        std::vector<double> ups;
        for (std::size_t k = 0; k < std::size(SpeedUpThreads); ++k) {
          auto again = Replay(*before, s);
          again->Form.Search.Threads =
              SpeedUpThreads[k] > 0
                  ? SpeedUpThreads[k]
                  : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
          const double ms = std::max(TimedMove(*again, seed, 0).Ms, 0.001);
          if (k == 0) {
            one = ms;
          } else {
            ups.push_back(one / ms);
          }
        }
        speedUps.emplace_back(one, ups);
      }
      // How long a stop takes to end a search that has half its time still to go: what
      // the window's Esc waits for.
      if (b.Ms >= 10) {
        auto stopped = Replay(*before, s);
        stopped->Form.Search.Threads = o.Threads;
        const Timing t = TimedMove(*stopped, seed, b.Ms / 2);
        if (t.Capped) {
          stopLatency.push_back(t.Ms - t.StoppedAtMs);
        }
      }
      fast.push_back(b.Ms);
      reference.push_back(r.Ms);
      ratios.push_back(r.Ms / std::max(b.Ms, 0.001));
      if (r.Ms >= 1000) {
        slowRatios.push_back(ratios.back());
      }
      capped += r.Capped ? 1 : 0;
      if (!r.Capped && r.Cell != b.Cell) {
        ++mismatches;
      }
    }
  }
  std::printf("%-22s %3zu moves  bounded ms median %8.1f p95 %8.1f max %8.1f | reference ms "
              "median %s%8.1f p95 %8.1f max %8.1f (%d capped) | reference/bounded median %7.1f "
              "(p5 %6.1f, p95 %7.1f)%s\n",
              s.Name, fast.size(), Percentile(fast, 0.5), Percentile(fast, 0.95),
              Percentile(fast, 1.0), capped > 0 ? ">=" : "", Percentile(reference, 0.5),
              Percentile(reference, 0.95), Percentile(reference, 1.0), capped,
              Percentile(ratios, 0.5), Percentile(ratios, 0.05), Percentile(ratios, 0.95),
              mismatches > 0 ? "  MOVES DIFFER" : "");
  if (!stopLatency.empty()) {
    std::printf("%-22s %3zu stops half way through the bounded search: ms to end it median "
                "%6.2f p95 %6.2f max %6.2f\n",
                s.Name, stopLatency.size(), Percentile(stopLatency, 0.5),
                Percentile(stopLatency, 0.95), Percentile(stopLatency, 1.0));
  }
  if (!slowRatios.empty()) {
    std::printf("%-22s %3zu positions where the reference took 1 s or more: reference/bounded "
                "median %s%7.1f (min %6.1f, max %7.1f)\n",
                s.Name, slowRatios.size(), capped > 0 ? ">=" : "", Percentile(slowRatios, 0.5),
                Percentile(slowRatios, 0.0), Percentile(slowRatios, 1.0));
  }
  // All positions with work to share, then the slowest quarter of them on one thread.
  std::sort(speedUps.begin(), speedUps.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  const std::size_t slowest = (speedUps.size() + 3) / 4;
  for (const bool onlySlowest : {false, true}) {
    const std::size_t n = onlySlowest ? slowest : speedUps.size();
    for (std::size_t k = 1; k < std::size(SpeedUpThreads) && n > 0; ++k) {
      std::vector<double> ups;
      for (std::size_t i = 0; i < n; ++i) {
        ups.push_back(speedUps[i].second[k - 1]);
      }
      std::printf("%-22s speed-up over 1 thread with %2d threads on %3zu %s: median %5.2f "
                  "(p5 %5.2f, p95 %5.2f)\n",
                  s.Name,
                  SpeedUpThreads[k] > 0 ? SpeedUpThreads[k]
                                        : static_cast<int>(std::thread::hardware_concurrency()),
                  n, onlySlowest ? "slowest positions (1 thread)" : "positions of 16+ candidates",
                  Percentile(ups, 0.5), Percentile(ups, 0.05), Percentile(ups, 0.95));
    }
  }
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--games" && more) {
      o.Games = std::atoi(argv[++i]);
    } else if (a == "--moves" && more) {
      o.Moves = std::atoi(argv[++i]);
    } else if (a == "--whole") {
      o.Whole = true;
    } else if (a == "--cap-ms" && more) {
      o.CapMs = std::atof(argv[++i]);
    } else if (a == "--threads" && more) {
      o.Threads = std::atoi(argv[++i]);
    } else if (a == "--setting" && more) {
      o.Only.emplace_back(argv[++i]);
    } else if (a.rfind("--benchmark", 0) == 0) {
      // bench.sh hands its arguments to every program; these are not ours.
    } else {
      std::cerr << "usage: bench_games [--games N] [--moves N | --whole] [--cap-ms T] "
                   "[--threads N] [--setting NAME]...\n";
      return 1;
    }
  }
  std::printf("hardware threads %u; the machine may be shared, so compare the ratios\n",
              std::thread::hardware_concurrency());
  for (const Setting& s : Settings) {
    if (o.Only.empty() || std::find(o.Only.begin(), o.Only.end(), s.Name) != o.Only.end()) {
      RunSetting(s, o);
    }
  }
  return 0;
}
