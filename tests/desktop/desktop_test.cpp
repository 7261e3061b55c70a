// The real program on a real X server, driven by real key and mouse events: faults of
// the desktop that the offscreen platform of the gui tests cannot show (keypad keys,
// accelerators, the help viewer), checked by what the screen shows.

#include "XSession.h"
#include "support/ViewerCases.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using desktop::Geometry;
using desktop::Program;
using desktop::WaitFor;

constexpr QRgb Blue = 0x0000FF;
constexpr QRgb Red = 0xFF0000;

// A folder of its own for each run: the program's working folder.
class Folder {
public:
  Folder() {
    std::random_device seed;
    Path = fs::temp_directory_path() /
           ("gorvel-desktop-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    fs::create_directories(Path);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(Path, ignored);
  }
  fs::path Path;
};

// Fails the test at once, loudly, when there is no X server to test on.
#define ASSERT_RUNNING(program)                                                                    \
  ASSERT_NE(desktop::XServer::Get(), nullptr) << desktop::XServer::Error();                        \
  ASSERT_TRUE((program).Started()) << "no main window appeared"

QRgb Pixel(const QImage& image, QPoint p) {
  return image.pixel(p) & 0xFFFFFF;
}

// What the centre of every intersection shows: 'x' blue, 'o' red, '.' anything else.
std::string Picture(const Program& program, const QImage& board) {
  const Geometry g(program.BoardSide(board));
  std::string picture;
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      const QRgb p = Pixel(board, program.Screen(g.Centre(row, col)));
      picture += p == Blue ? 'x' : p == Red ? 'o' : '.';
    }
    picture += '\n';
  }
  return picture;
}

std::size_t Dots(const Program& program, const QImage& board) {
  const std::string picture = Picture(program, board);
  return static_cast<std::size_t>(
      std::count_if(picture.begin(), picture.end(), [](char c) { return c == 'x' || c == 'o'; }));
}

// Within a pixel of the game, whatever the screen's scale.
bool Near(const QImage& image, QPoint p, QRgb colour, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (Pixel(image, p + QPoint(dx, dy)) == colour) {
        return true;
      }
    }
  }
  return false;
}

// Esc pressed until the window answers: on a loaded machine the first can arrive before a
// load listens for it; a load left to finish still fails the picture the caller checks.
bool StopUntilSettled(const Program& program) {
  for (int tries = 0; tries < 5; ++tries) {
    program.Key("Escape");
    if (program.Settle()) {
      return true;
    }
  }
  return false;
}

int Width(const Program& program) {
  const auto size = program.Size();
  return size ? size->first : -1;
}

} // namespace

TEST(Desktop, KeypadZoomKeepsTheBoardAndTheMainKeysDoNot) {
  Folder folder;
  fs::copy_file(fs::path(GORVEL_SOURCE_DIR) / "data/example.gvl", folder.Path / "example.gvl");
  // A name relative to the program's working folder, as a user in that folder types it.
  Program gorvel(folder.Path, {"example.gvl"});
  ASSERT_RUNNING(gorvel);
  const auto before = gorvel.GrabBoard();
  ASSERT_TRUE(before);
  ASSERT_EQ(before->width(), 450);
  const std::string position = Picture(gorvel, *before);
  ASSERT_GT(Dots(gorvel, *before), 20u) << "the file was loaded:\n" << position;

  gorvel.Key("KP_Add");
  ASSERT_TRUE(WaitFor([&] { return Width(gorvel) == 480; })) << "Num + made no bigger board";
  std::optional<QImage> larger;
  ASSERT_TRUE(WaitFor([&] {
    larger = gorvel.GrabBoard();
    return larger && larger->width() == 480 && Picture(gorvel, *larger) == position;
  })) << (larger ? Picture(gorvel, *larger) : "no grab");

  // The main keyboard's plus and minus are not the zoom keys. Each is followed by a
  // keypad key, whose step shows that the key before it has been handled; a menu
  // opened and closed after both shows that nothing more is coming.
  const int oneStep = 510;
  gorvel.Key("plus");
  gorvel.Key("KP_Add");
  ASSERT_TRUE(WaitFor([&] { return Width(gorvel) > 480; })) << "Num + made no bigger board";
  ASSERT_TRUE(gorvel.Settle());
  EXPECT_EQ(Width(gorvel), oneStep) << "the main keyboard's + zoomed too";
  gorvel.Key("minus");
  gorvel.Key("KP_Subtract");
  ASSERT_TRUE(WaitFor([&] { return Width(gorvel) < oneStep; })) << "Num - made no smaller board";
  ASSERT_TRUE(gorvel.Settle());
  EXPECT_EQ(Width(gorvel), 480) << "the main keyboard's - zoomed too";
  gorvel.Key("KP_Subtract");
  ASSERT_TRUE(WaitFor([&] { return Width(gorvel) == 450; })) << "Num - made no smaller board";
  std::optional<QImage> again;
  EXPECT_TRUE(WaitFor([&] {
    again = gorvel.GrabBoard();
    return again && *again == *before;
  })) << "back at 450 pixels the board is not the one it was";
}

