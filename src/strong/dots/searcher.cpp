// The tree search of the dots game: selection by the visits' mean blended with the
// all-moves-as-first mean, priors from the rules (closing, blocking, hemmed cells),
// capture-aware playouts over the part of the board around the dots, and one tree per
// thread.

#include "strong/dots/Searcher.h"
#include "strong/Helpers.h"
#include "strong/dots/Tactics.h"
#include "system/UsableCpus.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

namespace strong::dots {

struct Searcher::Node {
  std::uint32_t First = 0; // first child in the pool
  std::uint16_t Count = 0; // children
  std::uint16_t Cell = 0;
  std::uint8_t Mover = 0; // who played Cell to reach this node
  std::uint8_t State = 0; // Leaf, Grown or Final
  bool Barred = false;    // a root move the capture check rates below the best
  std::uint32_t Visits = 0;
  float Wins = 0;   // for Mover: 1 a won playout, 0.5 a drawn one
  float Margin = 0; // Mover's score minus the other's, summed over the playouts
  float AmafVisits = 0;
  float AmafWins = 0;
};

namespace {

using Node = Searcher::Node;
constexpr std::uint8_t Leaf = 0;
constexpr std::uint8_t Grown = 1;
constexpr std::uint8_t Final = 2;

// How much the all-moves-as-first mean gives way to the node's own as visits grow.
constexpr float AmafBias = 0.04F;
constexpr float Exploration = 0.15F;
// Of each millisecond of thinking, the microseconds the capture check gets before the
// tree starts, and the point where the tree stops and the check goes on.
constexpr std::int64_t FirstCheckShare = 150;
constexpr std::int64_t TreeShare = 600;
// The capture check's depth on a budget of nodes (on a clock, as deep as the time allows).
constexpr int CheckDepth = 6;
// On a budget of nodes, the depth the check reaches before the tree.
constexpr int FirstCheckDepth = 4;
constexpr int MostCheckDepth = 16;
constexpr std::uint64_t CheckNodes = 20000;
// Up to this many lines the check of a move on a clock is cut by the clock instead, and
// goes as deep as the time allows: on a small board the levels' full-width search wins
// by tactics alone. On larger, open boards a check that deep rates nearly every move a
// loss, as the defender's quiet moves are not in it, and leaves the tree a move or two.
constexpr int DeepCheckUpTo = 12;
constexpr std::uint64_t TimedCheckNodes = 2000000;
// The rows and columns a playout fills beyond those of the dots.
constexpr int PlayoutMargin = 3;
// From this many lines, the part a playout fills is at most this far from the last dot.
constexpr int LocalFrom = 21;
constexpr int LocalReach = 8;
// Fewer playouts than this a root move, and the tree's visits are not the choice.
constexpr std::uint64_t FewPlayouts = 5;
// On a budget of nodes, the most the check may spend on all the moves, so that a large
// board does not take minutes.
constexpr std::uint64_t CheckBudget = 1000000;

class Random {
public:
  explicit Random(std::uint64_t seed)
      : State(seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL) {}
  std::uint64_t Next() {
    State += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = State;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) {
    return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
  }

private:
  std::uint64_t State;
};

bool IsDot(std::uint8_t byte) {
  return byte != Frame && (byte & 0x03) != 0;
}

// A prior judgement of a move as wins out of visits, taken as all-moves-as-first counts.
struct Prior {
  float Visits;
  float Wins;
};

Prior Judge(Position& position, int cell, int mover) {
  const int other = Other(mover);
  if (position.Links(cell, mover) >= 2 && position.Captures(mover, cell)) {
    return {60, 57};
  }
  if (position.Links(cell, other) >= 2 && position.Captures(other, cell)) {
    return {50, 44};
  }
  if (position.Hemmed(cell, other)) {
    return {40, 4};
  }
  const int lines = position.Lines();
  const int row = position.RowOf(cell);
  const int col = position.ColOf(cell);
  const bool edge = row == 0 || col == 0 || row == lines - 1 || col == lines - 1;
  if (edge && lines > 6) {
    return {20, 6};
  }
  if (position.Links(cell, mover) >= 2 || position.Links(cell, other) >= 2) {
    return {10, 6.5F};
  }
  return {6, 3};
}

class Tree {
public:
  Tree(Node* pool, std::uint32_t capacity, const Position& root, std::uint64_t seed)
      : Pool(pool), Capacity(capacity), Root(root), Rng(seed) {
    Pool[0] = Node{};
    Pool[0].Mover = static_cast<std::uint8_t>(Other(root.ToMoveNow()));
    Used = 1;
    Position copy = Root;
    Grow(Pool[0], copy);
    const int lines = root.Lines();
    RootBox = {lines, lines, -1, -1};
    for (int cell = 0; cell < root.Stride() * root.Stride(); ++cell) {
      if (IsDot(root.At(cell))) {
        Widen(RootBox, cell);
      }
    }
    if (RootBox.Bottom < 0) {
      RootBox = {0, 0, lines - 1, lines - 1};
    }
    // On a large board the fight is around the last dot: playouts over all the dots
    // would be few and mostly about random loops far from it.
    const int last = root.LastCell();
    Local = lines >= LocalFrom && last >= 0;
    if (Local) {
      const int r = root.RowOf(last);
      const int c = root.ColOf(last);
      RootBox = {std::max(RootBox.Top, r - LocalReach), std::max(RootBox.Left, c - LocalReach),
                 std::min(RootBox.Bottom, r + LocalReach), std::min(RootBox.Right, c + LocalReach)};
    }
  }

