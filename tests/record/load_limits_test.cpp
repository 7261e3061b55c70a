// Loading at the edges of the system: lines longer than memory allows, a file that
// grows while it is read, more lines than 32 bits can count, lines handed over in
// pieces of any size. The verdicts stay those of the same text read whole.

#include "exchange/exchange.h"
#include "files/GameFiles.h"
#include "record/file_test_util.h"
#include "record/line_reader.h"
#include "support/BoundedMemory.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using filetest::CrLf;
using filetest::TempDir;
using filetest::WriteBytes;
using testmemory::AddressSanitizer;
using testmemory::InBoundedMemory;

const char* const NoLimitUnderTheSanitizer =
    "the address sanitizer reserves more address space than any limit allows; the build "
    "without it runs this test";

std::string BadMove(std::int64_t line) {
  return "Ошибка в файле\r\nСтрока:" + std::to_string(line) + "\r\nЗагрузка прекращена";
}

const std::string Header = CrLf({"!Gorvel v0.1", "BoardSize=7", "#a - b"});

// ---- Long lines keep their verdicts --------------------------------------------------

TEST(LongLines, VerdictsAsForShortOnes) {
  const std::string blanks(1 << 20, ' ');
  const std::string digits(1 << 20, '7');
  const std::string zeros(1 << 20, '0');
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Message;
    int Moves;
  };
  const Case cases[] = {
      {"BlanksBeforeRow", Header + "1:" + blanks + "2,3\r\n2:4,4\r\n", "", 2},
      {"BlanksBeforeEveryNumber", Header + blanks + "1:" + blanks + "2," + blanks + "3\r\n", "", 1},
      {"LeadingZeros", Header + "1:" + zeros + "2," + zeros + "\r\n", "", 1},
      {"BlanksAfterColumn", Header + "1:2,3" + blanks + "\r\n", BadMove(4), 0},
      {"RowBeyond32Bits", Header + "1:" + digits + ",3\r\n", BadMove(4), 0},
      {"LongComment", Header + "#" + digits + "\r\n;" + blanks + "\r\n1:1,1\r\n", "", 1},
      {"LongBadLine", Header + "1:1,1\r\n" + digits + "\r\n", BadMove(5), 1},
      {"LongVersion", CrLf({"!Gorvel v" + digits + "." + digits, "BoardSize=7"}), "", 0},
      {"LongVersionTwoStops", CrLf({"!Gorvel v" + digits + "." + digits + ".", "BoardSize=7"}),
       "Неверный формат файла(Строка:1)", -1},
      {"BlanksBeforeSize", CrLf({"!Gorvel v0.1", "BoardSize=" + blanks + "9"}), "", 0},
      {"LongSizeKey", CrLf({"!Gorvel v0.1", "BoardSize" + digits + "=9"}),
       "Неверный формат файла(Строка:2)", -1},
      {"CrAtTheEndOfAHugeLine", Header + "1:" + blanks + "2,3\r\r\n", BadMove(4), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteBytes(dir.Path("a.gvl"), c.Bytes);
    fixture::Game g(KindDots, 9);
    g.Form.LoadPosition(dir.Path("a.gvl"));
    EXPECT_EQ(g.Host.Messages,
              c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
    if (c.Moves >= 0) {
      EXPECT_EQ(g.Form.BoardMax, c.Name == std::string("BlanksBeforeSize") ? 9 : 7);
      EXPECT_EQ(g.Form.MovesPlayed, c.Moves);
    } else {
      EXPECT_EQ(g.Form.BoardMax, 9) << "the game stays";
    }
  }
}

// ---- Bounded memory ------------------------------------------------------------------

TEST(LongLines, LoadInBoundedMemory) {
  if (AddressSanitizer) {
    GTEST_SKIP() << NoLimitUnderTheSanitizer;
  }
  // 64 MiB of blanks before a row and a comment of 256 MiB (a hole in the file, read as
  // NUL bytes), under a limit of 48 MiB more than the child holds: read whole, either
  // line alone would take more.
  TempDir dir;
  const std::string path = dir.Path("huge.gvl");
  {
    std::ofstream out(path, std::ios::binary);
    out << Header << "1:" << std::string(64 << 20, ' ') << "2,3\r\n#";
    out.seekp(std::streamoff{1} << 28, std::ios::cur);
    out << "\r\n2:4,4\r\n";
    ASSERT_TRUE(out.good());
  }
  const int code = InBoundedMemory(48 << 20, [&] {
    fixture::Game g;
    g.Form.LoadPosition(path);
    if (!g.Host.Messages.empty()) {
      return 1;
    }
    return g.Form.MovesPlayed == 2 && g.Cell(2, 3) == 1 && g.Cell(4, 4) == 2 ? 0 : 2;
  });
  EXPECT_EQ(code, 0) << "1: a message, 2: wrong moves, 90: no limit, 106: aborted";
}

TEST(LongLines, RecordWithAHugeCommentLoadsInBoundedMemory) {
  if (AddressSanitizer) {
    GTEST_SKIP() << NoLimitUnderTheSanitizer;
  }
  // A record of another program is read as it comes: 256 MiB of comment (a hole in the
  // file) under a limit of 64 MiB more than the child holds, and the dots after it.
  TempDir dir;
  const std::string path = dir.Path("huge.sgf");
  {
    std::ofstream out(path, std::ios::binary);
    out << "(;FF[4]GM[40]SZ[20]C[";
    out.seekp(std::streamoff{1} << 28, std::ios::cur);
    out << "];B[ba];W[cb])";
    ASSERT_TRUE(out.good());
  }
  const int code = InBoundedMemory(64 << 20, [&] {
    fixture::Game g;
    g.Play({{1, 1, 1}});
    files::LoadGameFile(g.Form, path);
    if (!g.Host.Messages.empty()) {
      return 1;
    }
    return g.Form.BoardMax == 19 && g.Form.MovesPlayed == 2 && g.Cell(0, 1) == 1 &&
                   g.Cell(1, 2) == 2
               ? 0
               : 2;
  });
  EXPECT_EQ(code, 0) << "1: a message, 2: another game, 90: no limit, 106: aborted";
}

TEST(LongLines, AllocationThatFailsEndsTheSaveWithAMessage) {
  if (AddressSanitizer) {
    GTEST_SKIP() << NoLimitUnderTheSanitizer;
  }
  TempDir dir;
  const std::string path = dir.Path("a.gvl");
  WriteBytes(path, "old");
  // Names of 24 MiB each: the save holds a few copies, more than the limit lets in.
  const int code = InBoundedMemory(96 << 20, [&] {
    fixture::Game g;
    g.Play({{1, 1, 1}});
    g.Form.UserInfo.PlayerName[1].assign(24 << 20, 'x');
    g.Form.UserInfo.PlayerName[2].assign(24 << 20, 'y');
    const bool saved = g.Form.SavePosition(path);
    return !saved && g.Host.Messages == std::vector<std::string>{"Недостаточно памяти"} ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "1: saved or another message, 90: no limit, 106: aborted";
  EXPECT_EQ(filetest::ReadBytes(path), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.gvl"});
}

TEST(LongLines, RecordsOfOtherProgramsInBoundedMemory) {
  if (AddressSanitizer) {
    GTEST_SKIP() << NoLimitUnderTheSanitizer;
  }
  TempDir dir;
  const std::string gvl = dir.Path("names.gvl");
  {
    // The names behind a first line of 256 MiB (a hole in the file): only the start of
    // the lines before them is wanted.
    std::ofstream out(gvl, std::ios::binary);
    out.seekp(std::streamoff{1} << 28);
    out << "\r\nBoardSize=9\r\n#first - second\r\n";
    ASSERT_TRUE(out.good());
  }
  const std::string sgf = dir.Path("game.sgf");
  WriteBytes(sgf, "old");
  enum Outcome { Done = 0, Wrong = 1 };
  struct Case {
    const char* Name;
    std::function<int()> Body;
  };
  const Case cases[] = {
      {"NamesOfAPositionFileBehindAHugeLine",
       [&] {
         std::array<std::string, 2> names;
         return exchange::ReadPositionNames(gvl, names) &&
                        names == std::array<std::string, 2>{"first", "second"}
                    ? Done
                    : Wrong;
       }},
      {"SaveOfARecordWithNamesTooBigForMemory",
       [&] {
         fixture::Game g;
         g.Play({{1, 1, 1}});
         g.Form.UserInfo.PlayerName[1].assign(24 << 20, 'x');
         g.Form.UserInfo.PlayerName[2].assign(24 << 20, 'y');
         const bool saved = exchange::SaveRecordFile(g.Form, sgf);
         return !saved && g.Host.Messages == std::vector<std::string>{"Недостаточно памяти"}
                    ? Done
                    : Wrong;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(InBoundedMemory(64 << 20, c.Body), Done)
        << "1: a wrong answer or message, 90: no limit, 106: aborted";
  }
  EXPECT_EQ(filetest::ReadBytes(sgf), "old");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"game.sgf", "names.gvl"}));
}

// ---- A file that grows ---------------------------------------------------------------

// A platform whose board canvas adds a line to a file for every dot drawn: the file
// grows as it is loaded.
class GrowingFileHost : public headless::HeadlessPlatform {
public:
  explicit GrowingFileHost(std::string path) : Path(std::move(path)) {}
  std::unique_ptr<vcl::TCanvas> CreateImageCanvas(int width, int height) override {
    return std::make_unique<AppendingCanvas>(width, height, Path);
  }

private:
  class AppendingCanvas : public headless::RecordingCanvas {
  public:
    AppendingCanvas(int width, int height, std::string path)
        : RecordingCanvas(width, height), Path(std::move(path)) {}
    void Ellipse(int x1, int y1, int x2, int y2) override {
      RecordingCanvas::Ellipse(x1, y1, x2, y2);
      std::ofstream(Path, std::ios::binary | std::ios::app) << "9:9,9\r\n";
    }

  private:
    std::string Path;
  };
  std::string Path;
};

TEST(GrowingFile, ReadOnlyWhatItHeldWhenOpened) {
  // More than one read of the reader apart, the moves of the file add lines as they
  // are played; a line added would be a bad one.
  TempDir dir;
  const std::string path = dir.Path("grows.gvl");
  std::string bytes = Header + "1:1,1\r\n";
  for (int i = 0; i < 4000; ++i) {
    bytes += "# a comment line to take the file past the first read of the reader\r\n";
  }
  bytes += "2:2,2\r\n";
  WriteBytes(path, bytes);
  GrowingFileHost host(path);
  TForm1 form(host);
  form.FormCreate();
  form.LoadPosition(path);
  EXPECT_EQ(host.Messages, std::vector<std::string>{});
  EXPECT_EQ(form.MovesPlayed, 2);
  EXPECT_GT(filetest::ReadBytes(path).size(), bytes.size()) << "the file did grow";
}

TEST(GrowingFile, ReaderStopsAtTheSizeAtOpening) {
  TempDir dir;
  const std::string path = dir.Path("grows");
  WriteBytes(path, "a\nb\n");
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  TForm1::LineReader reader(fd);
  std::ofstream(path, std::ios::binary | std::ios::app) << "c\nd\n";
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) {
    lines.push_back(line);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(reader.Failed());
}

// ---- More lines than 32 bits count ---------------------------------------------------

TEST(LineCount, PastTwoToTheThirtyOne) {
  // A generated stream: the header, 2^31 + 5 empty lines, a bad move line.
  const std::int64_t blankLines = (std::int64_t{1} << 31) + 5;
  const std::string head = "!Gorvel v0.1\nBoardSize=7\n";
  const std::string tail = "1:9,9\n";
  std::int64_t blanksLeft = blankLines;
  std::size_t headAt = 0;
  std::size_t tailAt = 0;
  TForm1::LineReader reader([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
    std::size_t n = 0;
    while (n < size && headAt < head.size()) {
      buffer[n++] = head[headAt++];
    }
    if (headAt == head.size()) {
      const auto blanks =
          static_cast<std::size_t>(std::min<std::int64_t>(blanksLeft, std::int64_t(size - n)));
      std::memset(buffer + n, '\n', blanks);
      n += blanks;
      blanksLeft -= static_cast<std::int64_t>(blanks);
    }
    while (blanksLeft == 0 && n < size && tailAt < tail.size()) {
      buffer[n++] = tail[tailAt++];
    }
    return static_cast<std::ptrdiff_t>(n);
  });
  fixture::Game g;
  g.Form.LoadPositionFrom(reader, "stream.gvl");
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{BadMove(2 + blankLines + 1)});
}

// ---- Pieces of any size --------------------------------------------------------------

TEST(LinePieces, EveryBoundaryGivesTheSameLines) {
  const std::string texts[] = {
      "a\r\nb\n\r\nc",
      "a\r\r\nb\r",
      "\r\r\r\n\r",
      "x\ry\r\n\r\n\n",
      std::string("a\0b\r", 4),
      "\n\n\n\n\n\n\n\n\n\n\nq\r\n\r\n\r\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    std::vector<std::string> whole;
    {
      TForm1::LineReader reader{std::string_view(text)};
      std::string line;
      while (reader.ReadLine(line)) {
        whole.push_back(line);
      }
    }
    for (std::size_t piece = 1; piece <= 4; ++piece) {
      SCOPED_TRACE(piece);
      for (const bool skip : {false, true}) {
        std::size_t at = 0;
        TForm1::LineReader reader([&](char* buffer, std::size_t size) -> std::ptrdiff_t {
          const std::size_t n = std::min({piece, size, text.size() - at});
          std::memcpy(buffer, text.data() + at, n);
          at += n;
          return static_cast<std::ptrdiff_t>(n);
        });
        // Skipping the empty lines ahead counts them as lines read.
        std::vector<std::string> lines;
        std::string line;
        while (!reader.AtEnd()) {
          const std::int64_t before = reader.LineNumber();
          if (skip) {
            reader.SkipEmptyLines();
            lines.resize(lines.size() + static_cast<std::size_t>(reader.LineNumber() - before));
            if (reader.AtEnd()) {
              break;
            }
          }
          ASSERT_TRUE(reader.ReadLine(line));
          lines.push_back(line);
        }
        EXPECT_EQ(reader.LineNumber(), static_cast<std::int64_t>(lines.size()));
        EXPECT_EQ(lines, whole);
      }
    }
  }
}

} // namespace