TEST(Desktop, EnterOnBothKeyboardsMakesTheComputerMove) {
  Folder folder;
  Program gorvel(folder.Path);
  ASSERT_RUNNING(gorvel);
  std::size_t dots = 0;
  for (const char* key : {"Return", "KP_Enter", "Return"}) {
    SCOPED_TRACE(key);
    gorvel.Key(key);
    std::optional<QImage> board;
    EXPECT_TRUE(WaitFor([&] {
      board = gorvel.GrabBoard();
      return board && Dots(gorvel, *board) == dots + 1;
    })) << (board ? Picture(gorvel, *board) : "no grab");
    dots += 1;
  }
}

TEST(Desktop, MenusOpenWithTheirAltAccelerators) {
  Folder folder;
  Program gorvel(folder.Path);
  ASSERT_RUNNING(gorvel);
  // Windows of the program other than those it had at start.
  const std::vector<std::string> start = gorvel.VisibleWindows();
  const auto opened = [&] {
    std::vector<std::string> windows;
    for (const std::string& window : gorvel.VisibleWindows()) {
      if (std::find(start.begin(), start.end(), window) == start.end()) {
        windows.push_back(window);
      }
    }
    return windows;
  };
  // The menus of the bar, left to right; each opens below its own title.
  int lastX = -1;
  for (const char* key :
       {"alt+Cyrillic_ef", "alt+Cyrillic_i", "alt+Cyrillic_ha", "alt+Cyrillic_ve"}) {
    SCOPED_TRACE(key);
    gorvel.Key(key);
    std::vector<std::string> popups;
    ASSERT_TRUE(WaitFor([&] { return (popups = opened()).size() == 1; })) << "no menu opened";
    const auto geometry = desktop::Run({"xdotool", "getwindowgeometry", "--shell", popups[0]},
                                       desktop::XServer::Get()->Environment());
    const auto at = geometry.Output.find("X=");
    ASSERT_NE(at, std::string::npos) << geometry.Output;
    const int x = std::atoi(geometry.Output.c_str() + at + 2);
    EXPECT_GT(x, lastX) << "not the menu right of the last one";
    lastX = x;
    gorvel.Key("Escape");
    gorvel.Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return opened().empty(); })) << "the menu stayed open";
  }

  // A command of an opened menu by its own letter: "&Игра", "&Новая".
  gorvel.Key("alt+Cyrillic_i");
  ASSERT_TRUE(WaitFor([&] { return opened().size() == 1; }));
  gorvel.Key("Cyrillic_en");
  std::string names;
  EXPECT_TRUE(WaitFor([&] {
    names.clear();
    for (const std::string& window : opened()) {
      names += "[" + gorvel.WindowName(window) + "]";
      if (gorvel.WindowName(window) == "Новая игра") {
        return true;
      }
    }
    return false;
  })) << "the new-game dialog did not open; windows "
      << names;
  gorvel.Key("Escape");
}