  void Iterate() {
    ++Stamp;
    Position& position = Work;
    position.CopyFrom(Root);
    int depth = 0;
    Path[depth++] = 0;
    Node* node = &Pool[0];
    while (node->State == Grown) {
      node = Select(*node);
      Play(position, node->Mover, node->Cell);
      Path[depth++] = static_cast<std::uint32_t>(node - Pool);
    }
    if (node->State == Leaf && node->Visits + 1 >= GrowAt() && Grow(*node, position) &&
        node->State == Grown) {
      node = Select(*node);
      Play(position, node->Mover, node->Cell);
      Path[depth++] = static_cast<std::uint32_t>(node - Pool);
    }
    Box box = RootBox;
    // The tree's moves outside the fight's part of a large board are left as they are.
    for (int i = 1; i < depth && !Local; ++i) {
      Widen(box, Pool[Path[i]].Cell);
    }
    Playout(position, box);
    const int margin1 = position.Score(1) - position.Score(2);
    for (int i = 0; i < depth; ++i) {
      Node& n = Pool[Path[i]];
      const float win = Win(margin1, n.Mover);
      ++n.Visits;
      n.Wins += win;
      n.Margin += static_cast<float>(n.Mover == 1 ? margin1 : -margin1);
      if (n.State != Grown) {
        continue;
      }
      Node* child = &Pool[n.First];
      for (int k = 0; k < n.Count; ++k, ++child) {
        const std::uint32_t mark = First[child->Cell];
        if ((mark >> 2) == Stamp && (mark & 3) == child->Mover) {
          child->AmafVisits += 1;
          child->AmafWins += Win(margin1, child->Mover);
        }
      }
    }
    ++Playouts;
  }

