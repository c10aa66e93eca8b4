// The switch trace: the launcher (this test process) opens it and writes its steps, the program that
// comes (another process) its show and first paint, and a reader gets the parts of the switch up to
// the first frame of the program in front.
#include "platform/pixbase/switch_trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "platform/kernel/section.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace pixbase_test {
namespace {

using namespace pixbase;

class SwitchTraceTest : public UnitTest {
 protected:
  // The launcher's ModeNotice: `program` registered in front for `code`.
  void PostNotice(std::uint8_t program, std::uint8_t code) {
    const kernel::Handle section = kernel::CreateSection(kCommMapName, kCommMapBytes);
    auto* view = static_cast<std::uint8_t*>(kernel::MapSection(section));
    std::vector<std::uint8_t> notice(132, 0);
    notice[0] = code;
    notice[1] = program;
    std::memcpy(view + kModeNoticeOffset, notice.data(), notice.size());
  }
  // The program's side of its show: it takes the show, begins its first paint and shows a frame.
  static std::string TakeShowAndPaint(std::uint8_t program) {
    const std::uint32_t serial = MarkShowTaken(program);
    if (serial == 0) return "the show was not traced";
    if (MarkShowTaken(program) != 0) return "a second show was traced";
    MarkFirstPaint(serial);
    return ShowAFrame();
  }
  // A program's paint of one frame.
  static std::string ShowAFrame() {
    DD_GetBufferAddr();
    DD_ReleaseBuffer();
    DD_Show();
    return "";
  }
};

TEST_F(SwitchTraceTest, PartsRunFromTheFrameSentToTheFirstFrameOfTheProgramInFront) {
  const std::int64_t sent = SwitchClockNs();
  OpenSwitchTrace(2, 0x20, SwitchClockNs());
  MarkLauncherStep(SWITCH_HIDE_ANSWERED);
  PostNotice(2, 0x20);
  MarkLauncherStep(SWITCH_NOTICE_POSTED);
  // Nothing shown yet for Tuner in front.
  EXPECT_FALSE(AwaitSwitchShown(sent, 2, 0x20, 0).has_value());
  MarkLauncherStep(SWITCH_SHOW_POSTED);
  MarkLauncherStep(SWITCH_NOTICE_POSTED);  // after the show: the launcher's trace is closed
  const std::int64_t noticeAt = ReadSwitchTrace().atNs[SWITCH_NOTICE_POSTED];
  EXPECT_EQ(InOtherProcess([] { return TakeShowAndPaint(1); }), "the show was not traced");  // not the one switched to
  EXPECT_EQ(InOtherProcess([] { return TakeShowAndPaint(2); }), "");

  const std::optional<SwitchTiming> timing = AwaitSwitchShown(sent, 2, 0x20, kMustHappenMs);
  ASSERT_TRUE(timing.has_value());
  EXPECT_EQ(ReadSwitchTrace().atNs[SWITCH_NOTICE_POSTED], noticeAt);
  std::vector<std::uint32_t> steps;
  for (const SwitchPart& part : timing->parts) {
    steps.push_back(part.step);
    EXPECT_GE(part.ms, 0);
  }
  EXPECT_EQ(steps, (std::vector<std::uint32_t>{SWITCH_FRAME_TAKEN, SWITCH_DECIDED, SWITCH_HIDE_ANSWERED,
                                               SWITCH_NOTICE_POSTED, SWITCH_SHOW_POSTED, SWITCH_SHOW_TAKEN,
                                               SWITCH_PAINT_STARTED, SWITCH_STEPS}));
  const double sum = std::accumulate(timing->parts.begin(), timing->parts.end(), 0.0,
                                     [](double s, const SwitchPart& p) { return s + p.ms; });
  EXPECT_NEAR(sum, timing->totalMs, 1e-3);
  EXPECT_NE(DescribeSwitchParts(*timing).find("show taken"), std::string::npos);
}

TEST_F(SwitchTraceTest, APaintOfAnEarlierSwitchOrAnotherSwitchsFrameIsNotItsOwn) {
  const std::int64_t sent = SwitchClockNs();
  OpenSwitchTrace(1, 0x10, SwitchClockNs());
  const std::uint32_t first = MarkShowTaken(1);
  OpenSwitchTrace(2, 0x20, SwitchClockNs());
  MarkFirstPaint(first);  // the redraw thread of the switch before
  EXPECT_EQ(ReadSwitchTrace().atNs[SWITCH_PAINT_STARTED], 0);

  // A frame of the switch to Tuner is not the first frame of a switch to Setting's 0x10, and the
  // trace of another switch gives no parts.
  PostNotice(2, 0x20);
  EXPECT_EQ(InOtherProcess([] { return TakeShowAndPaint(2); }), "");
  EXPECT_FALSE(AwaitSwitchShown(sent, 1, 0x10, 0).has_value());
  PostNotice(1, 0x10);
  EXPECT_EQ(InOtherProcess(ShowAFrame), "");
  const std::optional<SwitchTiming> timing = AwaitSwitchShown(sent, 1, 0x10, kMustHappenMs);
  ASSERT_TRUE(timing.has_value());
  EXPECT_TRUE(timing->parts.empty());
  EXPECT_EQ(DescribeSwitchParts(*timing), "parts not traced");
}

// Tuner paints its radio for 0x20, paints nothing for 0x23 (its screen stays), and paints the radio
// again for the next 0x20: those frames continue the run of 0x20's frames that began before.
TEST_F(SwitchTraceTest, AFrameOfAScreenWhoseRunBeganBeforeTheSwitchIsStillANewFrameOfIt) {
  PostNotice(2, 0x20);
  EXPECT_EQ(InOtherProcess(ShowAFrame), "");
  PostNotice(2, 0x23);
  const std::uint32_t before = ScreenFrameNumber();
  const std::int64_t sent = SwitchClockNs();
  PostNotice(2, 0x20);
  EXPECT_FALSE(AwaitFrameOf(2, 0x20, before, 0));  // nothing shown since
  EXPECT_EQ(InOtherProcess(ShowAFrame), "");

  EXPECT_LT(FramesOfFront().sinceNs, sent);
  EXPECT_FALSE(AwaitSwitchShown(sent, 2, 0x20, 0).has_value());
  EXPECT_TRUE(AwaitFrameOf(2, 0x20, before, 0));
  // A new frame of another screen is none of this one.
  PostNotice(1, 0x10);
  const std::uint32_t afterTuners = ScreenFrameNumber();
  EXPECT_EQ(InOtherProcess(ShowAFrame), "");
  EXPECT_FALSE(AwaitFrameOf(2, 0x20, afterTuners, 0));
  EXPECT_TRUE(AwaitFrameOf(1, 0x10, afterTuners, 0));
}

}  // namespace
}  // namespace pixbase_test
