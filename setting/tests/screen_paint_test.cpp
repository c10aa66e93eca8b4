// Setting run in the test's process as the unit runs it (window, receive and redraw threads), the
// test playing the launcher: a show paints the frame's screen with a fade-in over the old screen,
// later frames paint it straight, nothing is painted while another program is registered in front,
// and a hide answers after the redraw thread ended.
#include <thread>

#include "framework/redraw_thread_slot.h"
#include "framework/tests/shell_fixture.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/surfaces.h"
#include "setting/frame_intake.h"
#include "setting/screen_paint.h"
#include "setting/setting_shell.h"
#include "setting/tests/setting_fixture.h"

namespace shell_testing {
namespace {

using namespace setting;

void TakeFrame(const McuStateRecord& frame) {
  setting::OnFrame(frame);
  hooks::OnFrame(frame);
}

constexpr std::uint16_t OLD_SCREEN = 0xFFFF;  // white: what the screen showed before Setting

class SettingScreenPaintTest : public ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    setting_testing::ResetSetting();
    program_ = SETTING_SHELL;
    program_.Hooks.OnFrame = TakeFrame;
    program_.Hooks.OnTimerMessage = hooks::OnTimerMessage;
  }
  void TearDown() override {
    ShellTest::TearDown();
    setting_testing::ResetSetting();
  }

  static void FillScreen(std::uint16_t colour) {
    pixbase::ScreenLock lock;
    std::fill_n(pixbase::ScreenPixels(), pixbase::kScreenPixels, colour);
  }
  static std::uint16_t ScreenPixel(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
  }
  // Waits until `frames` frames were shown since `from` and the redraw thread ended its paint.
  static bool AwaitFrames(std::uint32_t from, std::uint32_t frames) {
    return PollUntil([&] { return pixbase::ScreenFrameNumber() - from >= frames && Screens().RedrawFlag == 0; });
  }
};

TEST_F(SettingScreenPaintTest, AShowFadesTheScreenInAndLaterFramesShowItStraight) {
  StartShell();
  FillScreen(OLD_SCREEN);
  const std::uint32_t start = pixbase::ScreenFrameNumber();
  Show(0x10);
  ASSERT_TRUE(AwaitFrames(start, 4));
  ASSERT_TRUE(PollUntil([] { return Screens().FirstPaintDone == 1; }));
  EXPECT_EQ(Screens().LastDrawnScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(ScreenPixel(400, 240), 0) << "the new screen (the unit's black background) in the end";

  SendFrame(0x10);
  ASSERT_TRUE(AwaitFrames(start, 5));
  GiveThreadsAChance();
  EXPECT_EQ(pixbase::ScreenFrameNumber() - start, 5u) << "a later paint is one frame";
}

TEST_F(SettingScreenPaintTest, TheFadeInStepsShowOnTheScreen) {
  StartShell();
  FillScreen(OLD_SCREEN);
  std::uint32_t frame = pixbase::ScreenFrameNumber();
  const std::uint32_t start = frame;
  std::vector<std::pair<std::uint32_t, std::uint16_t>> seen;  // frame number, pixel
  std::thread watcher([&] {
    // Takes the screen as soon as a frame is shown; the redraw thread blends the next step meanwhile,
    // so mostly every step is caught (a loaded machine may let one pass unseen).
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (frame - start < 4 && std::chrono::steady_clock::now() < until) {
      if (pixbase::ScreenFrameNumber() == frame) continue;
      pixbase::ScreenLock lock;
      frame = pixbase::ScreenFrameNumber();
      seen.emplace_back(frame - start, pixbase::ScreenPixels()[240 * pixbase::kScreenWidth + 400]);
    }
  });
  Show(0x10);
  watcher.join();
  // White faded towards black by 11, 18, 25 and 32 of 32: each channel c x (32 - alpha) / 32.
  auto step = [](int alpha) {
    const int keep = 32 - alpha;
    return static_cast<std::uint16_t>(((31 * keep / 32) << 11) | ((63 * keep / 32) << 5) | (31 * keep / 32));
  };
  const std::uint16_t expected[] = {step(11), step(18), step(25), step(32)};
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().first, 4u);
  for (const auto& [number, pixel] : seen) {
    ASSERT_GE(number, 1u);
    ASSERT_LE(number, 4u);
    EXPECT_EQ(pixel, expected[number - 1]) << "frame " << number;
  }
  GiveThreadsAChance();
  EXPECT_EQ(pixbase::ScreenFrameNumber() - start, 4u) << "four steps, and no frame more";
}

TEST_F(SettingScreenPaintTest, AfterTheCameraTheFirstPaintShowsWithoutAFade) {
  StartShell();
  previous_ = 0xE0;  // the ModeNotice names Movix's camera code as the one before
  const std::uint32_t start = pixbase::ScreenFrameNumber();
  Show(0x62);
  ASSERT_TRUE(PollUntil([] { return Screens().FirstPaintDone == 1; }));
  GiveThreadsAChance();
  EXPECT_EQ(pixbase::ScreenFrameNumber() - start, 1u);
  EXPECT_EQ(DD_GetRegisterLastMode(), 0xE0);
  EXPECT_EQ(Screens().LastDrawnScreen, SCREEN_EQ);
}

TEST_F(SettingScreenPaintTest, NothingIsPaintedWhileAnotherProgramIsRegisteredInFront) {
  StartShell();
  Show(0x10);
  ASSERT_TRUE(PollUntil([] { return Screens().FirstPaintDone == 1; }));
  const std::uint32_t before = pixbase::ScreenFrameNumber();
  PostModeNotice(PROGRAM_TUNER, 0x20, 0x10);  // the launcher switches; its hide has not come yet
  SendFrame(0x10);
  ASSERT_TRUE(PollUntil([] { return Screens().RedrawFlag == 0; })) << "the request is used up";
  GiveThreadsAChance();
  EXPECT_EQ(pixbase::ScreenFrameNumber(), before);
  PostModeNotice(PROGRAM_SETTING, 0x10, 0x20);
  SendFrame(0x10);
  EXPECT_TRUE(PollUntil([&] { return pixbase::ScreenFrameNumber() == before + 1; }));
}

TEST_F(SettingScreenPaintTest, AHideEndsThePaintingBeforeItIsAnsweredAndIgnoresItsFrame) {
  StartShell();
  Show(0x60);
  ASSERT_TRUE(PollUntil([] { return Screens().FirstPaintDone == 1; }));
  Screens().LevelPageRequest = 1;
  PutFrame(0x62);
  EXPECT_EQ(Hide(), 1) << "the SyncEvent came";
  EXPECT_FALSE(HasRedrawThread());
  EXPECT_EQ(DD_GetInitState(), 0) << "the display objects were released";
  EXPECT_EQ(Screens().LastDrawnScreen, 0u);
  EXPECT_EQ(Screens().LevelPageRequest, 0);
  EXPECT_EQ(Screens().CurrentModeCode, 0x60) << "the hide's frame is not handled";
  EXPECT_EQ(Screens().CurrentScreen, SCREEN_GENERAL);

  // The next show starts from scratch: a first paint of the new screen with its fade-in.
  const std::uint32_t start = pixbase::ScreenFrameNumber();
  Show(0x62);
  ASSERT_TRUE(AwaitFrames(start, 4));
  EXPECT_EQ(Screens().LastDrawnScreen, SCREEN_EQ);
  EXPECT_EQ(DD_GetInitState(), 1);
}

}  // namespace
}  // namespace shell_testing
