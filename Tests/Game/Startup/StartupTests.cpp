// Runs the real program and checks how it starts, runs its frames and ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Drives the built vorn2 executable through the shell and judges it from outside, by its exit
// code, the text it prints and the picture files it writes. RunProgram launches each run and
// gathers both output streams; PngSize and ReadBytes inspect pictures, while CVirtualDisplay and
// CTempFolder lend a test an X server or a scratch folder for as long as they are in scope. Runs
// meant to succeed carry a frame count or --help, because RunProgram waits until the program ends.
struct RunResult {
  // The exit code, or -1 when the command could not be started or did not exit normally.
  int status;
  std::string output;
};

// The environment text is put in front of the program in a shell command, so it can be a variable
// assignment, a wrapper such as timeout, or a whole command ending in a semicolon. Both strings go
// in unquoted and the shell splits them into words.
RunResult RunProgram(const std::string& args, const std::string& environment = "") {
  // popen captures standard output alone, so standard error is joined to it; messages from either
  // stream are then found in one string.
  const std::string command = environment + " " + std::string(VORN_BIN_DIR) + "/vorn2 --skip-intro " + args + " 2>&1";
  RunResult result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[4096];
  size_t n;
  // Reads to the end of the stream before pclose: a program still writing would otherwise block on
  // a full pipe or lose its reader.
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    result.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Width and height of a PNG file; 0 x 0 when it is missing or not a PNG.
void PngSize(const std::string& file, unsigned& width, unsigned& height) {
  // Cleared first, so that each early way out reports 0 x 0.
  width = height = 0;
  FILE* png = std::fopen(file.c_str(), "rb");
  if (png == nullptr) {
    return;
  }
  // Enough for the 8-byte signature, the first chunk's length and type (4 + 4) and then width and
  // height (4 + 4).
  unsigned char header[24] = {};
  const bool read = std::fread(header, 1, sizeof header, png) == sizeof header;
  std::fclose(png);
  // The signature's first byte is not a letter; the text PNG stands in bytes 1 to 3.
  if (read && std::string(reinterpret_cast<char*>(header) + 1, 3) == "PNG") {
    // Both numbers are stored with the high byte first: 640 is 00 00 02 80, giving 2 * 256 + 128.
    width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
    height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
  }
}

// A virtual X display for one test; its number is "" when Xvfb cannot be started.
class CVirtualDisplay {
 public:
  CVirtualDisplay() {
    const char* const xvfb = "/usr/bin/Xvfb";
    int fds[2];
    if (access(xvfb, X_OK) != 0 || pipe(fds) != 0) {
      return;
    }
    m_Pid = fork();
    if (m_Pid == 0) {
      // The child keeps just the writing end, which stays open across execl, and passes its number
      // to the server as text.
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      // Reached only if execl failed. _exit skips the exit handlers and buffers copied from the
      // test program, and closes the pipe, so the parent's read ends.
      _exit(127);
    }
    // The parent's copy of the writing end must go, or the read below would never see the end of
    // the stream if the server died.
    close(fds[1]);
    m_Pipe = fds[0];
    // The server writes the number and then a line feed: read up to the line feed, and keep the
    // pipe open, or the server's second write fails and it stops.
    char c = 0;
    // A failed fork leaves m_Pid at -1 and skips the loop. If the server writes 99 and a line
    // feed, m_Number becomes "99".
    while (m_Pid > 0 && read(m_Pipe, &c, 1) == 1 && c != '\n') {
      m_Number += c;
    }
    // Without the line feed the server stopped early, and a partial number must not pass for a
    // display.
    if (c != '\n') {
      m_Number.clear();
    }
  }
  ~CVirtualDisplay() {
    if (m_Pipe >= 0) {
      close(m_Pipe);
    }
    // The guard matters: kill with -1 would signal every process this user may signal. Waiting
    // afterwards collects the ended server.
    if (m_Pid > 0) {
      kill(m_Pid, SIGTERM);
      waitpid(m_Pid, nullptr, 0);
    }
  }
  const std::string& Number() const { return m_Number; }

 private:
  pid_t m_Pid = -1;
  int m_Pipe = -1;
  std::string m_Number;
};
}  // namespace

