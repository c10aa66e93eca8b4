// The edge cases of the program shell, the redraw thread and the link, one row each, each driven as
// the unit drives a program: start argument, pen messages, activation, a foreign ModeCode, shows
// without a hide, the hide's answer, a show for another program, a scan without a card.
#include "framework/placeholder_screen.h"
#include "framework/redraw_thread_slot.h"
#include "framework/sd_card_scan.h"
#include "framework/tests/shell_fixture.h"
#include "platform/fs/card.h"
#include "platform/pixbase/exe_search.h"

namespace shell_testing {
namespace {

struct EdgeCase {
  const char* name;
  void (*run)(ShellTest& test);
};

void PrintTo(const EdgeCase& edgeCase, std::ostream* out) { *out << edgeCase.name; }

class ShellEdgeCase : public ShellTest, public ::testing::WithParamInterface<EdgeCase> {};

void StartArgumentReadsAsHexInEitherCase(ShellTest& test) {
  EXPECT_EQ(ParseStartArgument(u"a1b2c3d4"), 0xA1B2C3D4u);
  EXPECT_EQ(ParseStartArgument(u"A1B2C3D4"), 0xA1B2C3D4u);
  test.StartShell(u"A1B2C3D4");
  EXPECT_EQ(App().ImgMapFileAddr.load(), 0xA1B2C3D4u) << "the program's own reading of its start argument";
}

void PenPointAtTheScreensEdgeReachesTheHook(ShellTest& test) {
  test.StartShell();
  EXPECT_EQ(test.Send(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::PenLParam(799, 480)), 0);
  EXPECT_EQ(App().LastPenPoint.load(), (PenPoint{799, 480}));
  // Both halves unsigned: 0xFFFF is 65535, never -1.
  EXPECT_EQ(test.Send(win::WM_LBUTTONUP, 0, win::PenLParam(0xFFFF, 0xFFFF)), 0);
  EXPECT_EQ(test.Send(win::WM_MOUSEMOVE, win::MK_LBUTTON, win::PenLParam(5, 6)), 0);
  const Seen seen = Saw().Copy();
  EXPECT_EQ(seen.penDowns, (std::vector<PenPoint>{{799, 480}}));
  EXPECT_EQ(seen.penUps, (std::vector<PenPoint>{{65535, 65535}}));
  EXPECT_EQ(seen.penMoves, (std::vector<PenPoint>{{1005, 6}})) << "the hook's own copy";
  EXPECT_EQ(App().LastPenPoint.load(), (PenPoint{5, 6})) << "untouched by the hook's change";
  EXPECT_EQ(App().PenDownPoint.load(), (PenPoint{799, 480}));
}

void ActivationStatesSetAndClearAppActive(ShellTest& test) {
  test.StartShell();
  const struct {
    win::WParam state;
    std::uint32_t active;
  } steps[] = {{win::WA_INACTIVE, 0}, {win::WA_CLICKACTIVE, 1}, {win::WA_INACTIVE, 0}, {win::WA_ACTIVE, 1}, {3, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(test.Send(win::WM_ACTIVATE, step.state, 0), 0);
    EXPECT_EQ(App().AppActive.load(), step.active) << "WM_ACTIVATE " << step.state;
  }
}

void ForeignModeCodePaintsNothingAndPauses(ShellTest& test) {
  kernel::TakeOverClock();
  test.StartShell();
  test.Show(0x90);  // the last of Setting's own
  test.WaitForPaints(1);
  const std::u16string_view line = u"\r[Setting]CUiShowThread::ThreadRun CMD IS CHANGED!!!\r\n";
  test.SendFrame(0x91);
  ASSERT_TRUE(Saw().WaitFor([&](const Seen& s) { return test.CountLines(s, line) == 1; }));
  // Frames during the pause wake nothing: the thread waits out its 500 ms.
  test.SendFrame(0x91);
  test.GiveThreadsAChance();
  EXPECT_EQ(test.CountLines(Saw().Copy(), line), 1u) << "a second pass without the clock moving";
  const std::uint32_t waited = test.AdvanceUntil([&] { return test.CountLines(Saw().Copy(), line) == 2; });
  EXPECT_GE(waited, REDRAW_FOREIGN_PAUSE_MS);
  EXPECT_LT(waited, 100000u) << "no second pass";
  EXPECT_EQ(Saw().Copy().paints, 1) << "nothing painted for 0x91";
}

void TwoShowsWithoutAHideLeaveOneRedrawThread(ShellTest& test) {
  kernel::TakeOverClock();
  test.StartShell();
  test.Show(0x10);
  test.WaitForPaints(1);
  test.Show(0x10);        // as after ModeCode 0x6A
  test.WaitForPaints(2);  // by the new thread
  EXPECT_EQ(CUiShowThread::RunningCount(), 1u);
  EXPECT_EQ(Saw().Copy().shows, 2);
  EXPECT_EQ(test.Head().KindWord, MAILBOX_KIND_SWITCH_NOTICE & ~MAILBOX_PENDING);
}

void HideAnswersOnlyAfterTheRedrawThreadEnded(ShellTest& test) {
  kernel::TakeOverClock();
  test.StartShell();
  test.Show(0x10);
  test.WaitForPaints(1);
  // The next paint is held inside PaintCurrentScreen while the launcher hides the program.
  Saw().Note([](Seen& s) { s.holdPaints = true; });
  test.SendFrame(0x10);
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return s.paintHeld; }));
  std::atomic<int> answered{-1};
  std::thread launcher([&] { answered = test.Hide(); });
  ASSERT_TRUE(test.PollUntil([&] { return test.Head().KindWord == 2; })) << "the hide taken";
  test.GiveThreadsAChance();
  EXPECT_EQ(answered.load(), -1) << "answered while the redraw thread was still painting";
  EXPECT_EQ(Saw().Copy().hides, 0);
  Saw().Note([](Seen& s) { s.holdPaints = false; });
  launcher.join();
  EXPECT_EQ(answered.load(), 1);
  const Seen seen = Saw().Copy();
  EXPECT_EQ(seen.hides, 1);
  EXPECT_EQ(seen.runningAtHide, 0u) << "the redraw thread had ended before the answer";
  EXPECT_EQ(seen.paints, 2);
  EXPECT_FALSE(HasRedrawThread());
}