TEST(Desktop, TwoPeopleCaptureWithTheLeftAndRightButtons) {
  // At the screen's scale the board has the screen's pixels and clicks still find their
  // intersections.
  for (const char* scale : {"1", "1.5", "2"}) {
    SCOPED_TRACE(scale);
    Folder folder;
    Program gorvel(folder.Path, {}, {{"QT_SCALE_FACTOR", scale}});
    ASSERT_RUNNING(gorvel);
    gorvel.Key("F5"); // two people at one machine
    const Geometry g(450);
    // Blue surrounds a red dot; red plays elsewhere in between.
    const struct {
      int Row, Col, Button;
    } moves[] = {{4, 5, 1}, {5, 5, 3}, {5, 4, 1}, {0, 0, 3}, {6, 5, 1}, {0, 1, 3}, {5, 6, 1}};
    std::size_t placed = 0;
    for (const auto& m : moves) {
      const QPoint p = g.Centre(m.Row, m.Col);
      gorvel.ClickBoard(p, m.Button);
      ++placed;
      std::optional<QImage> board;
      ASSERT_TRUE(WaitFor([&] {
        board = gorvel.GrabBoard();
        return board && Pixel(*board, gorvel.Screen(p)) == (m.Button == 1 ? Blue : Red);
      })) << "move "
          << placed << " was not drawn; the board " << (board ? board->width() : -1)
          << " pixels wide:\n"
          << (board ? Picture(gorvel, *board) : "no grab");
    }
    const auto board = gorvel.GrabBoard();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->width(), static_cast<int>(std::lround(450 * gorvel.Scale())));
    // The red dot is captured: no longer a plain red dot, and the blue outline runs round
    // it from dot to dot.
    EXPECT_NE(Pixel(*board, gorvel.Screen(g.Centre(5, 5))), Red) << Picture(gorvel, *board);
    const int reach = static_cast<int>(std::ceil(gorvel.Scale()));
    for (const QPoint& middle :
         {(g.Centre(4, 5) + g.Centre(5, 6)) / 2, (g.Centre(5, 6) + g.Centre(6, 5)) / 2,
          (g.Centre(6, 5) + g.Centre(5, 4)) / 2, (g.Centre(5, 4) + g.Centre(4, 5)) / 2}) {
      EXPECT_TRUE(Near(*board, gorvel.Screen(middle), Blue, reach))
          << middle.x() << "," << middle.y();
    }
    // The other dots stay as they were.
    EXPECT_EQ(Pixel(*board, gorvel.Screen(g.Centre(0, 0))), Red);
    EXPECT_EQ(Pixel(*board, gorvel.Screen(g.Centre(4, 5))), Blue);
  }
}

TEST(Desktop, HelpFallsBackToItsOwnWindowWithoutAViewer) {
  for (const fixture::ViewerCase& c : fixture::ViewerCases) {
    SCOPED_TRACE(c.Case);
    Folder folder;
    const fs::path bin = folder.Path / "bin";
    fs::create_directories(bin);
    if (c.Viewer != nullptr) {
      std::ofstream(bin / "xdg-open") << c.Viewer;
      fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    }
    Program gorvel(folder.Path, {}, {{"PATH", bin.string()}});
    ASSERT_RUNNING(gorvel);
    gorvel.Key("F1");
    const auto helpShown = [&] {
      for (const std::string& window : gorvel.VisibleWindows()) {
        if (gorvel.WindowName(window) == "Gorvel V0.35 — справка") {
          return true;
        }
      }
      return false;
    };
    if (c.Viewer != nullptr) {
      // The viewer is asked for the help file beside the program.
      const fs::path help = fs::path(GORVEL_PROGRAM).replace_extension(".txt");
      const fs::path record = bin / fixture::ViewerRecord;
      std::string asked;
      EXPECT_TRUE(WaitFor(
          [&] {
            std::ifstream in(record);
            asked.assign(std::istreambuf_iterator<char>(in), {});
            return !asked.empty() && asked.back() == '\n';
          },
          std::chrono::seconds(30)))
          << "F1 started no viewer";
      if (!asked.empty()) {
        asked.pop_back();
      }
      std::error_code error;
      EXPECT_TRUE(fs::equivalent(asked, help, error)) << "the viewer was asked for " << asked;
    }
    if (c.OwnWindow) {
      EXPECT_TRUE(WaitFor(helpShown)) << "F1 showed no help";
    } else {
      EXPECT_FALSE(WaitFor(helpShown, std::chrono::milliseconds(1500)));
    }
  }
}