  const Node& At(std::uint32_t i) const { return Pool[i]; }
  // Whether the cell is in the part of a large board where the fight is.
  bool InFight(int cell) const { return !Local || Inside(RootBox, Root, cell); }
  // Bars the root's children whose flag is set, in cell order.
  void Bar(const std::vector<char>& barred) {
    Node& root = Pool[0];
    for (std::uint32_t k = 0; k < root.Count && k < barred.size(); ++k) {
      Pool[root.First + k].Barred = barred[k] != 0;
    }
  }
  // The child of a grown node with the most visits.
  std::uint32_t MostVisited(std::uint32_t node) const {
    const Node& n = Pool[node];
    std::uint32_t best = n.First;
    for (std::uint32_t k = n.First; k < n.First + n.Count; ++k) {
      if (Pool[k].Visits > Pool[best].Visits) {
        best = k;
      }
    }
    return best;
  }
  // Appends the line of most visited moves below the node.
  void LineBelow(std::uint32_t node, std::vector<Move>& line) const {
    while (Pool[node].State == Grown) {
      const std::uint32_t next = MostVisited(node);
      if (Pool[next].Visits == 0) {
        return;
      }
      line.push_back({Pool[next].Mover, Root.RowOf(Pool[next].Cell), Root.ColOf(Pool[next].Cell)});
      node = next;
    }
  }
  std::uint64_t Playouts = 0;

private:
  static float Win(int margin1, int mover) {
    const int mine = mover == 1 ? margin1 : -margin1;
    return mine > 0 ? 1.0F : mine == 0 ? 0.5F : 0.0F;
  }

  // A leaf grows children on its second visit, as most leaves are visited once only; as
  // the tree's slice of the pool fills, only leaves visited more often grow, so that a
  // long think or many threads spend the last nodes where the playouts go.
  std::uint32_t GrowAt() const {
    if (Used < Capacity / 2) {
      return 2;
    }
    return Used < Capacity / 4 * 3 ? 8 : 32;
  }

  void Play(Position& position, int mover, int cell) {
    std::uint32_t& mark = First[static_cast<std::size_t>(cell)];
    if ((mark >> 2) != Stamp) {
      mark = Stamp << 2 | static_cast<std::uint32_t>(mover);
    }
    position.Play(mover, cell);
  }

  Node* Select(Node& parent) {
    const float logVisits = std::log(static_cast<float>(parent.Visits) + 1.0F);
    Node* best = nullptr;
    float bestScore = -1e30F;
    Node* child = &Pool[parent.First];
    for (int k = 0; k < parent.Count; ++k, ++child) {
      if (child->Barred) {
        continue;
      }
      const auto n = static_cast<float>(child->Visits);
      const float na = child->AmafVisits;
      const float q = n > 0 ? child->Wins / n : 0.5F;
      const float qa = na > 0 ? child->AmafWins / na : 0.5F;
      const float beta = na / (n + na + AmafBias * n * na + 1e-6F);
      const float score =
          (1 - beta) * q + beta * qa + Exploration * std::sqrt(logVisits / (n + 1.0F));
      if (score > bestScore) {
        bestScore = score;
        best = child;
      }
    }
    return best;
  }