void ShowForAnotherProgramStaysPendingForIt(ShellTest& test) {
  test.StartShell();
  // Tuner's switch notice while Setting's event is set: the frame is Setting's ordinary frame.
  test.PutFrame(0x20);
  PostSwitchNotice(PROGRAM_TUNER, 0x20);
  kernel::SetEvent(test.ProgramEvent());
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return s.frames == 1; }));
  EXPECT_EQ(test.Head().KindWord, MAILBOX_KIND_SWITCH_NOTICE) << "still pending for Tuner";
  EXPECT_EQ(test.Head().CommandWord, 0x220u);
  EXPECT_EQ(Saw().Copy().shows, 0);
  EXPECT_FALSE(HasRedrawThread());
}

void NoStorageCardGivesUpAfter61Tries(ShellTest& test) {
  ASSERT_TRUE(fs::SetCardInserted(false));
  kernel::TakeOverClock();
  test.program_.Card = CardScan::AtStartAndArrival;
  test.StartShell();
  // Only the unit clock moves the scan on; the tries count, not how the time was given.
  const std::uint32_t advanced = test.AdvanceUntil([] { return !CardScanRunning(); });
  ASSERT_LT(advanced, 100000u) << "the scan never ends";
  EXPECT_EQ(CardScanTries(), CARD_SCAN_TRIES);
  EXPECT_GE(advanced, (CARD_SCAN_TRIES - 1) * CARD_SCAN_INTERVAL_MS);
  EXPECT_EQ(CardProgramCount(), 0u);
  EXPECT_EQ(std::u16string(GetExeFileItem(0)), u"") << "the search ran and found nothing";
  kernel::AdvanceClock(1000);
  EXPECT_EQ(CardScanTries(), CARD_SCAN_TRIES) << "no try after giving up";
}

const EdgeCase kEdgeCases[] = {
    {"StartArgumentReadsAsHexInEitherCase", StartArgumentReadsAsHexInEitherCase},
    {"PenPointAtTheScreensEdgeReachesTheHook", PenPointAtTheScreensEdgeReachesTheHook},
    {"ActivationStatesSetAndClearAppActive", ActivationStatesSetAndClearAppActive},
    {"ForeignModeCodePaintsNothingAndPauses", ForeignModeCodePaintsNothingAndPauses},
    {"TwoShowsWithoutAHideLeaveOneRedrawThread", TwoShowsWithoutAHideLeaveOneRedrawThread},
    {"HideAnswersOnlyAfterTheRedrawThreadEnded", HideAnswersOnlyAfterTheRedrawThreadEnded},
    {"ShowForAnotherProgramStaysPendingForIt", ShowForAnotherProgramStaysPendingForIt},
    {"NoStorageCardGivesUpAfter61Tries", NoStorageCardGivesUpAfter61Tries},
};

TEST_P(ShellEdgeCase, Holds) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Shell, ShellEdgeCase, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell_testing
