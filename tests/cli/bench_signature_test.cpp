// The total node count of gorvel-cli bench is a signature of the search: any change in
// what the computer tries, in which order, or how it breaks ties changes it. A change
// of the signature is a change of behaviour and is made on purpose.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Signature = "total nodes 10703138";

// Runs the program with fixed arguments and no shell involved, and returns its output.
std::string BenchOutput(int& exitCode, bool exhaustive) {
  const std::string program = GORVEL_BINARY_DIR "/gorvel-cli";
  const std::string folder = GORVEL_SOURCE_DIR "/data/bench";
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    if (exhaustive) {
      execl(program.c_str(), program.c_str(), "bench", folder.c_str(), "--exhaustive",
            static_cast<char*>(nullptr));
    } else {
      execl(program.c_str(), program.c_str(), "bench", folder.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return text;
}

// The reference's run, made once for both tests: it is the slow one.
const std::string& ReferenceOutput(int& exitCode) {
  static int code = -1;
  static const std::string out = BenchOutput(code, true);
  exitCode = code;
  return out;
}

} // namespace

TEST(BenchSignature, TotalNodeCount) {
  int exitCode = -1;
  const std::string& out = ReferenceOutput(exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_NE(out.find(std::string("\n") + Signature + "\n"), std::string::npos) << out;
  for (const char* name : {"dots16-early.gvl", "dots16-middle.gvl", "dots16-crowded.gvl",
                           "dots8.gvl", "dots64.gvl", "lines15.krn", "lines4.krn"}) {
    EXPECT_NE(out.find(std::string(name) + " level "), std::string::npos) << name;
  }
  EXPECT_NE(out.find("\ntrial moves per second "), std::string::npos);
}

// Without --exhaustive the bounded search plays the same move on every position, with
// fewer trial moves in all, so its total is not the signature.
TEST(BenchSignature, BoundedSearchPlaysTheSameMoves) {
  int exitCode = -1;
  const std::string& reference = ReferenceOutput(exitCode);
  ASSERT_EQ(exitCode, 0);
  const std::string bounded = BenchOutput(exitCode, false);
  ASSERT_EQ(exitCode, 0);
  const auto moves = [](const std::string& out) {
    std::vector<std::string> kept;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
      const auto at = line.find(" nodes ");
      if (at != std::string::npos && line.rfind("total ", 0) != 0) {
        kept.push_back(line.substr(0, at));
      }
    }
    return kept;
  };
  EXPECT_EQ(moves(bounded).size(), 7u);
  EXPECT_EQ(moves(bounded), moves(reference));
  EXPECT_EQ(bounded.find(std::string("\n") + Signature + "\n"), std::string::npos);
}