  // Gives the node a child for every free cell near a dot; false when the pool is full.
  bool Grow(Node& node, Position& position) {
    if (position.Over()) {
      node.State = Final;
      return true;
    }
    const int lines = position.Lines();
    const int s = position.Stride();
    int count = 0;
    std::array<std::uint16_t, MostLines* MostLines>& cells = Candidates;
    for (int i = 0; i < position.FreeCells(); ++i) {
      const int cell = position.FreeCell(i);
      const int row = position.RowOf(cell);
      const int col = position.ColOf(cell);
      bool near = false;
      for (int dr = -2; dr <= 2 && !near; ++dr) {
        for (int dc = -2; dc <= 2; ++dc) {
          const int r = row + dr;
          const int c = col + dc;
          if (r >= 0 && c >= 0 && r < lines && c < lines &&
              IsDot(position.At(cell + dr * s + dc))) {
            near = true;
            break;
          }
        }
      }
      if (near) {
        cells[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(cell);
      }
    }
    if (count == 0) {
      // No dot yet: the middle of the board.
      const int middle = (lines - 1) / 2;
      for (int i = 0; i < position.FreeCells(); ++i) {
        const int cell = position.FreeCell(i);
        if (std::abs(position.RowOf(cell) - middle) <= 1 &&
            std::abs(position.ColOf(cell) - middle) <= 1) {
          cells[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(cell);
        }
      }
      if (count == 0) {
        cells[static_cast<std::size_t>(count++)] = static_cast<std::uint16_t>(position.FreeCell(0));
      }
    }
    if (Used + static_cast<std::uint32_t>(count) > Capacity) {
      return false;
    }
    // The order of the free list depends on the game's history; sorted, the tree does not.
    std::sort(cells.begin(), cells.begin() + count);
    const int mover = position.ToMoveNow();
    node.First = Used;
    node.Count = static_cast<std::uint16_t>(count);
    for (int k = 0; k < count; ++k) {
      Node& child = Pool[Used++];
      child = Node{};
      child.Cell = cells[static_cast<std::size_t>(k)];
      child.Mover = static_cast<std::uint8_t>(mover);
      const Prior prior = Judge(position, child.Cell, mover);
      child.AmafVisits = prior.Visits;
      child.AmafWins = prior.Wins;
    }
    node.State = Grown;
    return true;
  }

  // The part of the board a playout fills: the dots' rows and columns and a margin
  // around them. The cells beyond stay free, open space as far as any loop is concerned,
  // so that on a large board a playout plays out the fight rather than the whole board.
  struct Box {
    int Top, Left, Bottom, Right;
  };
  void Widen(Box& box, int cell) const {
    const int last = Root.Lines() - 1;
    box.Top = std::min(box.Top, std::max(0, Root.RowOf(cell) - PlayoutMargin));
    box.Left = std::min(box.Left, std::max(0, Root.ColOf(cell) - PlayoutMargin));
    box.Bottom = std::max(box.Bottom, std::min(last, Root.RowOf(cell) + PlayoutMargin));
    box.Right = std::max(box.Right, std::min(last, Root.ColOf(cell) + PlayoutMargin));
  }
  void ListFree(const Position& position, const Box& box) {
    BoxCount = 0;
    for (int r = box.Top; r <= box.Bottom; ++r) {
      for (int c = box.Left; c <= box.Right; ++c) {
        const int cell = position.CellOf(r, c);
        if (position.IsFree(cell)) {
          BoxSlot[static_cast<std::size_t>(cell)] = static_cast<std::uint16_t>(BoxCount);
          BoxFree[static_cast<std::size_t>(BoxCount++)] = static_cast<std::uint16_t>(cell);
        }
      }
    }
  }
  bool Inside(const Box& box, const Position& position, int cell) const {
    const int r = position.RowOf(cell);
    const int c = position.ColOf(cell);
    return r >= box.Top && r <= box.Bottom && c >= box.Left && c <= box.Right;
  }

  // A capture next to the last dot is closed, else the enemy's is blocked; otherwise
  // half the time a neighbour of the last dot, else any free cell of the box that the
  // enemy has not hemmed in.
  void Playout(Position& position, const Box& box) {
    const int s = position.Stride();
    ListFree(position, box);
    while (BoxCount > 0) {
      const int mover = position.ToMoveNow();
      const int other = Other(mover);
      const int last = position.LastCell();
      int chosen = -1;
      if (last >= 0) {
        int block = -1;
        for (int dr = -1; dr <= 1 && chosen < 0; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int cell = last + dr * s + dc;
            if (cell < 0 || cell >= s * s || !position.IsFree(cell) ||
                !Inside(box, position, cell)) {
              continue;
            }
            if (position.Links(cell, mover) >= 2 && position.Captures(mover, cell)) {
              chosen = cell;
              break;
            }
            if (block < 0 && position.Links(cell, other) >= 2 && position.Captures(other, cell)) {
              block = cell;
            }
          }
        }
        if (chosen < 0 && block >= 0 && Rng.Below(10) < 9) {
          chosen = block;
        }
        if (chosen < 0 && Rng.Below(2) == 0) {
          static constexpr std::array<std::array<int, 2>, 8> around = {
              {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};
          const int from = Rng.Below(8);
          for (int k = 0; k < 8; ++k) {
            const auto& d = around[static_cast<std::size_t>((from + k) % 8)];
            const int cell = last + d[0] * s + d[1];
            if (position.IsFree(cell) && Inside(box, position, cell) &&
                !position.Hemmed(cell, other)) {
              chosen = cell;
              break;
            }
          }
        }
      }
      if (chosen < 0) {
        for (int tries = 0; tries < 4; ++tries) {
          chosen = BoxFree[static_cast<std::size_t>(Rng.Below(BoxCount))];
          if (!position.Hemmed(chosen, other)) {
            break;
          }
        }
      }
      Play(position, mover, chosen);
      if (position.LastGain() != 0) {
        // Territory is no longer free.
        ListFree(position, box);
      } else {
        const std::uint16_t moved = BoxFree[static_cast<std::size_t>(--BoxCount)];
        const std::uint16_t slot = BoxSlot[static_cast<std::size_t>(chosen)];
        BoxFree[slot] = moved;
        BoxSlot[moved] = slot;
      }
    }
  }

  Node* Pool;
  std::uint32_t Capacity;
  std::uint32_t Used = 0;
  const Position& Root;
  Position Work;
  Random Rng;
  Box RootBox{};
  bool Local = false;
  std::array<std::uint16_t, MostLines * MostLines> BoxFree{};
  int BoxCount = 0;
  std::array<std::uint16_t, MostCells> BoxSlot{};
  std::uint32_t Stamp = 0;
  std::array<std::uint32_t, MostCells> First{};
  std::array<std::uint32_t, MostLines * MostLines + 2> Path{};
  std::array<std::uint16_t, MostLines * MostLines> Candidates{};
};

} // namespace

bool Replay(const Game& game, Position& position) {
  if (game.Lines < 3 || game.Lines > MostLines) {
    return false;
  }
  position.Reset(game.Lines);
  for (const Move& move : game.Moves) {
    if (move.Row < 0 || move.Column < 0 || move.Row >= game.Lines || move.Column >= game.Lines ||
        (move.Player != 1 && move.Player != 2)) {
      return false;
    }
    const int cell = position.CellOf(move.Row, move.Column);
    if (!position.IsFree(cell)) {
      return false;
    }
    position.Play(move.Player, cell);
  }
  return true;
}

struct Searcher::Outcome {
  Result Best;
  std::vector<MoveValue> Values;
};

Searcher::Searcher(std::size_t tableMegabytes)
    : Pool(std::max<std::size_t>(tableMegabytes, 1) * 1024 * 1024 / sizeof(Node)) {}

Searcher::~Searcher() = default;

void Searcher::Clear() {}

namespace {

// The capture search over every move of the root, a depth at a time. Each depth tries the
// moves best first by the depth before; past the first, a move only has to show whether
// it reaches the best value so far, which a window just below it tells. Any move may be
// the one that saves a group or starts a ladder, and the tree has too few playouts to
// tell, so the check runs before the tree (which then leaves the moves it rates worse
// alone) and again after it, as deep as the time allows.
class RootCheck {
public:
  RootCheck(const Position& root, std::vector<int> cells)
      : Root(root), Cells(std::move(cells)), Values(Cells.size(), -1000000), Order(Cells.size()),
        Search(CheckNodes), Trial(Cells.size(), -1000000) {
    for (std::size_t i = 0; i < Order.size(); ++i) {
      Order[i] = i;
    }
    Search.FindThreats(root);
  }