TEST(Startup, RunsExactlyTheAskedFramesAndEndsThroughPowerOff) {
  // Mixes the program's own options with a word for the engine. The options must be taken out,
  // which makes UK_English argv[1].
  const RunResult run = RunProgram("--headless --fast --frames 300 --verbose UK_English");
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t firstState = run.output.find("MasterState_Init - running");
  const size_t added = run.output.find("AppInit - master flow added");
  const size_t end = run.output.find("OSShutdownSystem after 300 frames");
  ASSERT_NE(firstState, std::string::npos) << run.output;
  ASSERT_NE(added, std::string::npos) << run.output;
  ASSERT_NE(end, std::string::npos) << run.output;
  EXPECT_LT(firstState, added) << "the first master state runs inside AppInit";
  EXPECT_LT(added, end);
  EXPECT_NE(run.output.find("argv[1] = UK_English"), std::string::npos) << "engine words pass through";
  EXPECT_EQ(run.output.find("argv[1] = --"), std::string::npos) << "PC options are taken out";
}

// Runs 60 frames writing the last as a picture: the program's output, and the picture must
// have the display copy's 640 x 480.
std::string RunWithScreenshot(const std::string& args, const std::string& environment = "") {
  // A name of its own: tests of this program may run side by side.
  std::string file = testing::TempDir() + "vorn2_frameXXXXXX.png";
  // The 4 is the length of ".png", which has to stay behind the six replaced letters.
  const int fd = mkstemps(&file[0], 4);
  EXPECT_GE(fd, 0);
  close(fd);
  // Only the unique name is wanted. With the empty file gone, a picture found later must come from
  // the run.
  std::remove(file.c_str());
  const RunResult run = RunProgram(args + " --fast --frames 60 --screenshot " + file, environment);
  EXPECT_EQ(run.status, 0) << run.output;
  unsigned width = 0, height = 0;
  PngSize(file, width, height);
  EXPECT_EQ(width, 640u) << run.output;
  EXPECT_EQ(height, 480u);
  std::remove(file.c_str());
  return run.output;
}

TEST(Startup, WritesTheLastFrameAsAPicture) { RunWithScreenshot("--headless"); }

TEST(Startup, UnderADisplayItDrawsInAWindow) {
  const CVirtualDisplay display;
  if (display.Number().empty()) {
    GTEST_SKIP() << "no Xvfb";
  }
  // No --headless here, so the program has to open a window on the server named by DISPLAY.
  const std::string output = RunWithScreenshot("--verbose", "DISPLAY=:" + display.Number());
  EXPECT_NE(output.find("window 960x720 on SDL's x11 video driver"), std::string::npos) << output;
}