TEST(Desktop, AWindowDestroyedFromOutsideEndsTheProgram) {
  // At rest, and while the computer answers a move (a search, when it takes that long).
  for (const bool answering : {false, true}) {
    SCOPED_TRACE(answering ? "answering" : "at rest");
    Folder folder;
    Program gorvel(folder.Path);
    ASSERT_RUNNING(gorvel);
    if (answering) {
      gorvel.ClickBoard(QPoint(100, 100), 1);
    }
    gorvel.DestroyWindow();
    const std::optional<int> status = gorvel.WaitForExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "the program runs on without its window";
    EXPECT_EQ(*status, 0);
  }
}

// A record whose comment is a hole in the file: a load as long as the hole is large.
void HoledRecord(const fs::path& path, std::streamoff hole) {
  std::ofstream out(path, std::ios::binary);
  out << "(;GM[40]SZ[16]C[";
  out.seekp(hole, std::ios::cur);
  out << "];B[aa];W[bb])";
}

TEST(Desktop, EscCallsALongLoadOffAndKeepsTheGame) {
  Folder folder;
  fs::copy_file(fs::path(GORVEL_SOURCE_DIR) / "data/example.gvl", folder.Path / "example.gvl");
  // A long load, and a short one.
  HoledRecord(folder.Path / "long.sgf", std::streamoff{3} << 30);
  HoledRecord(folder.Path / "short.sgf", std::streamoff{1} << 20);
  Program gorvel(folder.Path, {"example.gvl"});
  ASSERT_RUNNING(gorvel);
  // The file of the command line is loaded once the window is up.
  std::optional<QImage> before;
  ASSERT_TRUE(WaitFor([&] {
    before = gorvel.GrabBoard();
    return before && Dots(gorvel, *before) > 20u;
  })) << (before ? Picture(gorvel, *before) : "no grab");
  const std::string position = Picture(gorvel, *before);
  const auto open = [&](const std::string& name) {
    const std::size_t windows = gorvel.VisibleWindows().size();
    gorvel.Key("F3");
    ASSERT_TRUE(WaitFor([&] { return gorvel.VisibleWindows().size() > windows; }))
        << "F3 opened no dialog";
    gorvel.Type((folder.Path / name).string());
    gorvel.Key("Return");
  };

  // Esc in the middle of the long load: the game stays, and the window answers again.
  open("long.sgf");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(StopUntilSettled(gorvel)) << "the window does not answer after the stop";
  const auto after = gorvel.GrabBoard();
  ASSERT_TRUE(after);
  EXPECT_EQ(Picture(gorvel, *after), position);

  // The short load goes through: its two dots, nothing else.
  open("short.sgf");
  std::optional<QImage> loaded;
  EXPECT_TRUE(WaitFor([&] {
    loaded = gorvel.GrabBoard();
    return loaded && Dots(gorvel, *loaded) == 2;
  })) << (loaded ? Picture(gorvel, *loaded) : "no grab");
}

TEST(Desktop, ALongLoadFromTheCommandLineShowsTheWindowAndEscCallsItOff) {
  Folder folder;
  HoledRecord(folder.Path / "long.sgf", std::streamoff{3} << 30);
  // The window is there while the record named at start-up loads.
  Program gorvel(folder.Path, {"long.sgf"});
  ASSERT_RUNNING(gorvel);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ASSERT_TRUE(StopUntilSettled(gorvel)) << "the window does not answer after the stop";
  // Called off: the game of the start, with none of the record's dots.
  const auto after = gorvel.GrabBoard();
  ASSERT_TRUE(after);
  EXPECT_EQ(Dots(gorvel, *after), 0u) << Picture(gorvel, *after);
  EXPECT_FALSE(gorvel.WaitForExit(std::chrono::milliseconds(0)).has_value());
}