  // Deepens up to the given depth while more() holds before each move, and on a budget
  // of nodes until it is spent; a depth left unfinished by the clock goes on where it
  // stopped in the next call, one left by a budget or a node limit ends the check. With a
  // deadline, the clock (or the stop flag) cuts a move's search instead of a node limit.
  template <class More>
  void Deepen(int most, const More& more, bool onBudget,
              std::optional<std::chrono::steady_clock::time_point> deadline,
              const std::atomic<bool>* stop) {
    if (deadline) {
      Search.SetDeadline(*deadline, stop);
      Search.SetLimit(TimedCheckNodes);
    }
    while (!Finished && Depth < most) {
      const int depth = Depth + 1;
      for (; Next < Order.size(); ++Next) {
        const std::size_t i = Order[Next];
        if (!more()) {
          return;
        }
        Search.Nodes = 0;
        int value = Search.MoveValue(Root, Cells[i], depth, Top - 1, Top);
        if (value >= Top && !Search.Aborted) {
          Search.Nodes = 0;
          value = Search.MoveValue(Root, Cells[i], depth, Top - 1, 1000000);
        }
        Spent += Search.Nodes;
        if (Search.OutOfTime) {
          Search.OutOfTime = false;
          Search.Aborted = false;
          return;
        }
        if (Search.Aborted || (onBudget && Spent > CheckBudget)) {
          Finished = true;
          return;
        }
        Trial[i] = value;
        Top = std::max(Top, value);
      }
      Values = Trial;
      Depth = depth;
      Next = 0;
      Top = -1000000;
      std::stable_sort(Order.begin(), Order.end(),
                       [&](std::size_t x, std::size_t y) { return Values[x] > Values[y]; });
    }
  }