TEST(Startup, HelpAndBadOptions) {
  const RunResult help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--frames"), std::string::npos) << help.output;

  // A missing value, a value that is no number and an unknown option all have to end with status
  // 2.
  const char* bad[] = {"--frames", "--frames abc", "--no-such-option"};
  for (const char* args : bad) {
    const RunResult run = RunProgram(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
  }
}

// A folder of the test's own, removed with what it holds.
class CTempFolder {
 public:
  CTempFolder() {
    std::string pattern = testing::TempDir() + "vorn2_pathsXXXXXX";
    // mkdtemp writes the final name into pattern itself. On failure the path is empty, which the
    // tests assert against before building paths from it.
    m_Path = mkdtemp(&pattern[0]) != nullptr ? pattern : "";
  }
  ~CTempFolder() { std::system(("rm -rf '" + m_Path + "'").c_str()); }
  const std::string& Path() const { return m_Path; }

 private:
  std::string m_Path;
};

TEST(Startup, BadPathsAreSaidOnceBeforeTheGameStartsWithStatusTwo) {
  const CTempFolder folder;
  const std::string& dir = folder.Path();
  ASSERT_FALSE(dir.empty());
  const std::string disc = std::string(VORN_BIN_DIR) + "/../disc";
  ASSERT_EQ(std::system(("mkdir " + dir + "/empty " + dir + "/cut " + dir + "/fifo-disc " + dir + "/device-disc " +
                          dir + "/big && mkfifo " + dir + "/fifo " + dir + "/fifo-disc/DATA.PAK")
                             .c_str()),
            0);
  // The sample disc's archive without its last 100 bytes; and grown, sparse, to 4 GiB.
  ASSERT_EQ(std::system(("head -c -100 " + disc + "/DATA.PAK > " + dir + "/cut/data.pak").c_str()), 0);
  // 4 GiB is 4294967296 bytes, one more than an unsigned 32-bit size can hold. Being sparse, the
  // file takes hardly any disk space.
  ASSERT_EQ(std::system(("cp " + disc + "/DATA.PAK " + dir + "/big/ && truncate -s 4G " + dir + "/big/DATA.PAK").c_str()),
            0);
  struct SCase {
    std::string m_Args;
    // What the output must begin with. The entry for the cut archive stops before the line's end,
    // so the rest of that message is left open.
    std::string m_Said;
  };
  std::vector<SCase> cases = {
      {"--disc /nonexistent", "disc folder not found: /nonexistent\n"},
      {"--disc " + dir + "/empty", "disc folder " + dir + "/empty has no DATA.PAK\n"},
      {"--disc " + dir + "/cut", "disc file " + dir + "/cut/data.pak is cut short"},
      {"--disc " + dir + "/fifo-disc", "disc file " + dir + "/fifo-disc/DATA.PAK is not a regular file\n"},
      {"--disc " + dir + "/big", "disc file " + dir + "/big/DATA.PAK is larger than 4 GB\n"},
      {"--input " + dir + "/fifo", "pad script " + dir + "/fifo is not a regular file\n"},
      {"--input " + dir, "pad script " + dir + " is not a regular file\n"},
      {"--input " + dir + "/none", "pad script " + dir + "/none: No such file or directory\n"},
      {"--screenshot " + dir + "/none/shot.png", "screenshot folder not found: " + dir + "/none\n"},
      {"--screenshot " + dir + "/empty", "screenshot " + dir + "/empty is not a file\n"},
      {"--screenshot-at 10:" + dir + "/none/shot.png", "screenshot folder not found: " + dir + "/none\n"},
  };
  // A device as the archive (the null device's numbers): only root may make one.
  if (std::system(("mknod " + dir + "/device-disc/DATA.PAK c 1 3 2>/dev/null").c_str()) == 0) {
    cases.push_back({"--disc " + dir + "/device-disc", "disc file " + dir + "/device-disc/DATA.PAK is not a regular file\n"});
  }
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    // A run that hangs is stopped and fails with timeout's status.
    const RunResult run = RunProgram("--headless --fast --frames 30 " + c.m_Args, "timeout -s KILL 120");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 2) << c.m_Args << "\n" << run.output;
    // Position 0 means that nothing was printed before the message. This also catches empty
    // output, which the one-line check below would let through.
    EXPECT_EQ(run.output.find(c.m_Said), 0u) << c.m_Args << "\n" << run.output;
    // The first line feed must be the last character, so there is exactly one line.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    // Before the first frame: far from the time even a few frames take under a loaded test run.
    EXPECT_LT(took, std::chrono::seconds(10)) << c.m_Args;
  }
  // The test command succeeds when find prints nothing, meaning no .part file remains from any of
  // the runs.
  EXPECT_EQ(std::system(("test -z \"$(find " + dir + " -name '*.part')\"").c_str()), 0) << "nothing left behind";
}

TEST(Startup, AnUnusableSaveFolderIsSaidOnceAndTheGameRunsOn) {
  const CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string file = folder.Path() + "/a-file";
  ASSERT_EQ(std::system(("touch " + file).c_str()), 0);
  const RunResult run = RunProgram("--headless --fast --frames 30 --nand " + file);
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string said = "save folder " + file + " cannot be used (not a folder): the game runs on without saving\n";
  const size_t at = run.output.find(said);
  EXPECT_NE(at, std::string::npos) << run.output;
  // Searching again from one past the first hit finds any repeat.
  EXPECT_EQ(run.output.find(said, at + 1), std::string::npos) << "said once";
}

