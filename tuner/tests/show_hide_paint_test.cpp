// Tuner's show and hide as the launcher sends them, its one redraw thread, and the paint that comes
// only while the display library reports Tuner in front with the ModeCode of the latest frame.
#include <vector>

#include "corvane/launcher_shared.h"
#include "framework/redraw_thread_slot.h"
#include "framework/ui_show_thread.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "tuner/tests/tuner_fixture.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner_testing {
namespace {

using tuner::Screens;

class TunerShowHidePaintTest : public TunerTest {};

TEST_F(TunerShowHidePaintTest, AShowStartsOneRedrawThreadAndTheHideIsAnsweredAfterItEnded) {
  StartShell();
  Show(0x20);
  ASSERT_TRUE(PollUntil([] { return Screens().PaintedScreen == tuner::SCREEN_RADIO && Screens().FirstPaintDone == 1; }))
      << "the radio was painted and its first paint is done";
  EXPECT_EQ(tuner::Started().LoadedLanguage.load(), 0u) << "the first show loads the texts";
  ASSERT_EQ(Hide(), 1);
  EXPECT_EQ(CUiShowThread::RunningCount(), 0u) << "the SyncEvent came after the redraw thread ended";
  EXPECT_EQ(Saw().Copy().runningAtHide, 0u);
  EXPECT_EQ(Screens().PaintedScreen.load(), 0u);
  // Two shows in a row leave one redraw thread.
  Show(0x20);
  Show(0x21);
  ASSERT_TRUE(PollUntil([] { return CUiShowThread::RunningCount() >= 1; }));
  GiveThreadsAChance();
  EXPECT_EQ(CUiShowThread::RunningCount(), 1u) << "the first show's thread ended before the second began";
  EXPECT_EQ(Screens().CurrentScreen.load(), tuner::SCREEN_WAVE);
  ASSERT_EQ(Hide(), 1);
  EXPECT_EQ(CUiShowThread::RunningCount(), 0u);
}

TEST_F(TunerShowHidePaintTest, AShowResetsTheScreenAndTheReturnToPlaying) {
  StartShell();
  Show(0x20);
  ASSERT_EQ(Hide(), 1);
  Screens().ReturnToPlaying = 1;
  Screens().RadioFadeDone = 1;
  Show(0x31);
  EXPECT_EQ(Screens().CurrentScreen.load(), tuner::SCREEN_BROWSER) << "the show cleared ReturnToPlaying";
  EXPECT_EQ(Screens().RadioFadeDone.load(), 0u);
}

TEST_F(TunerShowHidePaintTest, APaintRequestWhileAnotherProgramIsInFrontIsUsedUpWithoutPainting) {
  StartShell();
  Show(0x20);
  ASSERT_TRUE(PollUntil([] { return Screens().PaintedScreen == tuner::SCREEN_RADIO; }));
  // The launcher registers Setting in front; Tuner still gets a frame of its own ModeCode.
  PostModeNotice(PROGRAM_SETTING, 0x10, 0x20);
  Screens().PaintedScreen = 0;
  SendTunerFrame(0x22);  // asks for no paint
  Screens().RedrawFlag = 1;
  SendTunerFrame(0x20);
  ASSERT_TRUE(PollUntil([] { return Screens().RedrawFlag == 0; })) << "the request was taken";
  GiveThreadsAChance();
  EXPECT_EQ(Screens().PaintedScreen.load(), 0u) << "nothing painted while Setting is in front";
  // Tuner's own app id again, but the frame's ModeCode differs from the registered one.
  PostModeNotice(PROGRAM_TUNER, 0x21, 0x10);
  SendTunerFrame(0x20);
  ASSERT_TRUE(PollUntil([] { return Screens().RedrawFlag == 0; }));
  GiveThreadsAChance();
  EXPECT_EQ(Screens().PaintedScreen.load(), 0u) << "0x221 is not 0x200 + 0x20";
  PostModeNotice(PROGRAM_TUNER, 0x20, 0x21);
  SendTunerFrame(0x20);
  ASSERT_TRUE(PollUntil([] { return Screens().PaintedScreen == tuner::SCREEN_RADIO; }));
}

TEST_F(TunerShowHidePaintTest, TheMediaScreensArePaintedByTheirRenderers) {
  StartShell();
  for (const auto& [code, screen] : {std::pair<ModeCode, std::uint32_t>{0x12, tuner::SCREEN_MEDIA_STATUS},
                                     std::pair<ModeCode, std::uint32_t>{0x31, tuner::SCREEN_BROWSER}}) {
    Show(code);
    ASSERT_TRUE(PollUntil([screen] {
      return Screens().PaintedScreen == screen && Screens().FirstPaintDone == 1;
    })) << "screen " << screen;
  }
}

}  // namespace
}  // namespace tuner_testing
