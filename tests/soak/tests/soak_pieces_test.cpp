// The load soak's own pieces: its frame and touch generators, the faults of the unit's peers, the
// latency summary, the memory figures, and its watch, which tells a crash from a stop and from a
// restart the unit asked for, a crash of a program from Demo's own end, finds a unit's processes
// and the launcher's waits that gave up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"

#include "tests/soak/load_inputs.h"
#include "tests/soak/memory_growth.h"
#include "tests/soak/peer_faults.h"
#include "tests/soak/program_ends.h"
#include "tests/soak/switch_latency.h"
#include "tests/soak/unit_watch.h"

namespace soak {
namespace {

// The seed is fixed, so the counts below are the same in each run and the bounds cannot fail by
// chance.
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
  // Nine frames in ten must be routed, about 1800 of 2000, and some of the rest hit a routed code
  // by chance; 1700 leaves room below that.
  EXPECT_GT(routed, 1700) << "mostly ModeCodes of the programs";
  EXPECT_LT(routed, 2000) << "some from outside every list";
  // 254 lengths are possible and 2000 frames draw each about eight times, so far more than 200 of
  // them must turn up.
  EXPECT_GT(lengths.size(), 200u);
  EXPECT_EQ(FrameGenerator(7).Next(), FrameGenerator(7).Next()) << "a seed repeats its run";
}

TEST(SoakTouches, AreTapsAndDragsOnTheScreen) {
  TouchGenerator generator(3);
  int drags = 0;
  for (int i = 0; i < 1000; ++i) {
    const Touch t = generator.Next();
    // The first element is spelled out as std::pair because it gives the list its element type;
    // the plain braces after it are converted to that.
    for (const auto& [v, limit] : {std::pair{t.x1, 800}, {t.x2, 800}, {t.y1, 480}, {t.y2, 480}}) {
      ASSERT_GE(v, 0);
      ASSERT_LT(v, limit);
    }
    if (t.ms > 0) {
      ++drags;
      // A drag lasts 40 to 439 ms, so it can never be mistaken for a tap, whose ms is 0.
      EXPECT_GE(t.ms, 40);
    } else {
      EXPECT_EQ(t.x1, t.x2);
      EXPECT_EQ(t.y1, t.y2);
    }
  }
  // One touch in four is a drag, about 250 of 1000; the bounds lie well to both sides of that.
  EXPECT_GT(drags, 150);
  EXPECT_LT(drags, 400);
}

// How a process of the fixture ended, as the watch tells it.
UnitEnd EndOf(void (*body)()) {
  // The body runs in a forked child, so it may exit or raise a signal without ending the test
  // program. A body that returns leaves by _exit, which skips the exit handlers and the buffered
  // output inherited from the parent.
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // SIGTERM is named as the signal the soak stops a unit with, so a death by it is a stop and a
  // death by another signal a crash.
  return ClassifyEnd(status, SIGTERM);
}

TEST(SoakWatch, TellsACrashFromAStopAndAFailure) {
  EXPECT_EQ(EndOf([] { ::_exit(0); }), UnitEnd::Stopped);
  EXPECT_EQ(EndOf([] { ::raise(SIGTERM); }), UnitEnd::Stopped) << "the soak's own stop";
  EXPECT_EQ(EndOf([] { ::_exit(3); }), UnitEnd::Failed);
  // The default action is restored first, because a SIGSEGV handler inherited from the test
  // program, such as a sanitizer's, could turn the signal into an ordinary exit.
  EXPECT_EQ(EndOf([] {
              ::signal(SIGSEGV, SIG_DFL);
              ::raise(SIGSEGV);
            }),
            UnitEnd::Crashed);
  // SIGKILL is not the stop signal given to ClassifyEnd, so it counts as a crash although no fault
  // in the program raised it.
  EXPECT_EQ(EndOf([] { ::raise(SIGKILL); }), UnitEnd::Crashed);
}

TEST(SoakWatch, FindsSanitizerReportsInTheUnitsOutput) {
  EXPECT_TRUE(HasSanitizerReport("x\n==12==ERROR: AddressSanitizer: heap-buffer-overflow on address"));
  EXPECT_TRUE(HasSanitizerReport("a.cpp:3:5: runtime error: signed integer overflow"));
  EXPECT_TRUE(HasSanitizerReport("==9==ERROR: LeakSanitizer: detected memory leaks"));
  // An ordinary complaint of the launcher, exclamation marks and all, must not pass for a report.
  EXPECT_FALSE(HasSanitizerReport("[Corvane] AppCommandBlock--APP4 did not take its command!!!"));
}

TEST(SoakWatch, CountsTheRestartsTheBootTellsAndNothingElse) {
  EXPECT_EQ(RestartsTold("unit: root /tmp/u; the log is /tmp/u/unit.log; Ctrl-C stops the unit\n"), 0);
  EXPECT_EQ(RestartsTold("[platform] kernel I/O control 0x0101003c: unit restart requested\n"), 0)
      << "the program's request, not yet the restart";
  // Both forms of the boot's own line count, the plain restart and the one into an update, while
  // the "unit: root" line between them does not.
  EXPECT_EQ(RestartsTold("unit: restart requested; booting again\nunit: root /tmp/u\n"
                         "unit: restart requested into an update (BOOTMODE 0x00000002); booting again\n"),
            2);
}

TEST(SoakWatch, CountsTheLaunchersWaitsThatGaveUpAndNothingElse) {
  // Each kind of wait stands beside a line that resembles it but must not count: a program that
  // has ended instead of not answering, and another program's line with the words "did not
  // answer!!!".
  const GaveUpWaits waits = GaveUpWaitsIn(
      "1200 Corvane: [Corvane] SendHideToApp--APP1 did not answer!!!\n"
      "1300 Corvane: [Corvane] SendHideToApp--APP6 has ended!!!\n"
      "1400 Corvane: [Corvane] AppCommandBlock--APP4 did not take its command!!!\n"
      "1500 Corvane: CCorvaneDlg::AppResume APP2 InitOK timeout!!!\n"
      "1600 Corvane: CCorvaneDlg::AppResume APP3 ended before InitOK!!!\n"
      "1700 Setting: the hide did not answer!!! (not the launcher's line)\n"
      "1800 Corvane: [Corvane] SendHideToApp--APP2 did not answer!!!\n");
  EXPECT_EQ(waits.hides, (std::vector<std::string>{"1200 Corvane: [Corvane] SendHideToApp--APP1 did not answer!!!",
                                                   "1800 Corvane: [Corvane] SendHideToApp--APP2 did not answer!!!"}))
      << "a program that ended is no deadlock";
  EXPECT_EQ(waits.commands, 1);
  EXPECT_EQ(waits.starts, 1) << "a program that ended before InitOK is no wait that gave up";
}

// Programs of a unit, each a script that ends as the case says.
class SoakProgramEndsTest : public ::testing::Test {
 protected:
  // The process is created but does not run its script until the test resumes info.thread, so the
  // test can take its handles first. The script's file name is the image name the watch will see.
  kernel::ProcessInfo Start(const std::string& image, const std::string& script) {
    const std::string path = unit_.root() + "/" + image;
    // The stream is a temporary, closed at the end of this statement; a script still open for
    // writing could not be executed.
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    kernel::ProcessInfo info;
    EXPECT_TRUE(kernel::StartHostProcess(path, u"", kernel::StartOptions{}, &info)) << image;
    started_.push_back(info);
    return info;
  }
  // Runs before unit_ is destroyed, so the handles are closed while the unit they belong to still
  // exists.
  void TearDown() override {
    for (const kernel::ProcessInfo& info : started_) {
      kernel::CloseHandle(info.process);
      kernel::CloseHandle(info.thread);
    }
  }
  kernel::ScopedTestUnit unit_;
  std::vector<kernel::ProcessInfo> started_;
};

TEST_F(SoakProgramEndsTest, TellsDemosOwnEndFromACrashAndFromTheEndsOfTheLauncherAndTheSoak) {
  ASSERT_TRUE(unit_.ok());
  const kernel::ProcessInfo demo = Start("Demo.exe", "exit 0");
  // $$ is the shell's own pid, so the script dies by the signal itself: 128 + 11 = 139, in the
  // range of crashes.
  const kernel::ProcessInfo tuner = Start("Tuner.exe", "kill -SEGV $$");
  // exec puts sleep in the shell's place under the same pid, so ending that process leaves no
  // sleep behind.
  const kernel::ProcessInfo setting = Start("Setting.exe", "exec sleep 100");
  const kernel::ProcessInfo navigation = Start("Navi.exe", "exec sleep 100");
  const kernel::ProcessInfo movix = Start("Movix.exe", "exit 2");
  ProgramWatch watch;
  // This first Look takes the handles while the programs are still held. Without it a script as
  // short as "exit 0" could be over before the watch had seen it, and its end would never be told.
  EXPECT_TRUE(watch.Look().empty()) << "held before they run";
  for (const kernel::ProcessInfo& info : started_) ASSERT_NE(kernel::ResumeThread(info.thread), kernel::kResumeFailed);
  // Exit code 1 is below 128, so this end is told as Exited and not as a crash.
  ASSERT_TRUE(kernel::TerminateProcess(setting.process, 1)) << "as the launcher ends a program that does not answer";
  // Marked before the kill, so that no Look can find the end without the mark and call it a crash.
  watch.KilledBySoak(navigation.processId);
  ::kill(static_cast<pid_t>(navigation.processId), SIGKILL);
  // Look tells only what has already ended, so all five must be over before it is asked.
  for (const kernel::ProcessInfo& info : started_) ASSERT_EQ(kernel::WaitForObject(info.process, 20000), kernel::kWaitObject0);
  std::map<std::string, ProgramEnd> ends;
  for (const EndedProgram& end : watch.Look()) ends[end.image] = end.how;
  EXPECT_EQ(ends, (std::map<std::string, ProgramEnd>{{"Demo.exe", ProgramEnd::DemoOwnEnd},
                                                    {"Tuner.exe", ProgramEnd::Crashed},
                                                    {"Setting.exe", ProgramEnd::Exited},
                                                    {"Navi.exe", ProgramEnd::EndedBySoak},
                                                    {"Movix.exe", ProgramEnd::Exited}}));
  EXPECT_TRUE(watch.Look().empty()) << "each end is told once";
  (void)demo, (void)tuner, (void)movix;
}

// Demo changes its pid between minutes 10 and 12, Tuner rises and falls back, and Navi is first
// seen at the last minute; none of these may count as growth.
TEST(SoakMemory, CountsGrowthPerProcessFromMinute10AndNeverAcrossANewProcess) {
  MemoryRecord record;
  const auto at = [&](int minute, std::vector<WatchedProcess> processes) { record.Add(minute, processes); };
  at(5, {{10, "Setting.exe", 9000}, {20, "Demo.exe", 100}});
  at(10, {{10, "Setting.exe", 40000}, {20, "Demo.exe", 26000}, {30, "Tuner.exe", 50000}});
  // Tuner stands 2000 kB above its first sample here, but only the last sample is compared with
  // the first, so a passing peak is no growth.
  at(11, {{10, "Setting.exe", 40500}, {30, "Tuner.exe", 52000}});
  at(12, {{10, "Setting.exe", 40900}, {21, "Demo.exe", 29000}, {30, "Tuner.exe", 49000}});
  at(13, {{10, "Setting.exe", 41000}, {21, "Demo.exe", 27500}, {30, "Tuner.exe", 50500}, {40, "Navi.exe", 3000}});
  // The lines come in the order of the names, as the record is a map by name. Navi has a single
  // sample, at the end minute, and so a single figure.
  EXPECT_EQ(record.Lines(13),
            (std::vector<std::string>{
                "Demo.exe ran as 2 processes, each counted from its own first sample: pid 20 26000 kB at minute 10; "
                "pid 21 29000 kB at minute 12, 27500 kB at the end",
                "Navi.exe private memory 3000 kB at the end",
                "Setting.exe private memory 40000 kB at minute 10, 41000 kB at the end",
                "Tuner.exe private memory 50000 kB at minute 10, 50500 kB at the end",
            }))
      << "minute 5 is before the growth is counted; a Demo started anew is no growth of 1.5 MB";
  EXPECT_EQ(record.Grown(), 0);
  // Setting is now 41024 - 40000 = 1024 kB up, exactly the limit, and Tuner 51025 - 50000 = 1025
  // kB, one above it.
  at(14, {{10, "Setting.exe", 41024}, {30, "Tuner.exe", 51025}});
  EXPECT_EQ(record.Lines(14)[3], "Tuner.exe private memory 50000 kB at minute 10, 51025 kB at the end (grew more than 1 MB)");
  EXPECT_EQ(record.Grown(), 1) << "1 MB itself is not more than 1 MB";
}

TEST(SoakMemory, WhereTheLiveHeapWasReadItJudgesTheGrowthAndThePrivateMemoryIsToldBeside) {
  MemoryRecord record;
  // The last argument gives the live heaps by pid: 2600 kB for Setting and 3000 kB for Tuner.
  record.Add(10, {{10, "Setting.exe", 40000}, {30, "Tuner.exe", 50000}}, {{10, 2600}, {30, 3000}});
  // The sanitizer's records grew in Setting's private memory, its heap did not.
  record.Add(11, {{10, "Setting.exe", 42100}, {30, "Tuner.exe", 50000}});
  // The two measures disagree on purpose. Setting's heap grew by 100 kB while its private memory
  // grew by 2100; Tuner's heap grew by 1100 kB, over the limit of 1024, while its private memory
  // stood still.
  record.Add(12, {{10, "Setting.exe", 42100}, {30, "Tuner.exe", 50000}}, {{10, 2700}, {30, 4100}});
  EXPECT_EQ(record.Lines(12),
            (std::vector<std::string>{
                "Setting.exe private memory 40000 kB at minute 10, 42100 kB at the end; live heap 2600 kB at minute 10, "
                "2700 kB at the end",
                "Tuner.exe private memory 50000 kB at minute 10, 50000 kB at the end; live heap 3000 kB at minute 10, "
                "4100 kB at the end (grew more than 1 MB)",
            }));
  EXPECT_EQ(record.Grown(), 1);
}

// The number has to be found among gdb's other lines. Output without one, even a "$1 = " with
// nothing after it, gives no value rather than 0, which would pass for an empty heap.
TEST(SoakMemory, TheValueGdbPrintedIsReadFromItsOutput) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
      {"[New LWP 12]\n0x00007f in poll () from libc.so.6\n$1 = 2715021\n[Inferior 1 (process 3435) detached]\n",
       2715021},
      {"No symbol \"__sanitizer_get_current_allocated_bytes\" in current context.\n", std::nullopt},
      {"ptrace: Operation not permitted.\n", std::nullopt},
      {"$1 = \n", std::nullopt},
  };
  for (const auto& [output, value] : cases) EXPECT_EQ(GdbValue(output), value) << output;
}

