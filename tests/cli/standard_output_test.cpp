// gorvel-cli's standard output that cannot be written: a full device, a file-size
// limit, a reader that has gone. The program says so on stderr and fails, and what it
// was asked to save is saved all the same.

#include "cli/CliRunner.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using filetest::ReadBytes;
using filetest::TempDir;

const std::string Program = GORVEL_BINARY_DIR "/gorvel-cli";
const std::string Example = GORVEL_SOURCE_DIR "/data/example.gvl";

struct Outcome {
  bool Exited = false;
  int Status = -1; // exit status, or the signal that ended it
  std::string Err;
};

// Runs gorvel-cli with stdout set up by the child's own step and input on stdin;
// stderr is caught.
Outcome RunCli(const std::vector<std::string>& arguments, const std::function<void()>& stdoutSetup,
               const std::string& input = "") {
  clitest::ArgumentList args(Program, arguments);
  TempDir dir;
  const std::string errPath = dir.Path("err");
  const std::string inPath = dir.Path("in");
  filetest::WriteBytes(inPath, input);
  const pid_t pid = fork();
  if (pid == 0) {
    // As from a shell: the default actions, SIGPIPE's and SIGXFSZ's included.
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
      std::signal(signal, SIG_DFL);
    }
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    const int in = open(inPath.c_str(), O_RDONLY);
    dup2(in, STDIN_FILENO);
    stdoutSetup();
    execv(Program.c_str(), args.Data());
    _exit(127);
  }
  Outcome outcome;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) {
    ADD_FAILURE() << "cannot run " << Program;
    return outcome;
  }
  outcome.Exited = WIFEXITED(status);
  outcome.Status = outcome.Exited ? WEXITSTATUS(status) : WTERMSIG(status);
  outcome.Err = ReadBytes(errPath);
  return outcome;
}

TEST(StandardOutput, AWriteThatFailsIsToldAndFailsTheCommand) {
  TempDir dir;
  const std::string limited = dir.Path("limited.txt");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // A reader that has gone before the first byte: every write meets a closed pipe.
  close(pipeEnds[0]);
  struct Case {
    const char* Name;
    std::function<void()> Setup;
    const char* Reason;
  };
  const Case cases[] = {
      {"FullDevice",
       [] {
         const int fd = open("/dev/full", O_WRONLY);
         dup2(fd, STDOUT_FILENO);
       },
       "No space left on device"},
      {"FileSizeLimit",
       [&] {
         const int fd = open(limited.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         dup2(fd, STDOUT_FILENO);
         const rlimit limit{512, 512};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       "File too large"},
      {"ClosedPipe", [&] { dup2(pipeEnds[1], STDOUT_FILENO); }, "Broken pipe"},
      {"NoStandardOutput", [] { close(STDOUT_FILENO); }, "Bad file descriptor"},
  };
  // The brain's answers, more of them than the limit lets through.
  std::string session = "START 15\n";
  for (int i = 0; i < 10; ++i) {
    session += "ABOUT\n";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"state", Example}, {"show", Example}, {"--help"}, {"brain"}}) {
      SCOPED_TRACE(arguments[0]);
      const Outcome outcome =
          RunCli(arguments, c.Setup, arguments[0] == "brain" ? session : std::string());
      ASSERT_TRUE(outcome.Exited) << "ended by signal " << outcome.Status;
      EXPECT_EQ(outcome.Status, 2);
      EXPECT_EQ(outcome.Err,
                std::string("gorvel-cli: cannot write standard output: ") + c.Reason + "\n");
    }
  }
  close(pipeEnds[1]);
  // The limit cut the output at its size, and no further.
  EXPECT_EQ(ReadBytes(limited).size(), 512U);
}

TEST(StandardOutput, AReaderThatLeavesEarlyDoesNotStopTheSave) {
  TempDir dir;
  const std::string reference = dir.Path("reference.gvl");
  ASSERT_EQ(RunCli({"state", Example, "--save", reference},
                   [] {
                     const int fd = open("/dev/null", O_WRONLY);
                     dup2(fd, STDOUT_FILENO);
                   })
                .Status,
            0);
  const std::string target = dir.Path("copy.gvl");
  filetest::WriteBytes(target, "old");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);
  const Outcome outcome =
      RunCli({"state", Example, "--save", target}, [&] { dup2(pipeEnds[1], STDOUT_FILENO); });
  close(pipeEnds[1]);
  ASSERT_TRUE(outcome.Exited) << "ended by signal " << outcome.Status;
  EXPECT_EQ(outcome.Status, 2);
  EXPECT_EQ(outcome.Err, "gorvel-cli: cannot write standard output: Broken pipe\n");
  EXPECT_EQ(ReadBytes(target), ReadBytes(reference));
}

} // namespace
