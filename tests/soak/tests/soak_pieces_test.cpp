// The load soak's own pieces: its frame and touch generators, and its watch, which tells a crash
// from a stop and finds a unit's processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "tests/soak/load_inputs.h"
#include "tests/soak/unit_watch.h"

namespace soak {
namespace {

TEST(SoakFrames, AreMostlyProgramScreensNeverUpgradesAndOfEveryLength) {
  FrameGenerator generator(7);
  int routed = 0;
  std::set<std::size_t> lengths;
  for (int i = 0; i < 2000; ++i) {
    const std::vector<std::uint8_t> frame = generator.Next();
    ASSERT_GE(frame.size(), 1u);
    ASSERT_LE(frame.size(), 254u);
    EXPECT_FALSE(IsUpgradeModeCode(frame[0])) << int{frame[0]};
    routed += RouteOfModeCode(frame[0]).SwitchTo != PROGRAM_NONE;
    lengths.insert(frame.size());
  }
  EXPECT_GT(routed, 1700) << "mostly ModeCodes of the programs";
  EXPECT_LT(routed, 2000) << "some from outside every list";
  EXPECT_GT(lengths.size(), 200u);
  EXPECT_EQ(FrameGenerator(7).Next(), FrameGenerator(7).Next()) << "a seed repeats its run";
}

TEST(SoakTouches, AreTapsAndDragsOnTheScreen) {
  TouchGenerator generator(3);
  int drags = 0;
  for (int i = 0; i < 1000; ++i) {
    const Touch t = generator.Next();
    for (const auto& [v, limit] : {std::pair{t.x1, 800}, {t.x2, 800}, {t.y1, 480}, {t.y2, 480}}) {
      ASSERT_GE(v, 0);
      ASSERT_LT(v, limit);
    }
    if (t.ms > 0) {
      ++drags;
      EXPECT_GE(t.ms, 40);
    } else {
      EXPECT_EQ(t.x1, t.x2);
      EXPECT_EQ(t.y1, t.y2);
    }
  }
  EXPECT_GT(drags, 150);
  EXPECT_LT(drags, 400);
}

// How a process of the fixture ended, as the watch tells it.
UnitEnd EndOf(void (*body)()) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return ClassifyEnd(status, SIGTERM);
}

TEST(SoakWatch, TellsACrashFromAStopAndAFailure) {
  EXPECT_EQ(EndOf([] { ::_exit(0); }), UnitEnd::Stopped);
  EXPECT_EQ(EndOf([] { ::raise(SIGTERM); }), UnitEnd::Stopped) << "the soak's own stop";
  EXPECT_EQ(EndOf([] { ::_exit(3); }), UnitEnd::Failed);
  EXPECT_EQ(EndOf([] {
              ::signal(SIGSEGV, SIG_DFL);
              ::raise(SIGSEGV);
            }),
            UnitEnd::Crashed);
  EXPECT_EQ(EndOf([] { ::raise(SIGKILL); }), UnitEnd::Crashed);
}

TEST(SoakWatch, FindsSanitizerReportsInTheUnitsOutput) {
  EXPECT_TRUE(HasSanitizerReport("x\n==12==ERROR: AddressSanitizer: heap-buffer-overflow on address"));
  EXPECT_TRUE(HasSanitizerReport("a.cpp:3:5: runtime error: signed integer overflow"));
  EXPECT_TRUE(HasSanitizerReport("==9==ERROR: LeakSanitizer: detected memory leaks"));
  EXPECT_FALSE(HasSanitizerReport("[Corvane] AppCommandBlock--APP4 did not take its command!!!"));
}

TEST(SoakWatch, FindsEveryProcessTheBootStarted) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t boot = ::fork();
  if (boot == 0) {
    if (::fork() == 0) {
      ::close(ready[0]);
      ::close(ready[1]);  // the grandchild is there
      ::pause();
    }
    ::close(ready[0]);
    ::close(ready[1]);
    ::pause();
  }
  ::close(ready[1]);
  char ignored;
  ASSERT_EQ(::read(ready[0], &ignored, 1), 0);
  ::close(ready[0]);
  const std::vector<WatchedProcess> tree = ProcessTree(boot);
  ::kill(boot, SIGKILL);
  ::waitpid(boot, nullptr, 0);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].pid, boot);
  EXPECT_GT(tree[0].privateKb, 0u);
  for (const WatchedProcess& p : tree) {
    if (p.pid != boot) ::kill(p.pid, SIGKILL);
  }
}

}  // namespace
}  // namespace soak