TEST(SoakPeers, EveryKindComesInTurnAndWhatAFaultStopsComesBack) {
  std::set<std::string> firsts;
  for (int n = 0; n < kPeerFaultKinds; ++n) {
    const std::vector<PeerStep> steps = PeerFault(n);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].afterS, 0);
    firsts.insert(std::string(PeerName(steps[0].peer)) + " " + steps[0].request);
    // Faults begin at least kPeerFaultGapS seconds apart, so a step due later than that would fall
    // into the next fault; the latest one now comes after 20 s.
    for (const PeerStep& step : steps) EXPECT_LT(step.afterS, kPeerFaultGapS) << "done before the next fault";
    const std::string& last = steps.back().request;
    if (steps[0].request == "silent on") {
      EXPECT_EQ(last, "silent off");
    } else if (steps[0].request.ends_with(" remove")) {
      // The medium's name is the part before the space, so "usb remove" must be followed by "usb
      // insert" and not by the card's.
      EXPECT_EQ(last, steps[0].request.substr(0, steps[0].request.find(' ')) + " insert");
    } else if (steps[0].request == "hang") {
      EXPECT_TRUE(last.starts_with("exit ")) << "a hung stand-in is ended";
    }
    // One full round later the same fault comes again.
    EXPECT_EQ(PeerFault(n + kPeerFaultKinds)[0].request, steps[0].request);
  }
  // The set holds five different entries for five kinds, so no two kinds begin alike.
  EXPECT_EQ(firsts, (std::set<std::string>{"navigation stand-in hang", "navigation stand-in exit 3",
                                           "module simulator silent on", "media board usb remove",
                                           "media board sd remove"}));
}

