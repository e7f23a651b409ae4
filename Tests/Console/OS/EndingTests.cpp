// How the program ends: shutdown, return to the menu, restart, and power requests from
// signals. Each case runs in a child process.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"

namespace {
// Runs each way of ending the program in a child process and matches its exit status and what it
// wrote to stderr. StartVerbose leads up to most endings: its two VIFlush calls are the 2 frames
// in the expected messages. A restart runs the program anew, so an environment variable, which
// outlives the change of program, tells the second run to stop.
const char* const kRestartedVariable = "VORN_CONSOLE_TEST_RESTARTED";
// Differs from the 0 of a normal ending and the 5 of the power callback, so the status alone tells
// which path was taken.
const int kRestartedStatus = 7;

class EndingTest : public ::testing::Test {
 protected:
  // In this style the child starts the test program afresh and runs it up to the death test,
  // instead of going on from a bare fork, which is risky once there are threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// In the program started again, the same test reaches the same point: it ends there.
void EndIfStartedAgain() {
  // Without this exit the restarted program would restart itself again without end. _exit skips
  // the exit handlers.
  if (std::getenv(kRestartedVariable) != nullptr) {
    std::fprintf(stderr, "started again\n");
    _exit(kRestartedStatus);
  }
  // Set in the child only, so the parent and the later cases still start without it.
  setenv(kRestartedVariable, "1", 1);
}

void StartVerbose() {
  // Comes before OSInit, so that a second run adds nothing but its one line to the output.
  EndIfStartedAgain();
  HostGetOptions().verbose = true;
  OSInit();
  VIFlush();
  VIFlush();
}

TEST_F(EndingTest, ShutdownAndReturnToMenuEndWithStatus0AfterTheFrameCount) {
  EXPECT_EXIT((StartVerbose(), OSShutdownSystem()), ::testing::ExitedWithCode(0),
              "^OSShutdownSystem after 2 frames\n$");
  EXPECT_EXIT((StartVerbose(), OSReturnToMenu()), ::testing::ExitedWithCode(0),
              "^OSReturnToMenu after 2 frames\n$");
  EXPECT_EXIT((OSInit(), OSShutdownSystem()), ::testing::ExitedWithCode(0), "^$") << "quiet without --verbose";
}

TEST_F(EndingTest, RestartAndRebootStartTheProgramAgainWithTheSameArguments) {
  // Only the same arguments bring the new program back to this test.
  EXPECT_EXIT((StartVerbose(), OSRestart(3)), ::testing::ExitedWithCode(kRestartedStatus),
              "OSRestart after 2 frames\nstarted again\n");
  EXPECT_EXIT((StartVerbose(), OSRebootSystem()), ::testing::ExitedWithCode(kRestartedStatus),
              "OSRebootSystem after 2 frames\nstarted again\n");
}

TEST_F(EndingTest, ResetSystemChoosesTheEnding) {
  EXPECT_EXIT((StartVerbose(), OSResetSystem(OS_RESET_SHUTDOWN, 0, FALSE)), ::testing::ExitedWithCode(0),
              "OSShutdownSystem");
  EXPECT_EXIT((StartVerbose(), OSResetSystem(OS_RESET_SYSTEM_MENU, 0, FALSE)), ::testing::ExitedWithCode(0),
              "OSReturnToMenu");
  // TRUE as the last argument turns the restart into a return to the menu with status 0; with
  // FALSE the program really starts again and ends with 7.
  EXPECT_EXIT((StartVerbose(), OSResetSystem(OS_RESET_RESTART, 0, TRUE)), ::testing::ExitedWithCode(0),
              "OSReturnToMenu");
  EXPECT_EXIT((StartVerbose(), OSResetSystem(OS_RESET_RESTART, 0, FALSE)),
              ::testing::ExitedWithCode(kRestartedStatus), "OSRestart");
}

void PowerCallbackThatEnds() {
  std::fprintf(stderr, "power callback\n");
  _exit(5);
}

void SignalThenRetrace(int signal) {
  OSInit();
  OSSetPowerCallback(PowerCallbackThatEnds);
  // raise returns only after the handler has run, so the next line coming first in the output
  // shows that the callback was not called from the handler.
  raise(signal);
  std::fprintf(stderr, "after the signal\n");
  VIWaitForRetrace();
  std::fprintf(stderr, "not reached\n");
}

TEST_F(EndingTest, SignalsBecomePowerRequestsDeliveredAtTheNextRetrace) {
  EXPECT_EXIT(SignalThenRetrace(SIGTERM), ::testing::ExitedWithCode(5), "^after the signal\npower callback\n$");
  EXPECT_EXIT(SignalThenRetrace(SIGINT), ::testing::ExitedWithCode(5), "^after the signal\npower callback\n$");
  // No retrace comes between the two signals, so the first request is still pending when the
  // second arrives.
  EXPECT_EXIT((OSInit(), raise(SIGINT), raise(SIGINT)), ::testing::KilledBySignal(SIGINT), "")
      << "a second signal ends the program";
}

TEST_F(EndingTest, APowerRequestWithoutACallbackShutsDown) {
  EXPECT_EXIT((StartVerbose(), OSHostRaisePowerRequest(), VIWaitForRetrace()), ::testing::ExitedWithCode(0),
              "OSShutdownSystem after 2 frames");
}
}  // namespace