TEST(Startup, ASaveFolderItMayNotCreateIsSaidToBeDenied) {
  const CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string locked = folder.Path() + "/locked";
  // Mode 555 allows reading and entering the folder but not creating anything in it.
  ASSERT_EQ(std::system(("mkdir -m 555 " + locked).c_str()), 0);
  // Root may write anywhere: without the capability that lets it, it meets the folder's mode.
  const std::string unprivileged = geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search" : "";
  // One folder directly inside the locked one, and one several levels down with a trailing slash;
  // the message must repeat the path just as it was given.
  for (const std::string& nand : {locked + "/nand", locked + "/a/b/nand/"}) {
    const RunResult run = RunProgram("--headless --fast --frames 30 --nand " + nand, unprivileged);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string said = "save folder " + nand + " cannot be used (permission denied): the game runs on without saving\n";
    EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
  }
}

TEST(Startup, AFileSizeLimitFailsTheScreenshotWithStatusTwoAndLeavesNothing) {
  const CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string shot = folder.Path() + "/x.png";
  // The semicolon makes ulimit a command of its own: it limits the shell, and the program started
  // next inherits the limit of one block, too small for the picture.
  const RunResult run = RunProgram("--headless --fast --frames 30 --screenshot " + shot, "ulimit -f 1;");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("screenshot " + shot + " could not be written\n"), std::string::npos) << run.output;
  // ls -A lists hidden names as well, so a leftover temporary file would show up under any name.
  EXPECT_EQ(std::system(("test -z \"$(ls -A " + folder.Path() + ")\"").c_str()), 0) << "nothing left behind";
}

// A missing file gives the same empty string as an empty one, which the check on the never-written
// picture relies on.
std::string ReadBytes(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file != nullptr) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;) {
      bytes.append(buffer, n);
    }
    std::fclose(file);
  }
  return bytes;
}

// A picture along the way is the one a run ending at its frame writes, though nothing before its
// last frames was drawn; one whose frame never came fails the run.
TEST(Startup, APictureAlongTheWayIsTheLastOfARunEndingThereAndOneNeverReachedFailsTheRun) {
  const CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string along = folder.Path() + "/along.png";
  const std::string never = folder.Path() + "/never.png";
  const std::string last = folder.Path() + "/last.png";
  const RunResult run =
      RunProgram("--headless --fast --frames 60 --screenshot-at 90:" + never + " --screenshot-at 45:" + along);
  // Frame 90 lies beyond the 60 frames run, so the status is 2, yet the picture of frame 45 must
  // still have been written.
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("screenshot " + never + " of frame 90 not written: the run ended before it\n"),
            std::string::npos)
      << run.output;
  const RunResult shorter = RunProgram("--headless --fast --frames 45 --screenshot " + last);
  ASSERT_EQ(shorter.status, 0) << shorter.output;
  const std::string picture = ReadBytes(last);
  // Needed before the comparison, since two missing files would read as equal.
  EXPECT_FALSE(picture.empty());
  // Compared inside EXPECT_TRUE so that a failure prints the message and not the raw bytes of both
  // pictures.
  EXPECT_TRUE(ReadBytes(along) == picture) << "the picture of frame 45 differs";
  EXPECT_TRUE(ReadBytes(never).empty());
}

TEST(Startup, WithNoDisplayItSaysOnceThatItDrawsWithoutAWindow) {
  // Both display variables are removed and --headless is not given, so the program has to fall
  // back by itself.
  const RunResult run = RunProgram("--fast --frames 10", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string said = "no display: drawing without a window (Ctrl+C stops the game)\n";
  const size_t at = run.output.find(said);
  EXPECT_NE(at, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(said, at + 1), std::string::npos) << run.output;
}