// The inputs are unsorted, so a median taken without sorting would show. {48, 8, 16, 10} sorts to
// 8, 10, 16, 48 and gives (10 + 16) / 2 = 13; the empty period gives zeros.
TEST(SoakLatency, SumsUpAPeriodByItsMedianAndWorst) {
  const struct {
    std::vector<double> ms;
    std::size_t count;
    double median, worst;
  } cases[] = {
      {{}, 0, 0, 0},
      {{12}, 1, 12, 12},
      {{30, 10, 20}, 3, 20, 30},
      {{48, 8, 16, 10}, 4, 13, 48},
  };
  for (const auto& c : cases) {
    std::vector<pixbase::SwitchTiming> switches;
    for (double ms : c.ms) switches.push_back({ms, {}});
    const LatencySummary s = Summarize(switches);
    EXPECT_EQ(s.count, c.count);
    EXPECT_DOUBLE_EQ(s.medianMs, c.median);
    EXPECT_DOUBLE_EQ(s.worstMs, c.worst);
  }
}

TEST(SoakLatency, TheLineNamesThePartsOfTheWorstSwitch) {
  // The totals 5, 60 and 8 have the median 8. The worst stands in the middle, so its parts must be
  // looked up by total and not by position; they add up to 0.5 + 52 + 7.5 = 60.
  const std::vector<pixbase::SwitchTiming> switches = {
      {5.0, {{pixbase::SWITCH_FRAME_TAKEN, 1.0}, {pixbase::SWITCH_STEPS, 4.0}}},
      {60.0, {{pixbase::SWITCH_FRAME_TAKEN, 0.5}, {pixbase::SWITCH_HIDE_ANSWERED, 52.0}, {pixbase::SWITCH_STEPS, 7.5}}},
      {8.0, {}},
  };
  EXPECT_EQ(LatencyLine(1, 5, Summarize(switches)),
            "switch latency, minutes 1-5: 3 switches, median 8.0 ms, worst 60.0 ms "
            "(launcher took the frame 0.5, hide answered 52.0, first frame 7.5)");
  EXPECT_EQ(LatencyLine(6, 10, Summarize({{70.0, {}}})),
            "switch latency, minutes 6-10: 1 switches, median 70.0 ms, worst 70.0 ms (parts not traced)");
  // Without switches there is no worst one, so the line ends without the brackets.
  EXPECT_EQ(LatencyLine(11, 15, Summarize({})), "switch latency, minutes 11-15: 0 switches, median 0.0 ms, worst 0.0 ms");
}

TEST(SoakWatch, FindsEveryProcessTheBootStarted) {
  // The pipe carries no data; it only tells the test when the grandchild exists.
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
  // read returns 0 only once every write end is closed, the test's, the boot's and the
  // grandchild's, so from here on both processes are there.
  ASSERT_EQ(::read(ready[0], &ignored, 1), 0);
  ::close(ready[0]);
  // Taken while the boot still lives: once it is dead, its child gets another parent and can no
  // longer be found from it.
  const std::vector<WatchedProcess> tree = ProcessTree(boot);
  ::kill(boot, SIGKILL);
  ::waitpid(boot, nullptr, 0);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[0].pid, boot);
  EXPECT_GT(tree[0].privateKb, 0u);
  for (const WatchedProcess& p : tree) {
    // Killing the boot does not end its child, which would otherwise pause for ever. It is no
    // child of the test, so the test cannot wait for it.
    if (p.pid != boot) ::kill(p.pid, SIGKILL);
  }
}

}  // namespace
}  // namespace soak