  bool Known() const { return Depth >= 2; }
  int Best() const { return *std::max_element(Values.begin(), Values.end()); }
  const std::vector<int>& Checked() const { return Values; }

private:
  const Position& Root;
  std::vector<int> Cells;
  std::vector<int> Values;
  std::vector<std::size_t> Order;
  Tactics Search;
  int Depth = 1;
  bool Finished = false;
  std::uint64_t Spent = 0;
  // The depth under way: the values found so far, the next move in Order and the best.
  std::vector<int> Trial;
  std::size_t Next = 0;
  int Top = -1000000;
};

} // namespace

Searcher::Outcome Searcher::Run(const Game& game, const Limits& limits, const Report& report,
                                const std::atomic<bool>* stop, bool everyMove) {
  Outcome out;
  auto root = std::make_unique<Position>();
  if (!Replay(game, *root) || root->Over()) {
    return out;
  }
  // The game's player to move, even after two dots of one player.
  if (game.ToMove == 1 || game.ToMove == 2) {
    root->SetToMove(game.ToMove);
  }
  const int threads = std::max(1, limits.Threads > 0 ? limits.Threads : cpus::Usable());
  const auto start = std::chrono::steady_clock::now();
  const auto after = [&](std::int64_t share) {
    return start + std::chrono::microseconds(static_cast<std::int64_t>(limits.TimeMs) * share);
  };
  const bool timed = limits.TimeMs > 0;
  const std::uint64_t budget = limits.Nodes;
  const std::uint64_t perThread =
      budget == 0 ? 0 : std::max<std::uint64_t>(1, budget / static_cast<std::uint64_t>(threads));
  std::atomic<bool> done{false};
  const auto slice = static_cast<std::uint32_t>(Pool.size() / static_cast<std::size_t>(threads));
  std::vector<std::unique_ptr<Tree>> trees;
  trees.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    trees.push_back(
        std::make_unique<Tree>(Pool.data() + static_cast<std::size_t>(t) * slice, slice, *root,
                               limits.Seed * 1000003ULL + static_cast<std::uint64_t>(t)));
  }
  const Node& first = trees[0]->At(0);
  if (first.State != Grown) {
    return out;
  }
  std::vector<int> cells;
  for (std::uint32_t k = 0; k < first.Count; ++k) {
    cells.push_back(trees[0]->At(first.First + k).Cell);
  }
  RootCheck check(*root, cells);
  const auto stopped = [&] { return stop != nullptr && stop->load(std::memory_order_relaxed); };
  // The moves the first check rates below its best, for the trees of the helpers, which
  // start on the whole root and bar them once the check is done.
  std::vector<char> barred(cells.size(), 0);
  std::atomic<bool> barsReady{false};
  const auto work = [&](int t) {
    Tree& tree = *trees[static_cast<std::size_t>(t)];
    bool barsApplied = false;
    std::uint64_t nextReport = 16;
    while (!done.load(std::memory_order_relaxed)) {
      if (stopped() || (perThread != 0 && tree.Playouts >= perThread)) {
        break;
      }
      // The first thread goes back to the check, the others grow their trees on.
      if (timed && std::chrono::steady_clock::now() >= after(t == 0 ? TreeShare : 1000)) {
        break;
      }
      if (!barsApplied && barsReady.load(std::memory_order_acquire)) {
        tree.Bar(barred);
        barsApplied = true;
      }
      tree.Iterate();
      if (t == 0 && tree.Playouts >= nextReport) {
        nextReport *= 2;
        // The same figures the result gives, from this thread's tree.
        const Node& r = tree.At(0);
        if (report && r.State == Grown) {
          Progress progress;
          tree.LineBelow(0, progress.Line);
          if (!progress.Line.empty()) {
            const Node& best = tree.At(tree.MostVisited(0));
            progress.Best = progress.Line.front();
            progress.Depth = static_cast<int>(progress.Line.size());
            progress.Value = static_cast<int>(
                std::lround(100.0 * best.Margin / std::max<std::uint32_t>(1, best.Visits)));
            progress.Nodes = tree.Playouts * static_cast<std::uint64_t>(threads);
            report(progress);
          }
        }
      }
    }
  };
  Helpers helpers([&done] { done.store(true); }, static_cast<std::size_t>(threads));
  for (int t = 1; t < threads; ++t) {
    helpers.Start([&work, t] { work(t); });
  }
  const auto firstCheckLeft = [&] {
    return !stopped() && (!timed || std::chrono::steady_clock::now() < after(FirstCheckShare));
  };
  using Deadline = std::optional<std::chrono::steady_clock::time_point>;
  const bool deep = timed && root->Lines() <= DeepCheckUpTo;
  check.Deepen(timed ? MostCheckDepth : FirstCheckDepth, firstCheckLeft, !timed,
               deep ? Deadline(after(FirstCheckShare)) : std::nullopt, stop);
  if (check.Known()) {
    const int best = check.Best();
    // To choose a move on a large board, the moves away from the fight too, unless only
    // they are best.
    bool barFar = false;
    for (std::size_t k = 0; k < cells.size() && !everyMove && !barFar; ++k) {
      barFar = check.Checked()[k] == best && trees[0]->InFight(cells[k]);
    }
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const bool far = barFar && !trees[0]->InFight(cells[k]);
      barred[k] = check.Checked()[k] < best || far ? 1 : 0;
    }
  }
  barsReady.store(true, std::memory_order_release);
  work(0);
  // The rest of the check, as deep as the time allows, while the helpers' trees grow.
  if (!stopped()) {
    const auto end = after(1000);
    check.Deepen(
        timed ? MostCheckDepth : CheckDepth,
        [&] { return !stopped() && (!timed || std::chrono::steady_clock::now() < end); }, !timed,
        deep ? Deadline(end) : std::nullopt, stop);
  }
  done.store(true);
  helpers.Join();
  // The root's children in cell order are the same in every tree: sum them.
  struct Sum {
    std::size_t Child;
    std::uint16_t Cell;
    std::uint8_t Mover;
    std::uint64_t Visits;
    double Margin;
  };
  std::vector<Sum> sums;
  for (std::uint32_t k = 0; k < first.Count; ++k) {
    const Node& c = trees[0]->At(first.First + k);
    sums.push_back({k, c.Cell, c.Mover, 0, 0.0});
  }
  std::uint64_t playouts = 0;
  for (const auto& tree : trees) {
    playouts += tree->Playouts;
    const Node& r = tree->At(0);
    for (std::uint32_t k = 0; k < r.Count && k < sums.size(); ++k) {
      const Node& c = tree->At(r.First + k);
      sums[k].Visits += c.Visits;
      sums[k].Margin += c.Margin;
    }
  }
  std::stable_sort(sums.begin(), sums.end(),
                   [](const Sum& a, const Sum& b) { return a.Visits > b.Visits; });
  const auto mean = [](const Sum& s) {
    return s.Visits == 0
               ? 0
               : static_cast<int>(std::lround(100.0 * s.Margin / static_cast<double>(s.Visits)));
  };
  // A move the check rates below its best is worth at most the tree's best of those it
  // rates best, less the dots the check says it loses beside them (at least that many:
  // past the first, a move is only shown to fall below the best). The tree left it alone,
  // or played it out only in a helper's first moments.
  const int checkBest = check.Known() ? check.Best() : 0;
  int reference = 0;
  for (const Sum& s : sums) {
    if (!check.Known() || check.Checked()[s.Child] == checkBest) {
      reference = mean(s);
      break;
    }
  }
  for (const Sum& s : sums) {
    int value = mean(s);
    if (check.Known() && check.Checked()[s.Child] < checkBest) {
      const int bound = reference - 100 * (checkBest - check.Checked()[s.Child]);
      value = s.Visits == 0 ? bound : std::min(value, bound);
    }
    out.Values.push_back({{s.Mover, root->RowOf(s.Cell), root->ColOf(s.Cell)}, value});
  }
  // The most visited move that loses nothing to captures the others would not lose,
  // judged by the deepest check finished for every move of the root. A stopped search
  // makes no move, so it is not checked.
  std::size_t chosen = 0;
  if (!stopped()) {
    std::vector<int> checked(sums.size(), 0);
    for (std::size_t i = 0; i < sums.size(); ++i) {
      checked[i] = check.Known() ? check.Checked()[sums[i].Child] : 0;
    }
    const int bestValue = *std::max_element(checked.begin(), checked.end());
    while (checked[chosen] < bestValue) {
      ++chosen;
    }
    // Too few playouts a move to tell the moves apart (a large board): among the best,
    // the move that joins and cuts the most next to the fight.
    const auto best =
        static_cast<std::uint64_t>(std::count(checked.begin(), checked.end(), bestValue));
    if (playouts < FewPlayouts * best) {
      const int mover = root->ToMoveNow();
      const int last = root->LastCell();
      const int s = root->Stride();
      const auto near = [s](int a, int b) {
        return b >= 0 && std::abs(a / s - b / s) <= 1 && std::abs(a % s - b % s) <= 1;
      };
      int bestScore = -1000000;
      for (std::size_t i = 0; i < sums.size(); ++i) {
        if (checked[i] < bestValue) {
          continue;
        }
        const int cell = sums[i].Cell;
        const int score = 3 * root->Links(cell, mover) + 3 * root->Links(cell, Other(mover)) +
                          (near(cell, last) ? 4 : 0) - (root->Hemmed(cell, Other(mover)) ? 20 : 0);
        if (score > bestScore) {
          bestScore = score;
          chosen = i;
        }
      }
    }
  }
  Result& best = out.Best;
  best.HasMove = true;
  best.Stopped = stopped();
  best.Best = out.Values[chosen].Cell;
  best.Value = out.Values[chosen].Value;
  best.Nodes = playouts;
  best.Line.push_back(best.Best);
  // The rest of the line from the first tree, below the chosen move.
  const Tree& tree = *trees[0];
  std::uint32_t at = 0;
  for (std::uint32_t k = first.First; k < first.First + first.Count; ++k) {
    if (tree.At(k).Cell == sums[chosen].Cell) {
      at = k;
    }
  }
  if (at != 0) {
    tree.LineBelow(at, best.Line);
  }
  best.Depth = static_cast<int>(best.Line.size());
  return out;
}

Result Searcher::Think(const Game& game, const Limits& limits, const Report& report,
                       const std::atomic<bool>* stop) {
  return Run(game, limits, report, stop, false).Best;
}

std::vector<MoveValue> Searcher::ValueMoves(const Game& game, const Limits& limits,
                                            const std::atomic<bool>* stop) {
  return Run(game, limits, {}, stop, true).Values;
}

} // namespace strong::dots
