#include "strong/lines/Searcher.h"

#include "strong/Helpers.h"
#include "strong/lines/Position.h"
#include "system/UsableCpus.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace strong::lines {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MaxPly = 128;
constexpr int Infinite = MaxValue + 1;
// Continuous fours tried at the root and at the leaves, in plies of both sides.
constexpr int RootFourPlies = 35;
constexpr int LeafFourPlies = 13;
// Attacking moves of the search of threes and fours at the root.
constexpr int RootThreatMoves = 8;
// Failed continuous-four searches remembered per thread.
constexpr std::size_t FourCacheSize = 1 << 16;

bool IsWin(int v) {
  return v >= WinValue;
}

int ToTable(int v, int ply) {
  return v >= WinValue ? v + ply : v <= -WinValue ? v - ply : v;
}

int FromTable(int v, int ply) {
  return v >= WinValue ? v - ply : v <= -WinValue ? v + ply : v;
}

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// What the threads of one search share.
struct Shared {
  const std::atomic<bool>* External = nullptr;
  std::atomic<bool> Abort{false};
  bool HasDeadline = false;
  Clock::time_point Deadline;
  std::uint64_t NodeBudget = 0;
  std::atomic<std::uint64_t> Nodes{0};
  bool OneThread = true;
  std::uint64_t Seed = 0;
  Table* TT = nullptr;
};

struct RootMove {
  Cell At = 0;
  int Value = -Infinite;
  int Order = 0;
};

} // namespace

class Worker {
public:
  Position P;

  void Prepare(const Position& from, Shared* shared) {
    if (P.Width() != from.Width() || Moves.size() != Capacity(from)) {
      Moves.assign(Capacity(from), 0);
      Orders.assign(Capacity(from), 0);
      History.assign(2 * static_cast<std::size_t>(from.CellCount()), 0);
    }
    P = from;
    S = shared;
    Nodes = 0;
    Reported = 0;
    std::fill(History.begin(), History.end(), 0);
    for (auto& k : Killers) {
      k = {0, 0};
    }
    std::fill(FourCache.begin(), FourCache.end(), 0);
    ThreatLimit = 0;
  }

  std::uint64_t NodeCount() const { return Nodes; }
  bool Aborted() const { return S->Abort.load(std::memory_order_relaxed); }

