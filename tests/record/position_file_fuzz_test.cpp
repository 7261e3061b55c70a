// Mutated position files fed to the loader: none may crash it, hang it, trip a
// sanitizer or leave the game inconsistent, and each must load exactly as the loader
// that reads every line whole (reference_loader.h) loads it. The run length is set by
// GORVEL_FUZZ_ITERATIONS (default 40000) and the generator by GORVEL_FUZZ_SEED, so a
// long run by hand is, for example:
//   GORVEL_FUZZ_ITERATIONS=5000000 ./test_record --gtest_filter='PositionFileFuzz.*'

#include "record/file_test_util.h"
#include "record/reference_loader.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace {

// Per-input time limit: far above what any input takes even under the sanitizers.
constexpr unsigned InputSeconds = 20;

volatile std::sig_atomic_t CurrentInput = 0;

void OnHang(int) {
  char text[64] = "\nposition file fuzz: input ";
  std::size_t n = 27;
  char digits[24];
  int count = 0;
  for (long value = CurrentInput; value > 0 || count == 0; value /= 10) {
    digits[count++] = static_cast<char>('0' + value % 10);
  }
  while (count > 0) {
    text[n++] = digits[--count];
  }
  const char tail[] = " hangs\n";
  for (const char ch : tail) {
    if (ch != '\0') {
      text[n++] = ch;
    }
  }
  const ssize_t ignored = write(STDERR_FILENO, text, n);
  (void)ignored;
  _exit(3);
}

// What a load decides, for comparing two games.
std::string GameState(const TForm1& f) {
  std::string state = std::to_string(f.GameKind) + " " + std::to_string(f.LineLength) + " " +
                      std::to_string(f.MinBoardMax) + " " + std::to_string(f.BoardMax) + " " +
                      std::to_string(f.MovesPlayed) + " " + std::to_string(f.MovesRecorded) + " " +
                      std::to_string(f.UserInfo.Score[1]) + ":" +
                      std::to_string(f.UserInfo.Score[2]) + " " + std::to_string(f.Player) + " " +
                      std::to_string(f.EditMode) + " " + std::to_string(f.LineMade) + "\n";
  state.append(f.Board.begin(), f.Board.end());
  return state;
}

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end != nullptr && *end == '\0' && value >= 0 ? value : fallback;
}

const std::vector<std::string>& Seeds() {
  static const std::vector<std::string> seeds = {
      // Dots, with a capture and territory, comments among the moves.
      filetest::CrLf({"!Gorvel v0.1", "BoardSize=9", "#Игрок 1 - Игрок 2", "2:2,2", "1:1,2",
                      "1:1,3", "1:2,4", "; a comment", "1:3,3", "1:3,2", "1:2,1", "", "2:5,5",
                      "2:6,4", "2:6,6", "2:7,5", "1:6,5", "2:0,0", "1:9,9"}),
      // Dots on the largest board, bare LF endings.
      "!Gorvel v\nBoardSize=63\n#a - b\n1:0,0\n2:63,63\n1:31,32\n2:32,31\n",
      // Five-in-a-row with a completed row and moves after it.
      filetest::CrLf({"!Gorvel v0.1", "Lines=3", "BoardSize=7", "#a - b", "1:0,0", "2:4,4", "1:0,1",
                      "2:5,5", "1:0,2", "2:6,6", "1:3,3"}),
      filetest::CrLf({"!Gorvel v1.0", "Lines=6", "BoardSize=5", "#", "1:0,0", "1:1,1"}),
      // Header only.
      filetest::CrLf({"!Gorvel v0.1", "BoardSize=15"}),
  };
  return seeds;
}

class Mutator {
public:
  explicit Mutator(std::uint64_t seed) : Rng(seed) {}

  std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Rng() % n); }

  std::string Mutate(std::string text) {
    const std::size_t rounds = 1 + Below(4);
    for (std::size_t i = 0; i < rounds; ++i) {
      MutateOnce(text);
    }
    return text;
  }

private:
  static constexpr char Interesting[] = {'\0', '\r', '\n', ':', ',', '=', '-', '+', ' ', '#',
                                         ';',  '.',  '0',  '1', '2', '9', 'v', '!', '\t'};

  // A place in the text: half the time past the header, where the move lines are, so
  // that the move path is reached about as often as the header's tests.
  std::size_t At(const std::string& text, std::size_t extra = 0) {
    std::size_t start = 0;
    if (Below(2) == 0) {
      for (int line = 0; line < 4 && start < text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
      }
    }
    if (start >= text.size()) {
      start = 0;
    }
    return start + Below(text.size() + extra - start);
  }

  char AnyByte() {
    return Below(2) == 0 ? Interesting[Below(sizeof Interesting)] : static_cast<char>(Rng());
  }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(start, stop - start));
      start = stop;
    }
    return lines;
  }

  static std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
      text += line;
    }
    return text;
  }

  void MutateOnce(std::string& text) {
    std::vector<std::string> lines = Lines(text);
    switch (Below(12)) {
    case 0: // flip a bit
      if (!text.empty()) {
        text[At(text)] ^= static_cast<char>(1u << Below(8));
      }
      break;
    case 1: // overwrite a byte
      if (!text.empty()) {
        text[At(text)] = AnyByte();
      }
      break;
    case 2: // insert bytes
      for (std::size_t n = 1 + Below(4); n > 0; --n) {
        text.insert(text.begin() + static_cast<long>(At(text, 1)), AnyByte());
      }
      break;
    case 3: // erase a few bytes
      if (!text.empty()) {
        text.erase(At(text), 1 + Below(8));
      }
      break;
    case 4: // cut the file short
      text.resize(At(text, 1));
      break;
    case 5: // drop a line
      if (!lines.empty()) {
        lines.erase(lines.begin() + static_cast<long>(Below(lines.size())));
        text = Join(lines);
      }
      break;
    case 6: // repeat a line
      if (!lines.empty()) {
        const std::size_t at = Below(lines.size());
        const std::string line = lines[at];
        lines.insert(lines.begin() + static_cast<long>(at), 1 + Below(3), line);
        text = Join(lines);
      }
      break;
    case 7: // swap two lines
      if (lines.size() >= 2) {
        std::swap(lines[Below(lines.size())], lines[Below(lines.size())]);
        text = Join(lines);
      }
      break;
    case 8: { // a number replaced by one at or past a limit
      static const char* const numbers[] = {
          "0",          "-1",          "2",          "3",
          "6",          "7",           "63",         "64",
          "255",        "256",         "257",        "2147483647",
          "2147483648", "-2147483648", "4294967296", "99999999999999999999"};
      const std::size_t at = text.find_first_of("0123456789", At(text, 1));
      if (at != std::string::npos) {
        const std::size_t end = text.find_first_not_of("0123456789", at);
        text.replace(at, (end == std::string::npos ? text.size() : end) - at,
                     numbers[Below(std::size(numbers))]);
      }
      break;
    }
    case 9: { // a long run of one byte inside a line
      const char fill = Below(2) == 0 ? ' ' : (Below(2) == 0 ? '0' : AnyByte());
      text.insert(At(text, 1), 1 + Below(20000), fill);
      break;
    }
    case 10: // NUL bytes
      text.insert(At(text, 1), 1 + Below(3), '\0');
      break;
    default: // the other line-end convention
      if (text.find('\r') != std::string::npos) {
        std::erase(text, '\r');
      } else {
        for (std::string& line : lines) {
          if (!line.empty() && line.back() == '\n') {
            line.insert(line.size() - 1, "\r");
          }
        }
        text = Join(lines);
      }
      break;
    }
  }

  std::mt19937_64 Rng;
};

TEST(PositionFileFuzz, MutatedFilesAreLoadedSafely) {
  const long iterations = EnvNumber("GORVEL_FUZZ_ITERATIONS", 40000);
  const auto seed = static_cast<std::uint64_t>(EnvNumber("GORVEL_FUZZ_SEED", 1));
  Mutator mutator(seed);
  filetest::TempDir dir;
  // Mostly a name of the seed's own kind, so that most inputs get past the header.
  const char* const dotsNames[] = {"f.gvl", "F.GVL", "fgvl"};
  const char* const fiveNames[] = {"f.krn", "f.txt", "f"};

  // One game for every input, as a user loading file after file would have it, and a
  // second one that the reference loader reads the same inputs into.
  fixture::Game g;
  g.BoardCanvas().Recording = false;
  g.StatusCanvas().Recording = false;
  fixture::Game ref;
  ref.BoardCanvas().Recording = false;
  ref.StatusCanvas().Recording = false;
  const auto previous = std::signal(SIGALRM, OnHang);
  long reachedMoves = 0;
  for (long i = 0; i < iterations; ++i) {
    const std::string& base = Seeds()[mutator.Below(Seeds().size())];
    const std::string bytes = mutator.Mutate(base);
    const bool dotsSeed = base.find("Lines=") == std::string::npos;
    const bool dotsName = mutator.Below(8) == 0 ? !dotsSeed : dotsSeed;
    const std::string name = dotsName ? dotsNames[mutator.Below(std::size(dotsNames))]
                                      : fiveNames[mutator.Below(std::size(fiveNames))];
    const bool edit = mutator.Below(2) == 0;
    g.Form.EditMode = edit;
    g.Host.Messages.clear();
    g.Host.Events.clear();
    ref.Form.EditMode = edit;
    ref.Host.Messages.clear();

    CurrentInput = static_cast<std::sig_atomic_t>(i);
    alarm(InputSeconds);
    if (i % 64 == 0) {
      // Now and then through a real file, for the reader of descriptors.
      const std::string path = dir.Path(name);
      filetest::WriteBytes(path, bytes);
      g.Form.LoadPosition(path);
    } else {
      g.Form.LoadPositionData(bytes, name);
    }
    reference::Load(ref.Form, bytes, name);
    alarm(0);
    if (g.Host.Messages != ref.Host.Messages || GameState(g.Form) != GameState(ref.Form)) {
      ADD_FAILURE() << "input " << i << " (seed " << seed << ", name " << name
                    << ") loads otherwise than read whole: "
                    << (g.Host.Messages.empty() ? "" : g.Host.Messages[0]) << " / "
                    << (ref.Host.Messages.empty() ? "" : ref.Host.Messages[0]) << "\n---\n"
                    << bytes << "\n---";
      break;
    }

    const std::string fault = g.Consistency();
    bool movesOnBoard = true;
    for (int m = 0; m < g.Form.MovesPlayed; ++m) {
      const MoveRecord& move = g.Form.Moves[m];
      movesOnBoard = movesOnBoard && (g.Form.Board[move.Index] & OwnerMask) == move.Player;
    }
    reachedMoves += g.Form.MovesPlayed > 0 ? 1 : 0;
    if (!fault.empty() || g.Host.Messages.size() > 1 || g.Form.EditMode != edit || !movesOnBoard) {
      ADD_FAILURE() << "input " << i << " (seed " << seed << ", name " << name << "): " << fault
                    << " messages " << g.Host.Messages.size()
                    << (movesOnBoard ? "" : ", a move is not on the board") << "\n---\n"
                    << bytes << "\n---";
      break;
    }
  }
  std::signal(SIGALRM, previous);
  // The mutations leave enough headers whole that the move path is exercised too.
  if (iterations >= 1000) {
    EXPECT_GT(reachedMoves, iterations / 10);
  }
}

} // namespace