  // Candidates of the root, ordered; every near cell when all is true, else the ones
  // the threats leave.
  std::vector<RootMove> RootMoves(bool all) {
    const int n = all ? Generate(0, false, 0, true) : Generate(0, ForcedCell() != 0, 0, false);
    std::vector<RootMove> moves;
    for (int i = 0; i < n; ++i) {
      moves.push_back(
          {Moves[static_cast<std::size_t>(i)], -Infinite, Orders[static_cast<std::size_t>(i)]});
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const RootMove& a, const RootMove& b) { return a.Order > b.Order; });
    return moves;
  }

  // One iteration at the root. Every move gets an exact value when exact is set, else
  // the later ones only a bound unless they beat the first. Returns false when aborted
  // before the first move was searched.
  bool SearchRoot(std::vector<RootMove>& moves, int depth, bool exact, std::vector<Cell>& line) {
    int alpha = -Infinite;
    bool any = false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const bool row = P.ThreatOf(moves[i].At, P.ToMove()) == ThreatFive;
      P.Make(moves[i].At);
      int v;
      if (row) {
        v = WinIn(1); // the game ends here
      } else if (i == 0 || exact) {
        v = -Search(-Infinite, exact ? Infinite : -alpha, depth - 1, 1, true);
      } else {
        v = -Search(-alpha - 1, -alpha, depth - 1, 1, false);
        if (v > alpha && !Aborted()) {
          v = -Search(-Infinite, -alpha, depth - 1, 1, true);
        }
      }
      P.Unmake();
      if (Aborted()) {
        break;
      }
      any = true;
      moves[i].Value = v;
      if (v > alpha) {
        alpha = v;
        line.assign(1, moves[i].At);
        for (int k = 1; k < PvLength[1]; ++k) {
          line.push_back(Pv[1][static_cast<std::size_t>(k)]);
        }
        if (!exact) {
          // The new best leads the list, the rest keep their order.
          std::rotate(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(i),
                      moves.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
      } else if (!exact) {
        moves[i].Value = -Infinite + 1; // only a bound: below the best
      }
    }
    if (exact && any) {
      std::stable_sort(moves.begin(), moves.end(),
                       [](const RootMove& a, const RootMove& b) { return a.Value > b.Value; });
    }
    return any;
  }

  // A win by continuous fours for the side to move, searched up to the given plies.
  int RootFours(std::vector<Cell>& line, int plies = RootFourPlies) {
    const int v = Fours(0, plies);
    if (IsWin(v) && !Aborted()) {
      line.assign(FourLine.begin(), FourLine.begin() + FourLineLength);
      return v;
    }
    return 0;
  }

  // A win by threats for the side to move: fours and open threes, each reply of the
  // other side tried among those that stop the threat or make a four of its own. The
  // attacker's moves grow by one a round up to maxMoves, within a budget of nodes.
  int RootThreats(int maxMoves, std::uint64_t budget, Cell& first) {
    ThreatLimit = Nodes + budget;
    std::fill(ThreatCache.begin(), ThreatCache.end(), 0);
    for (int moves = 2; moves <= maxMoves && !ThreatsOut(); ++moves) {
      const int v = Attack(0, moves);
      if (IsWin(v) && !ThreatsOut()) {
        first = ThreatFirst;
        return v;
      }
    }
    return 0;
  }

  // The cell the side to move must take to stop the opponent's row, 0 when there is none
  // to stop. With several, the first (the game is lost either way).
  Cell ForcedCell() const {
    const int opp = 3 - P.ToMove();
    if (P.ThreatCount(opp, ThreatFive) == 0) {
      return 0;
    }
    return FindThreat(opp, ThreatFive);
  }

  Cell FindThreat(int player, Threat t) const {
    const auto a = P.Area();
    for (int r = a.Top; r <= a.Bottom; ++r) {
      for (int c = a.Left; c <= a.Right; ++c) {
        const Cell cell = P.At(r, c);
        if (P.IsEmpty(cell) && P.ThreatOf(cell, player) == t) {
          return cell;
        }
      }
    }
    return 0;
  }

private:
  static std::size_t Capacity(const Position& p) {
    return static_cast<std::size_t>(MaxPly) * static_cast<std::size_t>(p.Lines() * p.Lines());
  }
  // Where the ply's moves begin in Moves and Orders.
  std::size_t Slice(int ply) const {
    return static_cast<std::size_t>(ply) * static_cast<std::size_t>(P.Lines() * P.Lines());
  }

  // Polls the clock, the stop flag and the shared budget now and then; a budget on one
  // thread is kept exactly so that the move depends on nothing else.
  void Count() {
    ++Nodes;
    if (S->OneThread && S->NodeBudget > 0 && Nodes >= S->NodeBudget) {
      S->Abort.store(true, std::memory_order_relaxed);
    }
    if ((Nodes & 1023) != 0) {
      return;
    }
    if (S->External != nullptr && S->External->load(std::memory_order_relaxed)) {
      S->Abort.store(true, std::memory_order_relaxed);
    }
    if (S->HasDeadline && Clock::now() >= S->Deadline) {
      S->Abort.store(true, std::memory_order_relaxed);
    }
    if (!S->OneThread) {
      const std::uint64_t total =
          S->Nodes.fetch_add(Nodes - Reported, std::memory_order_relaxed) + Nodes - Reported;
      Reported = Nodes;
      if (S->NodeBudget > 0 && total >= S->NodeBudget) {
        S->Abort.store(true, std::memory_order_relaxed);
      }
    }
  }

  int Evaluate() const {
    const int me = P.ToMove();
    const int opp = 3 - me;
    // The side to move uses its chances first: they count for more than the other's.
    int v = P.ScoreSum(me) * 6 / 5 - P.ScoreSum(opp);
    if (P.ThreatCount(opp, ThreatFlexFour) > 0) {
      v -= 300;
    }
    if (P.ThreatCount(me, ThreatFourThree) + P.ThreatCount(me, ThreatDoubleThree) > 0 &&
        P.ThreatCount(opp, ThreatFlexFour) == 0) {
      v += 500;
    }
    if (S->Seed != 0) {
      v += static_cast<int>(Mix(P.Key() ^ S->Seed) & 7) - 3;
    }
    return std::clamp(v, -WinValue + 1, WinValue - 1);
  }

  // Orders a cell for the side to move: its own gain and what it takes from the other.
  int OrderOf(Cell c, int me) const {
    const int opp = 3 - me;
    return P.ScoreOf(c, me) + P.ScoreOf(c, opp) * 4 / 5 + History[Slot(me, c)] / 8;
  }
  std::size_t Slot(int player, Cell c) const {
    return static_cast<std::size_t>(player - 1) * static_cast<std::size_t>(P.CellCount()) + c;
  }

  bool Quiet(Cell c, int me) const {
    return P.ThreatOf(c, me) < ThreatThree && P.ThreatOf(c, 3 - me) < ThreatThree;
  }

  // The moves of a node into the ply's slice of Moves and Orders; returns their number.
  int Generate(int ply, bool forced, Cell ttMove, bool all) {
    const int me = P.ToMove();
    const int opp = 3 - me;
    Cell* moves = &Moves[Slice(ply)];
    int* orders = &Orders[Slice(ply)];
    int n = 0;
    if (forced && !all) {
      moves[0] = FindThreat(opp, ThreatFive);
      orders[0] = 0;
      return moves[0] != 0 ? 1 : 0;
    }
    if (P.Stones() == 0) {
      moves[0] = P.At(P.Lines() / 2, P.Lines() / 2);
      orders[0] = 0;
      return 1;
    }
    const bool defend = !all && P.ThreatCount(opp, ThreatFlexFour) > 0;
    const auto a = P.Area();
    for (int r = a.Top; r <= a.Bottom; ++r) {
      for (int col = a.Left; col <= a.Right; ++col) {
        const Cell c = P.At(r, col);
        if (!P.IsEmpty(c) || !P.Near(c)) {
          continue;
        }
        if (defend && P.ThreatOf(c, me) < ThreatFour && P.ThreatOf(c, opp) < ThreatFour) {
          continue;
        }
        moves[n] = c;
        int order = OrderOf(c, me);
        if (c == ttMove) {
          order += 1 << 28;
        } else if (c == Killers[static_cast<std::size_t>(ply)][0]) {
          order += 1 << 20;
        } else if (c == Killers[static_cast<std::size_t>(ply)][1]) {
          order += 1 << 19;
        }
        orders[n] = order;
        ++n;
      }
    }
    return n;
  }

  // Brings the best remaining move to position i.
  static void PickNext(Cell* moves, int* orders, int i, int n) {
    int best = i;
    for (int k = i + 1; k < n; ++k) {
      if (orders[k] > orders[best]) {
        best = k;
      }
    }
    std::swap(moves[i], moves[best]);
    std::swap(orders[i], orders[best]);
  }

  int Search(int alpha, int beta, int depth, int ply, bool pvNode) {
    Count();
    PvLength[static_cast<std::size_t>(ply)] = ply;
    if (Aborted()) {
      return 0;
    }
    const int me = P.ToMove();
    const int opp = 3 - me;
    // 1. Decided at once: a row to complete, two of the opponent's to stop, an
    // unstoppable four.
    if (P.ThreatCount(me, ThreatFive) > 0) {
      return WinIn(ply + 1);
    }
    const int oppFives = P.ThreatCount(opp, ThreatFive);
    if (oppFives >= 2) {
      return -WinIn(ply + 2);
    }
    if (oppFives == 0 && P.ThreatCount(me, ThreatFlexFour) > 0) {
      return WinIn(ply + 3);
    }
    if (P.EmptyCells() == 0) {
      return 0;
    }
    if (ply >= MaxPly - 2) {
      return Evaluate();
    }
    // 2. No result can beat the quickest win or lose slower than the next reply's.
    alpha = std::max(alpha, -WinIn(ply + 2));
    beta = std::min(beta, WinIn(ply + 1));
    if (alpha >= beta) {
      return alpha;
    }
    const bool forced = oppFives == 1;
    if (depth <= 0 && !forced) {
      return Leaf(ply);
    }
    // 3. What an earlier search found here.
    Entry e;
    Cell ttMove = 0;
    const std::uint64_t key = P.Key();
    if (S->TT->Probe(key, e)) {
      ttMove = e.Move;
      const int v = FromTable(e.Value, ply);
      if (!pvNode && e.Depth >= depth &&
          (e.Kind == BoundExact || (e.Kind == BoundLower && v >= beta) ||
           (e.Kind == BoundUpper && v <= alpha))) {
        return v;
      }
    }
    // 4. The moves, best first, the later quiet ones searched shallower and the last
    // of them not at all near the horizon.
    const int n = Generate(ply, forced, ttMove, false);
    if (n == 0) {
      return Evaluate();
    }
    const std::size_t base = Slice(ply);
    Cell* moves = &Moves[base];
    int* orders = &Orders[base];
    const int startAlpha = alpha;
    int best = -Infinite;
    Cell bestMove = 0;
    const int childDepth = forced ? depth : depth - 1;
    int searched = 0;
    for (int i = 0; i < n; ++i) {
      PickNext(moves, orders, i, n);
      const Cell m = moves[i];
      const bool quiet = !forced && Quiet(m, me);
      if (!pvNode && quiet && depth <= 3 && searched >= 6 + 4 * depth * depth && best > -WinValue) {
        continue;
      }
      P.Make(m);
      int v;
      if (searched == 0) {
        v = -Search(-beta, -alpha, childDepth, ply + 1, pvNode);
      } else {
        int r = 0;
        if (quiet && depth >= 3 && searched >= 3) {
          r = 1 + (searched >= 8 ? 1 : 0) + (depth >= 7 && searched >= 16 ? 1 : 0);
          r = std::min(r, childDepth - 1);
        }
        v = -Search(-alpha - 1, -alpha, childDepth - r, ply + 1, false);
        if (v > alpha && r > 0) {
          v = -Search(-alpha - 1, -alpha, childDepth, ply + 1, false);
        }
        if (v > alpha && v < beta && pvNode) {
          v = -Search(-beta, -alpha, childDepth, ply + 1, true);
        }
      }
      P.Unmake();
      ++searched;
      if (Aborted()) {
        return 0;
      }
      if (v > best) {
        best = v;
        bestMove = m;
        if (v > alpha) {
          alpha = v;
          auto& pv = Pv[static_cast<std::size_t>(ply)];
          pv[static_cast<std::size_t>(ply)] = m;
          const int childLength = PvLength[static_cast<std::size_t>(ply + 1)];
          for (int k = ply + 1; k < childLength; ++k) {
            pv[static_cast<std::size_t>(k)] =
                Pv[static_cast<std::size_t>(ply + 1)][static_cast<std::size_t>(k)];
          }
          PvLength[static_cast<std::size_t>(ply)] = std::max(childLength, ply + 1);
          if (alpha >= beta) {
            if (quiet) {
              auto& k = Killers[static_cast<std::size_t>(ply)];
              if (k[0] != m) {
                k[1] = k[0];
                k[0] = m;
              }
              History[Slot(me, m)] += depth * depth;
            }
            break;
          }
        }
      }
    }
    const Bound bound = best >= beta ? BoundLower : best > startAlpha ? BoundExact : BoundUpper;
    S->TT->Store(key, {bestMove, ToTable(best, ply), depth, bound});
    return best;
  }

  // The horizon: a forced win by fours if there is one, else the static value.
  int Leaf(int ply) {
    const int me = P.ToMove();
    if (P.ThreatsAtLeast(me, ThreatFour) > 0) {
      const int v = Fours(ply, LeafFourPlies);
      if (IsWin(v)) {
        return v;
      }
    }
    return Evaluate();
  }

  // Continuous fours for the side to move: every move a four, every reply the forced
  // block, until a row or an unstoppable four. Returns the win's value or 0.
  int Fours(int ply, int pliesLeft) {
    Count();
    FourLineLength = ply;
    if (Aborted()) {
      return 0;
    }
    const int me = P.ToMove();
    const int opp = 3 - me;
    if (P.ThreatCount(me, ThreatFive) > 0) {
      FourLine[static_cast<std::size_t>(ply)] = FindThreat(me, ThreatFive);
      FourLineLength = ply + 1;
      return WinIn(ply + 1);
    }
    const int oppFives = P.ThreatCount(opp, ThreatFive);
    if (oppFives >= 2) {
      return 0;
    }
    if (oppFives == 0 && P.ThreatCount(me, ThreatFlexFour) > 0) {
      FourLine[static_cast<std::size_t>(ply)] = FindThreat(me, ThreatFlexFour);
      FourLineLength = ply + 1;
      return WinIn(ply + 3);
    }
    if (pliesLeft < 3 || ply + 3 >= MaxPly) {
      return 0;
    }
    const std::uint64_t mark = P.Key() ^ static_cast<std::uint64_t>(pliesLeft) << 56;
    std::uint64_t& cached = FourCache[P.Key() & (FourCacheSize - 1)];
    if (cached == mark) {
      return 0;
    }
    // The fours, those that also make a flexible three first.
    const std::size_t base = Slice(ply);
    Cell* moves = &Moves[base];
    int* orders = &Orders[base];
    int n = 0;
    if (oppFives == 1) {
      const Cell block = FindThreat(opp, ThreatFive);
      if (P.ThreatOf(block, me) >= ThreatFour) {
        moves[n] = block;
        orders[n++] = 0;
      }
    } else {
      const auto a = P.Area();
      for (int r = a.Top; r <= a.Bottom; ++r) {
        for (int col = a.Left; col <= a.Right; ++col) {
          const Cell c = P.At(r, col);
          if (P.IsEmpty(c) && P.ThreatOf(c, me) >= ThreatFour) {
            moves[n] = c;
            orders[n++] = (P.ThreatOf(c, me) == ThreatFourThree ? 1 << 20 : 0) + P.ScoreOf(c, me);
          }
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      PickNext(moves, orders, i, n);
      const Cell m = moves[i];
      P.Make(m);
      const Cell block = FiveCellThrough(m, me);
      int v = 0;
      if (block != 0) {
        P.Make(block);
        v = Fours(ply + 2, pliesLeft - 2);
        P.Unmake();
      }
      P.Unmake();
      if (Aborted()) {
        return 0;
      }
      if (IsWin(v)) {
        FourLine[static_cast<std::size_t>(ply)] = m;
        FourLine[static_cast<std::size_t>(ply + 1)] = block;
        return v;
      }
    }
    cached = mark;
    return 0;
  }

  bool ThreatsOut() const { return Nodes >= ThreatLimit || Aborted(); }

  // The side to move attacks: with a four, a block that keeps a threat, or an open three.
  int Attack(int ply, int movesLeft) {
    Count();
    if (ThreatsOut()) {
      return 0;
    }
    const int me = P.ToMove();
    const int opp = 3 - me;
    if (P.ThreatCount(me, ThreatFive) > 0) {
      return WinIn(ply + 1);
    }
    const int oppFives = P.ThreatCount(opp, ThreatFive);
    if (oppFives >= 2) {
      return 0;
    }
    if (oppFives == 1) {
      const Cell block = FindThreat(opp, ThreatFive);
      if (block == 0 || movesLeft <= 0) {
        return 0;
      }
      P.Make(block);
      const bool threat =
          P.ThreatCount(me, ThreatFive) > 0 || P.ThreatCount(me, ThreatFlexFour) > 0;
      const int v = threat ? Defend(ply + 1, movesLeft - 1) : 0;
      P.Unmake();
      if (IsWin(v) && ply == 0) {
        ThreatFirst = block;
      }
      return v;
    }
    if (P.ThreatCount(me, ThreatFlexFour) > 0) {
      if (ply == 0) {
        ThreatFirst = FindThreat(me, ThreatFlexFour);
      }
      return WinIn(ply + 3);
    }
    if (movesLeft <= 0 || ply + 6 >= MaxPly) {
      return 0;
    }
    const std::uint64_t mark = P.Key() ^ static_cast<std::uint64_t>(movesLeft) << 56 ^ 0x7A;
    std::uint64_t& cached = ThreatCache[P.Key() & (FourCacheSize - 1)];
    if (cached == mark) {
      return 0;
    }
    // An open three is no threat while the other side has one: its four comes first.
    const bool threes = P.ThreatCount(opp, ThreatFlexFour) == 0;
    const std::size_t base = Slice(ply);
    Cell* moves = &Moves[base];
    int* orders = &Orders[base];
    int n = 0;
    const auto a = P.Area();
    for (int r = a.Top; r <= a.Bottom; ++r) {
      for (int col = a.Left; col <= a.Right; ++col) {
        const Cell c = P.At(r, col);
        if (!P.IsEmpty(c)) {
          continue;
        }
        const Threat t = P.ThreatOf(c, me);
        if (t >= ThreatFour || (threes && (t == ThreatThree || t == ThreatDoubleThree))) {
          const bool doubled = t == ThreatFourThree || t == ThreatDoubleThree;
          moves[n] = c;
          orders[n++] = (doubled ? 1 << 21 : t >= ThreatFour ? 1 << 20 : 0) + P.ScoreOf(c, me);
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      PickNext(moves, orders, i, n);
      const Cell m = moves[i];
      P.Make(m);
      const int v = Defend(ply + 1, movesLeft - 1);
      P.Unmake();
      if (ThreatsOut()) {
        return 0;
      }
      if (IsWin(v)) {
        if (ply == 0) {
          ThreatFirst = m;
        }
        return v;
      }
    }
    cached = mark;
    return 0;
  }

  // The side to move defends against a four or an open three: the cells that stop it
  // and its own fours, every one of them tried. The attacker's win if all fail, else 0.
  int Defend(int ply, int movesLeft) {
    Count();
    if (ThreatsOut()) {
      return 0;
    }
    const int me = P.ToMove();
    const int opp = 3 - me;
    if (P.ThreatCount(me, ThreatFive) > 0) {
      return 0;
    }
    const int fives = P.ThreatCount(opp, ThreatFive);
    if (fives >= 2) {
      return WinIn(ply + 2);
    }
    if (fives == 1) {
      const Cell block = FindThreat(opp, ThreatFive);
      P.Make(block);
      const int v = Attack(ply + 1, movesLeft);
      P.Unmake();
      return v;
    }
    if (P.ThreatCount(opp, ThreatFlexFour) == 0 || ply + 6 >= MaxPly) {
      return 0;
    }
    const std::size_t base = Slice(ply);
    Cell* moves = &Moves[base];
    int* orders = &Orders[base];
    int n = 0;
    const auto a = P.Area();
    for (int r = a.Top; r <= a.Bottom; ++r) {
      for (int col = a.Left; col <= a.Right; ++col) {
        const Cell c = P.At(r, col);
        if (P.IsEmpty(c) && (P.ThreatOf(c, opp) >= ThreatFour || P.ThreatOf(c, me) >= ThreatFour)) {
          moves[n] = c;
          orders[n++] = P.ScoreOf(c, opp) + P.ScoreOf(c, me);
        }
      }
    }
    int slowest = Infinite;
    for (int i = 0; i < n; ++i) {
      PickNext(moves, orders, i, n);
      P.Make(moves[i]);
      const int v = Attack(ply + 1, movesLeft);
      P.Unmake();
      if (ThreatsOut() || !IsWin(v)) {
        return 0;
      }
      slowest = std::min(slowest, v);
    }
    return n > 0 ? slowest : 0;
  }

  // The cell that completes the player's row on a line through c.
  Cell FiveCellThrough(Cell c, int player) const {
    const int length = P.Patterns().LineLength();
    for (int d = 0; d < 4; ++d) {
      for (int k = 1; k < length; ++k) {
        for (const int sign : {-1, 1}) {
          const Cell n = static_cast<Cell>(c + sign * k * P.Steps()[static_cast<std::size_t>(d)]);
          if (P.Stone(n) == Empty && P.ThreatOf(n, player) == ThreatFive) {
            return n;
          }
        }
      }
    }
    return 0;
  }

  Shared* S = nullptr;
  std::uint64_t Nodes = 0;
  std::uint64_t Reported = 0;
  std::vector<Cell> Moves;
  std::vector<int> Orders;
  std::vector<int> History;
  std::array<std::array<Cell, 2>, MaxPly> Killers{};
  std::array<std::array<Cell, MaxPly>, MaxPly> Pv{};
  std::array<int, MaxPly> PvLength{};
  std::array<Cell, MaxPly> FourLine{};
  int FourLineLength = 0;
  std::vector<std::uint64_t> FourCache = std::vector<std::uint64_t>(FourCacheSize);
  std::vector<std::uint64_t> ThreatCache = std::vector<std::uint64_t>(FourCacheSize);
  std::uint64_t ThreatLimit = 0;
  Cell ThreatFirst = 0;
};

Searcher::Searcher(std::size_t tableMegabytes) : TheTable(tableMegabytes) {}

Searcher::~Searcher() = default;

void Searcher::Clear() {
  TheTable.Clear();
}

Result Searcher::Think(const Game& game, const Limits& limits, const Report& report,
                       const std::atomic<bool>* stop) {
  return Run(game, limits, report, stop, nullptr);
}

std::vector<MoveValue> Searcher::ValueMoves(const Game& game, const Limits& limits,
                                            const std::atomic<bool>* stop) {
  std::vector<MoveValue> values;
  Run(game, limits, {}, stop, &values);
  return values;
}

namespace {

// The game replayed on a position; false when it cannot be played or is over.
bool Replay(const Game& game, Position& p) {
  if (game.Kind != KindLines || game.Lines < 3 || game.Lines > Position::MaxLines ||
      game.LineLength < 3 || game.LineLength > 6 || (game.ToMove != 1 && game.ToMove != 2)) {
    return false;
  }
  p.Reset(game.Lines, game.LineLength);
  for (const Move& m : game.Moves) {
    if ((m.Player != 1 && m.Player != 2) || !p.Inside(m.Row, m.Column) ||
        !p.IsEmpty(p.At(m.Row, m.Column))) {
      return false;
    }
    const Cell c = p.At(m.Row, m.Column);
    p.MakeAs(c, m.Player);
    if (p.CompletesRow(c, m.Player)) {
      return false;
    }
  }
  p.SetToMove(game.ToMove);
  return p.EmptyCells() > 0;
}

Move MoveOf(const Position& p, Cell c, int player) {
  return {static_cast<std::uint8_t>(player), p.RowOf(c), p.ColumnOf(c)};
}

} // namespace

int FourWin(const Game& game, int plies, std::uint64_t nodes, std::vector<Move>* line) {
  Position root;
  if (!Replay(game, root)) {
    return 0;
  }
  Shared shared;
  shared.NodeBudget = nodes;
  Table unused(1);
  shared.TT = &unused;
  Worker w;
  w.Prepare(root, &shared);
  std::vector<Cell> cells;
  const int v = w.RootFours(cells, plies);
  if (v != 0 && line != nullptr) {
    line->clear();
    int player = root.ToMove();
    for (const Cell c : cells) {
      line->push_back(MoveOf(root, c, player));
      player = 3 - player;
    }
  }
  return v;
}

Result Searcher::Run(const Game& game, const Limits& limits, const Report& report,
                     const std::atomic<bool>* stop, std::vector<MoveValue>* values) {
  Result result;
  Position root;
  if (!Replay(game, root)) {
    return result;
  }
  const int me = root.ToMove();
  const auto start = Clock::now();
  Shared shared;
  shared.External = stop;
  shared.NodeBudget = limits.Nodes;
  shared.Seed = limits.Seed;
  shared.TT = &TheTable;
  // A node budget bounds the search alone, so that it gives the same move every time.
  if (limits.TimeMs > 0 && limits.Nodes == 0) {
    shared.HasDeadline = true;
    shared.Deadline = start + std::chrono::milliseconds(limits.TimeMs);
  }
  const int threads = std::clamp(limits.Threads > 0 ? limits.Threads : cpus::Usable(), 1, 256);
  shared.OneThread = threads == 1;
  while (static_cast<int>(Workers.size()) < threads) {
    Workers.push_back(std::make_unique<Worker>());
  }
  // A budget on one thread must give the same move however the table was left.
  if (shared.OneThread && limits.Nodes > 0) {
    TheTable.Clear();
  }
  TheTable.NextGeneration();
  Worker& main = *Workers[0];
  main.Prepare(root, &shared);

  auto finish = [&](Cell best, int value, int depth, const std::vector<Cell>& line) {
    result.HasMove = best != 0;
    result.Best = MoveOf(root, best, me);
    result.Value = value;
    result.Depth = depth;
    result.Line.clear();
    int player = me;
    for (const Cell c : line) {
      result.Line.push_back(MoveOf(root, c, player));
      player = 3 - player;
    }
    result.Nodes = 0;
    for (int t = 0; t < threads; ++t) {
      result.Nodes += Workers[static_cast<std::size_t>(t)]->NodeCount();
    }
    result.Stopped = stop != nullptr && stop->load();
    return result;
  };

  // 1. What needs no search: completing a row, stopping the opponent's.
  if (values == nullptr) {
    if (root.ThreatCount(me, ThreatFive) > 0) {
      const Cell c = main.FindThreat(me, ThreatFive);
      return finish(c, WinIn(1), 1, {c});
    }
    if (root.ThreatCount(3 - me, ThreatFive) >= 2) {
      const Cell c = main.ForcedCell();
      return finish(c, -WinIn(2), 1, {c});
    }
    // 2. A forced win by continuous fours.
    std::vector<Cell> line;
    if (const int v = main.RootFours(line); IsWin(v)) {
      return finish(line.front(), v, static_cast<int>(line.size()), line);
    }
    // 3. A forced win by threes and fours, on a small part of the budget: the search
    // below finds most of them a little later, so more does not pay.
    std::uint64_t threatNodes = 50000;
    if (limits.Nodes > 0) {
      threatNodes = limits.Nodes / 32;
    } else if (limits.TimeMs > 0) {
      threatNodes = static_cast<std::uint64_t>(limits.TimeMs) * 20;
    }
    Cell first = 0;
    if (const int v = main.RootThreats(RootThreatMoves, threatNodes, first); IsWin(v)) {
      return finish(first, v, PliesToEnd(v), {first});
    }
  }

  // 4. Iterative deepening, helpers searching the same tree through the shared table.
  std::vector<RootMove> moves = main.RootMoves(values != nullptr);
  if (moves.empty()) {
    return result;
  }
  const int maxDepth = std::min(limits.Depth > 0 ? limits.Depth : MaxPly - 8, MaxPly - 8);
  Helpers helpers([&shared] { shared.Abort.store(true); }, static_cast<std::size_t>(threads));
  for (int t = 1; t < threads; ++t) {
    Worker& w = *Workers[static_cast<std::size_t>(t)];
    w.Prepare(root, &shared);
    helpers.Start([&w, &moves, maxDepth, t, values] {
      std::vector<RootMove> own = moves;
      std::vector<Cell> line;
      for (int depth = 1 + t % 2; depth <= maxDepth && !w.Aborted(); ++depth) {
        if (!w.SearchRoot(own, depth, values != nullptr, line)) {
          break;
        }
      }
    });
  }
  Cell best = moves.front().At;
  int bestValue = 0;
  int depthDone = 0;
  std::vector<Cell> bestLine = {best};
  std::vector<RootMove> done = moves;
  for (int depth = 1; depth <= maxDepth; ++depth) {
    std::vector<Cell> line;
    std::vector<RootMove> trial = done;
    const bool any = main.SearchRoot(trial, depth, values != nullptr, line);
    if (!any) {
      break;
    }
    if (main.Aborted()) {
      // A part of the iteration: its first move was searched in full, so whatever leads
      // the list now is at least as good.
      best = trial.front().At;
      bestValue = trial.front().Value;
      bestLine = line;
      if (depthDone == 0) {
        done = trial;
      }
      break;
    }
    done = trial;
    best = done.front().At;
    bestValue = done.front().Value;
    bestLine = line;
    depthDone = depth;
    if (report) {
      Progress progress;
      progress.Depth = depth;
      progress.Best = MoveOf(root, best, me);
      progress.Value = bestValue;
      // The helpers' counts are theirs until they stop: what they have reported so far.
      progress.Nodes = shared.OneThread ? main.NodeCount() : shared.Nodes.load();
      int player = me;
      for (const Cell c : bestLine) {
        progress.Line.push_back(MoveOf(root, c, player));
        player = 3 - player;
      }
      report(progress);
    }
    // A decided game needs no deeper look once the depth covers it, nor does a board
    // with no more moves than the depth.
    if (IsDecided(bestValue) && PliesToEnd(bestValue) <= depth) {
      break;
    }
    // With one move there is nothing to choose: one iteration gives its value.
    if (depth >= root.EmptyCells() || (moves.size() == 1 && values == nullptr)) {
      break;
    }
    if (shared.HasDeadline) {
      const auto spent = Clock::now() - start;
      if (spent * 5 >= std::chrono::milliseconds(limits.TimeMs) * 2) {
        break;
      }
    }
  }
  shared.Abort.store(true);
  helpers.Join();
  if (values != nullptr) {
    // Moves a stopped first iteration did not reach have no value to give.
    for (const RootMove& m : done) {
      if (m.Value > -Infinite) {
        values->push_back({MoveOf(root, m.At, me), m.Value});
      }
    }
  }
  return finish(best, bestValue, std::max(depthDone, 1), bestLine);
}

} // namespace strong::lines
